// The pointer as the display server has it now, for the window's own drag.
#pragma once

struct SDL_Window;

namespace corvane::platform::detail {

struct PointerNow {
  bool leftDown = false;  // the left button, live: not as queued events last reported it
  int x = 0;              // the pointer on the screen
  int y = 0;
};

// Asks the display server where the pointer is and whether the left button is held.
PointerNow pointerNow(SDL_Window* window);

}  // namespace corvane::platform::detail
