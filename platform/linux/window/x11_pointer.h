// The pointer as the display server has it, for the window's own drag.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace corvane::platform::detail {

struct PointerNow {
  bool leftDown = false;  // the left button, live: not as queued events last reported it
  int x = 0;              // the pointer on the screen
  int y = 0;
};

// Asks the display server where the pointer is and whether the left button is held.
PointerNow pointerNow(SDL_Window* window);

struct QueuedRelease {
  bool queued = false;  // a release of the left button waits in the queue
  bool placed = false;  // and the display server said where on the screen it was:
  int x = 0;
  int y = 0;
};

// Lets the display server's own events through the queue too, so that a release tells where on the
// screen it happened (SDL reports it in window coordinates, which a moving window makes stale).
void reportDisplayEvents();

// The first release of the left button that waits in the queue, after taking in what has arrived.
QueuedRelease queuedLeftRelease();

// Whether an event read from the queue is the display server's report of a release of the left
// button, and where on the screen it was.
QueuedRelease leftReleaseIn(const SDL_Event& event);

}  // namespace corvane::platform::detail
