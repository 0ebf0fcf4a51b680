// The pointer as the display server has it, for the window's own drag.
#include "platform/linux/window/x11_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <cstddef>
#include <vector>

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

QueuedRelease leftReleaseIn(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT) return {};
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return {};
  const XEvent& x11 = message->msg.x11.event;
  if (x11.type != ButtonRelease || x11.xbutton.button != Button1) return {};
  return {true, true, x11.xbutton.x_root, x11.xbutton.y_root};
}

QueuedRelease queuedLeftRelease() {
  SDL_PumpEvents();
  // Every display event in the queue is looked at: behind a run of pointer motions the release can
  // lie far back. The buffer grows until it holds them all, and is kept for the next look.
  static std::vector<SDL_Event> queued(256);
  int count = 0;
  for (;;) {
    count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT, SDL_SYSWMEVENT,
                           SDL_SYSWMEVENT);
    if (count < static_cast<int>(queued.size())) break;
    queued.resize(queued.size() * 2);
  }
  for (int i = 0; i < count; ++i) {
    if (const QueuedRelease release = leftReleaseIn(queued[static_cast<std::size_t>(i)]); release.queued) {
      return release;
    }
  }
  std::array<SDL_Event, 256> buttons{};
  count = SDL_PeepEvents(buttons.data(), static_cast<int>(buttons.size()), SDL_PEEKEVENT, SDL_MOUSEBUTTONUP,
                         SDL_MOUSEBUTTONUP);
  for (int i = 0; i < count; ++i) {
    if (buttons[static_cast<std::size_t>(i)].button.button == SDL_BUTTON_LEFT) return {true, false, 0, 0};
  }
  return {};
}

}  // namespace corvane::platform::detail
