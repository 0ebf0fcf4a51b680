// What the window manager's drag needs from X11 directly: the live button state, and calling a drag off.
#pragma once

struct SDL_Window;

namespace corvane::platform::detail {

// The left button as the display server has it now, not as queued events last reported it.
bool leftButtonDownNow(SDL_Window* window);

// Asks the window manager to end a drag of window that it may have begun after the button came up.
void cancelWindowDrag(SDL_Window* window);

}  // namespace corvane::platform::detail
