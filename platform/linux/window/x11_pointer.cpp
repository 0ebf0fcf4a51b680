// The pointer as the display server has it, for the window's own drag.
#include "platform/linux/window/x11_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>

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

void reportDisplayEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

QueuedRelease queuedLeftRelease() {
  SDL_PumpEvents();
  std::array<SDL_Event, 256> queued{};
  int count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT,
                             SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  for (int i = 0; i < count; ++i) {
    const SDL_SysWMmsg* message = queued[i].syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) continue;
    const XEvent& event = message->msg.x11.event;
    if (event.type == ButtonRelease && event.xbutton.button == Button1) {
      return {true, true, event.xbutton.x_root, event.xbutton.y_root};
    }
  }
  count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT,
                         SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP);
  for (int i = 0; i < count; ++i) {
    if (queued[i].button.button == SDL_BUTTON_LEFT) return {true, false, 0, 0};
  }
  return {};
}

}  // namespace corvane::platform::detail
