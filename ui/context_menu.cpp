// The right button's menu: every command of the window, the history steps, the state and About.
#include "ui/context_menu.h"

#include <array>
#include <string>

#include "platform/window.h"
#include "synth/sound_line.h"

namespace corvane {

Command chooseFromContextMenu(int x, int y, const SoundHistory& history) {
  const auto current = history.current();
  const std::string copyLabel = current ? "&Copy state " + stateText(*current) : std::string("&Copy state");
  // Item ids are the commands' values, none of which is 0 (Command::None).
  auto id = [](Command command) { return static_cast<int>(command); };
  const std::array<platform::MenuItem, 8> items{{
      {"&Next!", id(Command::Generate), true, false},
      {"&Play", id(Command::Play), true, false},
      {"&Save...", id(Command::Save), true, false},
      {"Pre&vious sound", id(Command::PreviousSound), history.canStepBack(), true},
      {"Ne&xt sound", id(Command::NextSound), history.canStepForward(), false},
      {copyLabel.c_str(), id(Command::CopyState), current.has_value(), true},
      {"&About Corvane", id(Command::About), true, false},
      {"C&lose", id(Command::Close), true, true},
  }};
  const int chosen = platform::runPopupMenu(items, x, y);
  for (const platform::MenuItem& item : items) {
    if (item.id == chosen && item.enabled) return static_cast<Command>(chosen);
  }
  return Command::None;
}

}  // namespace corvane
