// corvane.exe's entry: a GUI-subsystem program, so it never opens a console window of its own.
#include <windows.h>

#include <cstdio>

#include "platform/windows/window/window_internal.h"
#include "ui/program.h"

namespace {

bool haveStandardHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The printed states go where standard output already leads (a file or a pipe); started from a console
// without redirection, to that console. Otherwise they go nowhere, and no console is created.
void connectStandardStreams() {
  if (haveStandardHandle(STD_OUTPUT_HANDLE) && haveStandardHandle(STD_ERROR_HANDLE)) return;
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  if (!haveStandardHandle(STD_OUTPUT_HANDLE)) {
    if (std::freopen("CONOUT$", "w", stdout) == nullptr) return;
  }
  if (!haveStandardHandle(STD_ERROR_HANDLE)) {
    if (std::freopen("CONOUT$", "w", stderr) == nullptr) return;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  connectStandardStreams();
  corvane::platform::detail::setShowCommand(showCommand);
  return corvane::runProgram();
}
