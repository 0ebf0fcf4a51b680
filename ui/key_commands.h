// What a key does while the window has the focus. No key closes the program: Escape does nothing,
// and Alt+F4 is the window manager's.
#pragma once

#include "platform/window.h"
#include "ui/hit_areas.h"

namespace corvane {

constexpr Command commandForKey(platform::Key key, bool control, bool shift = false) {
  using platform::Key;
  if (control) {
    switch (key) {
      case Key::S:
        return Command::Save;
      case Key::C:
        return Command::CopyState;
      default:
        return Command::None;
    }
  }
  switch (key) {
    case Key::Space:
      return Command::Play;
    case Key::Return:
    case Key::N:
      return shift ? Command::MoreLikeThis : Command::Generate;
    case Key::Left:
      return Command::PreviousSound;
    case Key::Right:
      return Command::NextSound;
    case Key::Up:
      return Command::VolumeUp;
    case Key::Down:
      return Command::VolumeDown;
    case Key::M:
      return Command::ToggleMute;
    default:
      return Command::None;
  }
}

}  // namespace corvane
