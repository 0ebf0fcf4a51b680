// The platform's window, events and dialogs, as free functions. One implementation per OS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace corvane::platform {

// Window pixel (x, y) → true or false; used for the outline and for the drag test.
using PixelTest = bool (*)(int x, int y);

// 8-bit red, green, blue, alpha per pixel, top-down rows.
struct IconImage {
  const std::uint8_t* rgba = nullptr;
  int width = 0;
  int height = 0;
};

// The outline as shapes, for platforms that build a window region from them (Windows). Both match
// insideShape pixel for pixel.
struct OutlinePoint {
  int x;
  int y;
};
struct OutlineBox {  // bounding box of an ellipse; right and bottom exclusive
  int left;
  int top;
  int right;
  int bottom;
};

struct MainWindowSettings {
  const char* title;
  int x;
  int y;
  int width;
  int height;
  IconImage icon;         // left unset when rgba is null
  PixelTest insideShape;  // which pixels the window shows and takes presses on
  std::span<const OutlinePoint> outlinePolygon;  // the same outline: a polygon (nonzero winding)...
  std::span<const OutlineBox> outlineEllipses;   // ...joined by ellipses, in this order
  PixelTest draggable;    // a press here moves the window instead of reaching the program
  void (*repaint)();      // answers uncovering while a dialog runs its own loop
};

// Opens the display and creates the borderless main window, hidden, with its icon and outline.
// False when there is no display or the window cannot be made; windowSystemError() says why.
bool createMainWindow(const MainWindowSettings& settings);
const char* windowSystemError();

void showMainWindow();

// Paint: uncovered, draw again. ContextMenu: the right button was pressed (or the menu key).
enum class WindowEventKind { Press, Paint, Quit, Key, ContextMenu };

// The keys the program answers; every other key arrives as Other.
enum class Key { Other, Space, Return, Escape, Left, Right, Up, Down, N, S, C, M };

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Paint;
  int x = 0;  // Press, ContextMenu: window pixel of the press
  int y = 0;
  Key key = Key::Other;  // Key: pressed while the window has the focus (repeats are not reported)
  bool control = false;  // Key: with Control held (and neither Alt nor the Super key)
  bool shift = false;    // Key: with Shift held
};

// Takes the next event without waiting; false when none is pending.
bool pollWindowEvent(WindowEvent& event);

// Shows a whole picture: top-down rows of 8-bit red, green, blue, the window's size.
void presentImage(const std::uint8_t* rgb, int width, int height);

struct FileFilter {
  const char* description;  // "Text files (*.txt)"
  const char* pattern;      // "*.txt"
};

struct SaveDialogSettings {
  const char* title;
  std::span<const FileFilter> filters;  // the first is selected
  const char* defaultExtension;         // without the dot; added to a name typed without one
};

// Prepares the save dialog once; every later runSaveDialog uses these settings.
void prepareSaveDialog(const SaveDialogSettings& settings);

// Asks for a file to save to, starting from the last path chosen. Asks before replacing an existing
// file and refuses read-only ones. Modal: while it is open the main window only repaints. Nothing
// when the user cancels.
std::optional<std::filesystem::path> runSaveDialog();

// A modal error box with one OK button; returns once it is dismissed.
void showErrorMessage(const char* caption, const char* text);

struct MenuItem {
  const char* label;  // '&' marks the next letter as the item's key; "&&" is a plain '&'
  int id;             // handed back when chosen; not 0 (ignored for an item that opens a submenu)
  bool enabled;       // shown greyed otherwise
  bool separatorBefore;
  std::span<const MenuItem> submenu{};  // when not empty, the item opens these instead
};

// A native pop-up menu at window pixel (x, y), modal while open. The id of the item chosen, from the
// menu or one of its submenus; 0 when the menu is dismissed without a choice.
int runPopupMenu(std::span<const MenuItem> items, int x, int y);

// A modal information box with one OK button; returns once it is dismissed.
void showInformationMessage(const char* caption, const char* text);

// Puts UTF-8 text on the desktop's clipboard (Ctrl+V in other programs pastes it).
void copyTextToClipboard(const char* text);

// Milliseconds since an arbitrary start (boot on Linux); wraps after 2^32 ms.
std::uint32_t tickCount();
void sleepMilliseconds(std::uint32_t milliseconds);

}  // namespace corvane::platform
