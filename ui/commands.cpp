// What a press on each command area, a menu item or a key does.
#include "ui/commands.h"

#include <cstdio>
#include <optional>

#include "platform/window.h"
#include "playback/playback_control.h"
#include "synth/pipeline.h"
#include "synth/random_source.h"
#include "ui/about.h"
#include "ui/draw_display.h"
#include "ui/save_command.h"

namespace corvane {
namespace {

SoundHistory history;

enum class LiveSequence { MovesOn, PutBack };

// Stop, let playback leave the buffer, make the sound of `state`, show it and play it. The printed
// line names the state from which corvane-render makes it again. A sound made again from the history
// puts the live sequence back afterwards, so the next new sound is the one it would have been.
void makeAndPlay(std::uint32_t state, LiveSequence sequence) {
  stopPlayback();
  platform::sleepMilliseconds(100);
  const std::uint32_t live = randomSource.state();
  randomSource.seed(state);
  const VoiceId voice = generateSample();
  if (sequence == LiveSequence::PutBack) randomSource.seed(live);
  drawDisplay();
  rewindAndPlay();
  const std::string line = soundLine(state, voice) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

void generate() {
  const std::uint32_t state = randomSource.state();
  makeAndPlay(state, LiveSequence::MovesOn);
  history.add(state);
}

void revisit(std::optional<std::uint32_t> state) {
  if (state) makeAndPlay(*state, LiveSequence::PutBack);
}

void copyState() {
  if (const auto state = history.current()) platform::copyTextToClipboard(stateText(*state).c_str());
}

void showAbout() {
  platform::showInformationMessage(kAboutCaption, aboutText(history.current()).c_str());
}

}  // namespace

const SoundHistory& soundHistory() { return history; }

bool runCommand(Command command) {
  switch (command) {
    case Command::Close:
      return false;
    case Command::Generate:
      generate();
      break;
    case Command::Play:
      rewindAndPlay();
      break;
    case Command::Save:
      saveSample();
      break;
    case Command::PreviousSound:
      revisit(history.stepBack());
      break;
    case Command::NextSound:
      revisit(history.stepForward());
      break;
    case Command::CopyState:
      copyState();
      break;
    case Command::About:
      showAbout();
      break;
    case Command::None:
      break;
  }
  return true;
}

}  // namespace corvane
