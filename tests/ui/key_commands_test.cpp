// The keys: each command's key, Control's two, and keys that must do nothing (Escape above all).
#include "ui/key_commands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using platform::Key;

TEST(KeyCommands, EachKeyGivesItsCommand) {
  struct Case {
    Key key;
    bool control;
    Command command;
    bool shift = false;
  };
  const Case cases[] = {
      {Key::Return, false, Command::MoreLikeThis, true},
      {Key::N, false, Command::MoreLikeThis, true},
      {Key::Up, false, Command::VolumeUp},
      {Key::Down, false, Command::VolumeDown},
      {Key::M, false, Command::ToggleMute},
      // Shift changes only Return and N; Control wins over it.
      {Key::Space, false, Command::Play, true},
      {Key::Left, false, Command::PreviousSound, true},
      {Key::Return, true, Command::None, true},
      {Key::M, true, Command::None},
      {Key::Space, false, Command::Play},
      {Key::Return, false, Command::Generate},
      {Key::N, false, Command::Generate},
      {Key::Left, false, Command::PreviousSound},
      {Key::Right, false, Command::NextSound},
      {Key::S, true, Command::Save},
      {Key::C, true, Command::CopyState},
      // Nothing closes the program by accident, and plain letters other than N do nothing.
      {Key::Escape, false, Command::None},
      {Key::Escape, true, Command::None},
      {Key::S, false, Command::None},
      {Key::C, false, Command::None},
      {Key::Other, false, Command::None},
      // With Control held only Ctrl+S and Ctrl+C mean something.
      {Key::N, true, Command::None},
      {Key::Return, true, Command::None},
      {Key::Space, true, Command::None},
      {Key::Left, true, Command::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandForKey(c.key, c.control, c.shift), c.command)
        << "key " << static_cast<int>(c.key) << (c.control ? " with Control" : "") << (c.shift ? " with Shift" : "");
  }
}

}  // namespace
}  // namespace corvane
