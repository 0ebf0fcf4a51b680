// The main window's event handling: repaints, commands and the end of the program.
#include "ui/main_window_proc.h"

#include "ui/commands.h"
#include "ui/context_menu.h"
#include "ui/draw_display.h"
#include "ui/hit_areas.h"
#include "ui/key_commands.h"

namespace corvane {

bool MainWindowProc(const platform::WindowEvent& event) {
  switch (event.kind) {
    case platform::WindowEventKind::Quit:
      return false;
    case platform::WindowEventKind::Paint:
      drawDisplay();
      return true;
    case platform::WindowEventKind::Press:
      // Presses outside the four areas usually become drags in the platform; one that arrives
      // here anyway (released before it could start a drag) does nothing.
      return runCommand(commandAt(event.x, event.y));
    case platform::WindowEventKind::Key:
      return runCommand(commandForKey(event.key, event.control, event.shift));
    case platform::WindowEventKind::ContextMenu: {
      const MenuChoice choice = chooseFromContextMenu(event.x, event.y, soundHistory(), currentVoice());
      return runCommand(choice.command, choice.voice);
    }
  }
  return true;
}

}  // namespace corvane
