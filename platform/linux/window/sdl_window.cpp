// The main window on SDL2: a shaped borderless window, its events, dragging, presenting pictures and
// the clipboard.
#include <SDL.h>
#include <SDL_shape.h>

#include <string>

#include "platform/linux/window/window_internal.h"
#include "platform/linux/window/x11_pointer.h"

namespace corvane::platform {
namespace {

SDL_Window* window = nullptr;
PixelTest draggableTest = nullptr;
void (*repaintCallback)() = nullptr;
bool modal = false;
bool quitRequested = false;
std::string failure;

bool fail(const char* what) {
  failure = std::string(what) + " (" + SDL_GetError() + ")";
  return false;
}

// The window moves itself while a press on the skin is held. Handing the drag to the window manager
// (_NET_WM_MOVERESIZE) lost presses on a busy machine: a window manager that took the request
// only after the button was up grabbed the pointer while it already held the next press, and that
// press never arrived. Here no one else's grab is involved, and the move ends when the button is up.
struct Drag {
  bool active = false;
  int pressX = 0;  // the pointer on the screen at the press
  int pressY = 0;
  int windowX = 0;  // the window's position then
  int windowY = 0;
  int movedX = 0;  // where the drag last put the window
  int movedY = 0;
};
Drag drag;

// Puts the window where the pointer, now at (x, y) on the screen, has taken it since the press.
void moveWindowWith(int x, int y) {
  const int windowX = drag.windowX + x - drag.pressX;
  const int windowY = drag.windowY + y - drag.pressY;
  if (windowX == drag.movedX && windowY == drag.movedY) return;
  SDL_SetWindowPosition(window, windowX, windowY);
  drag.movedX = windowX;
  drag.movedY = windowY;
}

// A press on the skin starts a drag only while its button is still held: the loop may read the
// press long after it, for example behind a Generate, and a press already released is an ordinary
// press. The live state alone is not enough: after a quick release the button can be down again
// for the next press, so a release already queued counts too.
bool startDrag(int x, int y) {
  if (modal || draggableTest == nullptr || !draggableTest(x, y)) return false;
  if (!detail::pointerNow(window).leftDown || detail::queuedLeftRelease().queued) return false;
  SDL_GetWindowPosition(window, &drag.windowX, &drag.windowY);
  drag.pressX = drag.windowX + x;
  drag.pressY = drag.windowY + y;
  drag.movedX = drag.windowX;
  drag.movedY = drag.windowY;
  drag.active = true;
  return true;
}

// Puts the window where the pointer has taken it, and at the release where the release was: the
// loop may look long after it, with the pointer on its way to the next press.
void followDrag() {
  if (!drag.active) return;
  const detail::PointerNow pointer = detail::pointerNow(window);
  const detail::QueuedRelease release = detail::queuedLeftRelease();
  if (release.queued) {
    drag.active = false;
    if (release.placed) moveWindowWith(release.x, release.y);
    return;
  }
  // Up with no release to be read: released where the window does not hear it. The pointer may be
  // on its way to the next press by now, so the window stays where the drag last put it.
  if (!pointer.leftDown) {
    drag.active = false;
    return;
  }
  moveWindowWith(pointer.x, pointer.y);
}

// The events are read on after followDrag looked, and a release can arrive among them: it ends the
// drag there, where it was, or the next look would find the button up and the release gone while
// the pointer moves on to the next press (which then lands on a window that has followed it).
void endDragOnRelease(const SDL_Event& sdl) {
  if (sdl.type == SDL_MOUSEBUTTONUP) {
    if (sdl.button.button == SDL_BUTTON_LEFT) drag.active = false;  // its display event came first
    return;
  }
  const detail::QueuedRelease release = detail::leftReleaseIn(sdl);
  if (!release.queued) return;
  drag.active = false;
  moveWindowWith(release.x, release.y);
}

// One RGBA surface: opaque where the window is shown, transparent elsewhere.
bool applyShape(const MainWindowSettings& settings) {
  SDL_Surface* mask =
      SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (mask == nullptr) return false;
  for (int y = 0; y < settings.height; ++y) {
    auto* row = static_cast<Uint8*>(mask->pixels) + y * mask->pitch;
    for (int x = 0; x < settings.width; ++x) {
      const Uint8 value = settings.insideShape(x, y) ? 255 : 0;
      row[x * 4 + 0] = value;
      row[x * 4 + 1] = value;
      row[x * 4 + 2] = value;
      row[x * 4 + 3] = value;
    }
  }
  SDL_WindowShapeMode mode{};
  mode.mode = ShapeModeDefault;
  const bool shaped = SDL_SetWindowShape(window, mask, &mode) == 0;
  SDL_FreeSurface(mask);
  return shaped;
}

void applyIcon(const IconImage& icon) {
  if (icon.rgba == nullptr) return;
  // SDL only reads the pixels while setting the icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba),
                                                            icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

Key keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_m:
      return Key::M;
    case SDLK_n:
      return Key::N;
    case SDLK_s:
      return Key::S;
    case SDLK_c:
      return Key::C;
    default:
      return Key::Other;
  }
}

// A key pressed on the main window; the menu key and Shift+F10 open the context menu at the pointer.
bool keyEvent(const SDL_KeyboardEvent& key, WindowEvent& event) {
  const auto mods = static_cast<SDL_Keymod>(key.keysym.mod);
  if ((mods & (KMOD_ALT | KMOD_GUI)) != 0) return false;  // the window manager's and the desktop's
  if (key.keysym.sym == SDLK_APPLICATION ||
      (key.keysym.sym == SDLK_F10 && (mods & KMOD_SHIFT) != 0 && (mods & KMOD_CTRL) == 0)) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    event = {WindowEventKind::ContextMenu, x, y};
    return true;
  }
  event = {WindowEventKind::Key, 0, 0, keyOf(key.keysym.sym), (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0};
  return true;
}

}  // namespace

bool createMainWindow(const MainWindowSettings& settings) {
  // A surface backed by OpenGL would make SDL recreate the X window and drop its shape.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A sound toy has no business keeping the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, settings.title);
  // The press that activates the window is a command too; SDL would drop it otherwise.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Shaped windows exist only on X11 (XWayland included); SDL_VIDEODRIVER still overrides this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      failure = "no display could be opened (DISPLAY is not set)";
      return false;
    }
    return fail(("no display could be opened at " + std::string(display)).c_str());
  }

  window = SDL_CreateShapedWindow(settings.title, static_cast<unsigned>(settings.x),
                                  static_cast<unsigned>(settings.y),
                                  static_cast<unsigned>(settings.width),
                                  static_cast<unsigned>(settings.height),
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (window == nullptr) return fail("the window could not be created");
  draggableTest = settings.draggable;
  repaintCallback = settings.repaint;

  // The surface must exist before the shape is set; the first shape also moves the window to
  // (x, y), and later shapes would merge with it, so it is set exactly once.
  if (SDL_GetWindowSurface(window) == nullptr) return fail("the window could not be drawn on");
  applyIcon(settings.icon);
  if (!applyShape(settings)) return fail("the window could not be shaped");
  detail::reportDisplayEvents();
  return true;
}

const char* windowSystemError() { return failure.c_str(); }

void showMainWindow() {
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

void presentImage(const std::uint8_t* rgb, int width, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const int copyWidth = width < surface->w ? width : surface->w;
  const int copyHeight = height < surface->h ? height : surface->h;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(copyWidth, copyHeight, SDL_PIXELFORMAT_RGB24, rgb, width * 3,
                    surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window);
}

void copyTextToClipboard(const char* text) { SDL_SetClipboardText(text); }

bool pollWindowEvent(WindowEvent& event) {
  // With no dialog open GTK has little to do; looking every 20 ms instead of every pass of the
  // loop saves a third of the idle load.
  static Uint32 lastGtkPump = 0;
  const Uint32 now = SDL_GetTicks();
  if (now - lastGtkPump >= 20) {
    lastGtkPump = now;
    detail::pumpGtkEvents();
  }
  if (detail::takeDeferredQuit()) {
    event = {WindowEventKind::Quit, 0, 0};
    return true;
  }
  followDrag();
  return detail::nextSdlEvent(event);
}

namespace detail {

SDL_Window* mainSdlWindow() { return window; }

void repaintMainWindow() {
  if (repaintCallback != nullptr) repaintCallback();
}

bool nextSdlEvent(WindowEvent& event) {
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl) != 0) {
    if (drag.active) endDragOnRelease(sdl);
    switch (sdl.type) {
      case SDL_QUIT:
        event = {WindowEventKind::Quit, 0, 0};
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (sdl.button.windowID != SDL_GetWindowID(window)) break;
        if (sdl.button.button == SDL_BUTTON_LEFT) {
          if (startDrag(sdl.button.x, sdl.button.y)) break;
          event = {WindowEventKind::Press, sdl.button.x, sdl.button.y};
          return true;
        }
        if (sdl.button.button == SDL_BUTTON_RIGHT) {
          event = {WindowEventKind::ContextMenu, sdl.button.x, sdl.button.y};
          return true;
        }
        break;
      case SDL_KEYDOWN:
        if (sdl.key.repeat == 0 && sdl.key.windowID == SDL_GetWindowID(window) && keyEvent(sdl.key, event)) {
          return true;
        }
        break;
      case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
          event = {WindowEventKind::Paint, 0, 0};
          return true;
        }
        if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
          event = {WindowEventKind::Quit, 0, 0};
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

void setDialogOpen(bool open) {
  modal = open;
  if (open) drag.active = false;  // a dialog opened by a key during a drag ends it
}
bool dialogOpen() { return modal; }

void deferQuit() { quitRequested = true; }
bool quitDeferred() { return quitRequested; }

bool takeDeferredQuit() {
  if (modal || !quitRequested) return false;
  quitRequested = false;
  return true;
}

}  // namespace detail
}  // namespace corvane::platform
