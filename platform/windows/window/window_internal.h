// What the Win32 window and the common dialogs share.
#pragma once

#include <windows.h>

#include "platform/window.h"

namespace corvane::platform::detail {

HWND mainWindow();  // null before createMainWindow succeeds

// How the entry point was asked to show the window (wWinMain's show command).
void setShowCommand(int command);

// While a dialog is open its own loop runs: paint requests are answered at once, and presses (which
// the disabled main window does not get anyway) are ignored.
void setDialogOpen(bool open);

}  // namespace corvane::platform::detail
