// The right button's menu: every command of the window, the voice commands, the history steps, the
// state and About.
#include "ui/context_menu.h"

#include <array>
#include <string>

#include "platform/window.h"
#include "synth/sound_line.h"

namespace corvane {
namespace {

// Item ids: a command's value (never 0, which is Command::None), or this plus a voice's number for the
// items of "Next sound of".
constexpr int kFirstVoiceItem = 100;

int id(Command command) { return static_cast<int>(command); }

}  // namespace

std::string moreLikeThisLabel(std::optional<VoiceId> currentVoice) {
  if (!currentVoice) return "&More like this";
  return "&More like this (" + std::string(voiceTitle(*currentVoice)) + ")";
}

MenuChoice chooseFromContextMenu(int x, int y, const SoundHistory& history, std::optional<VoiceId> currentVoice) {
  const auto current = history.current();
  const std::string copyLabel = current ? "&Copy state " + stateText(*current) : std::string("&Copy state");
  const std::string moreLabel = moreLikeThisLabel(currentVoice);

  std::array<std::string, kVoiceCount> voiceLabels;
  std::array<platform::MenuItem, kVoiceCount> voiceItems;
  for (int v = 0; v < kVoiceCount; ++v) {
    voiceLabels[v] = voiceTitle(static_cast<VoiceId>(v));
    voiceItems[v] = {voiceLabels[v].c_str(), kFirstVoiceItem + v, true, false};
  }

  const std::array<platform::MenuItem, 10> items{{
      {"&Next!", id(Command::Generate), true, false},
      {moreLabel.c_str(), id(Command::MoreLikeThis), currentVoice.has_value(), false},
      {"Next sound &of", 0, true, false, voiceItems},
      {"&Play", id(Command::Play), true, true},
      {"&Save...", id(Command::Save), true, false},
      {"Pre&vious sound", id(Command::PreviousSound), history.canStepBack(), true},
      {"Ne&xt sound", id(Command::NextSound), history.canStepForward(), false},
      {copyLabel.c_str(), id(Command::CopyState), current.has_value(), true},
      {"&About Corvane", id(Command::About), true, false},
      {"C&lose", id(Command::Close), true, true},
  }};
  const int chosen = platform::runPopupMenu(items, x, y);
  if (chosen >= kFirstVoiceItem && chosen < kFirstVoiceItem + kVoiceCount) {
    return {Command::NextOfVoice, static_cast<VoiceId>(chosen - kFirstVoiceItem)};
  }
  for (const platform::MenuItem& item : items) {
    if (item.id == chosen && item.id != 0 && item.enabled) return {static_cast<Command>(chosen), std::nullopt};
  }
  return {};
}

}  // namespace corvane
