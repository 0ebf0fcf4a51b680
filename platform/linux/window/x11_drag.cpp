/*
 * Reads the left button straight from the X server and asks the window manager to cancel a move or
 * resize of the window. Both first get the window's X11 display and handle through x11Info. Off
 * X11, leftButtonDownNow falls back to SDL's global mouse state and cancelWindowDrag does nothing.
 */
#include "platform/linux/window/x11_drag.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace corvane::platform::detail {
namespace {

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL fills in the info only when its version field is set first.
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
         info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool leftButtonDownNow(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &mask);
  return (mask & Button1Mask) != 0;
}

void cancelWindowDrag(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return;
  Display* display = info.info.x11.display;
  constexpr long kMoveResizeCancel = 11;  // from the window-manager hints
  constexpr long kSourceApplication = 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = info.info.x11.window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  event.xclient.format = 32;
  event.xclient.data.l[2] = kMoveResizeCancel;
  event.xclient.data.l[3] = Button1;
  event.xclient.data.l[4] = kSourceApplication;
  // The window manager hears client messages sent to the root window with these masks.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  // Sends the request now instead of leaving it in Xlib's buffer.
  XFlush(display);
}

}  // namespace corvane::platform::detail
