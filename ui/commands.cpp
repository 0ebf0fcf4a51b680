// What a press on each command area, a menu item or a key does.
#include "ui/commands.h"

#include <cstdio>
#include <string>

#include "platform/window.h"
#include "playback/playback_control.h"
#include "synth/pipeline.h"
#include "synth/random_source.h"
#include "synth/sound_chain.h"
#include "ui/about.h"
#include "ui/draw_display.h"
#include "ui/save_command.h"
#include "ui/volume_control.h"

namespace corvane {
namespace {

SoundHistory history;
std::optional<VoiceId> shownVoice;

enum class LiveSequence { MovesOn, PutBack };

// Stop, let playback leave the buffer, make the sound of `state`, show it and play it. The printed
// line names the state from which corvane-render makes it again. A sound made again from the history
// puts the live sequence back afterwards, so the next new sound is the one it would have been.
VoiceId makeAndPlay(std::uint32_t state, LiveSequence sequence) {
  stopPlayback();
  platform::sleepMilliseconds(100);
  const std::uint32_t live = randomSource.state();
  randomSource.seed(state);
  const VoiceId voice = generateSample();
  if (sequence == LiveSequence::PutBack) randomSource.seed(live);
  shownVoice = voice;
  drawDisplay();
  rewindAndPlay();
  const std::string line = soundLine(state, voice) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  return voice;
}

void generate() {
  const std::uint32_t state = randomSource.state();
  makeAndPlay(state, LiveSequence::MovesOn);
  history.add(state);
}

// The next sound of `voice` in the live sequence: the sounds before it are passed over with the
// draw-only pass, and the sequence goes on from the one made, as if Next! had been pressed until
// that voice came up.
void nextOfVoice(VoiceId voice) {
  const std::uint32_t live = randomSource.state();
  SoundChain chain(live, voice);
  const std::optional<RenderedSound> found = chain.next();  // draws from randomSource
  randomSource.seed(live);
  if (!found) {
    std::fprintf(stderr, "corvane: no %s sound among the next %d sounds\n",
                 std::string(voiceName(voice)).c_str(), kMaxSkippedSounds + 1);
    return;
  }
  makeAndPlay(found->state, LiveSequence::MovesOn);
  history.add(found->state);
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

void setVolume(VolumeLevel level) {
  changeVolume(level, platform::tickCount());
  drawDisplay();  // shows it at once
}

}  // namespace

const SoundHistory& soundHistory() { return history; }

std::optional<VoiceId> currentVoice() { return shownVoice; }

bool runCommand(Command command, std::optional<VoiceId> voice) {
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
    case Command::MoreLikeThis:
      if (shownVoice) nextOfVoice(*shownVoice);
      break;
    case Command::NextOfVoice:
      if (voice) nextOfVoice(*voice);
      break;
    case Command::VolumeUp:
      setVolume(louder(currentVolume()));
      break;
    case Command::VolumeDown:
      setVolume(quieter(currentVolume()));
      break;
    case Command::ToggleMute:
      setVolume(withMuteToggled(currentVolume()));
      break;
    case Command::None:
      break;
  }
  return true;
}

}  // namespace corvane
