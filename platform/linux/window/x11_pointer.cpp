// The pointer as the display server has it now, for the window's own drag.
#include "platform/linux/window/x11_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace corvane::platform::detail {

PointerNow pointerNow(SDL_Window* window) {
  PointerNow pointer;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    pointer.leftDown = (SDL_GetGlobalMouseState(&pointer.x, &pointer.y) & SDL_BUTTON_LMASK) != 0;
    return pointer;
  }
  Window root = 0;
  Window child = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &pointer.x, &pointer.y,
                &windowX, &windowY, &mask);
  pointer.leftDown = (mask & Button1Mask) != 0;
  return pointer;
}

}  // namespace corvane::platform::detail
