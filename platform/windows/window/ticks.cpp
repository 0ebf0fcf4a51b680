// Millisecond tick count and sleeping, from the kernel.
#include <windows.h>

#include "platform/window.h"

namespace corvane::platform {

std::uint32_t tickCount() { return GetTickCount(); }

void sleepMilliseconds(std::uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace corvane::platform
