// The main window on Win32: the class "corvanewc", a hidden WS_POPUP window given its outline as a
// region, its window procedure, the message queue read without waiting, and the picture presented
// through a DIB section with one BitBlt.
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/windows/window/wide_text.h"
#include "platform/windows/window/window_internal.h"

namespace corvane::platform {
namespace {

constexpr wchar_t kClassName[] = L"corvanewc";
constexpr WORD kIconResource = 102;

HWND window = nullptr;
HDC windowDc = nullptr;  // CS_OWNDC: the window's own context, kept for its whole life
int showCommand = SW_SHOWNORMAL;
PixelTest draggableTest = nullptr;
void (*repaintCallback)() = nullptr;
bool modal = false;
std::string failure;

// Presses the window procedure received while pollWindowEvent dispatched; handed out in order.
std::deque<WindowEvent> pending;

// The GDI side of the back buffer: a top-down 24-bit DIB section selected into a memory context.
HDC backDc = nullptr;
std::uint8_t* backBits = nullptr;
int backWidth = 0;
int backHeight = 0;

bool fail(const char* what) {
  const DWORD code = GetLastError();
  failure = what;
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
  failure += " (" + (reason.empty() ? "error " + std::to_string(code) : reason) + ")";
  return false;
}

// The left button as the user presses it, whichever physical button that is.
bool leftButtonHeld() {
  const int key = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

void onLeftButtonDown(HWND hwnd, LPARAM lParam) {
  if (modal) return;
  // Both halves unsigned, as the message carries them.
  const int x = LOWORD(lParam);
  const int y = HIWORD(lParam);
  if (draggableTest != nullptr && draggableTest(x, y)) {
    // Moving the window follows the button until it is released. A press handled only after its
    // release must not start that: the move would take the next press as its end. It is then a plain
    // press on no command.
    if (leftButtonHeld()) {
      SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return;
    }
  }
  pending.push_back({WindowEventKind::Press, x, y});
}

Key keyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_SPACE:
      return Key::Space;
    case VK_RETURN:
      return Key::Return;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case 'M':
      return Key::M;
    case 'N':
      return Key::N;
    case 'S':
      return Key::S;
    case 'C':
      return Key::C;
    default:
      return Key::Other;
  }
}

bool keyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

void onKeyDown(WPARAM virtualKey, LPARAM lParam) {
  if (modal) return;
  if ((lParam & (LPARAM{1} << 30)) != 0) return;  // held down: a repeat
  if (keyHeld(VK_LWIN) || keyHeld(VK_RWIN)) return;  // the desktop's
  WindowEvent event{WindowEventKind::Key, 0, 0, keyOf(virtualKey), keyHeld(VK_CONTROL), keyHeld(VK_SHIFT)};
  pending.push_back(event);
}

// The menu key or Shift+F10 (a right press is handled at WM_RBUTTONDOWN): the menu at the pointer.
void onKeyboardContextMenu(HWND hwnd) {
  if (modal) return;
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(hwnd, &at);
  pending.push_back({WindowEventKind::ContextMenu, static_cast<int>(at.x), static_cast<int>(at.y)});
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      // Answered at once, also while a dialog runs its own loop. Before the display is set up the
      // repaint shows nothing.
      if (repaintCallback != nullptr) repaintCallback();
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_ERASEBKGND:
      return 0;  // every repaint covers the whole window: never erased, never flickers
    case WM_SIZING:
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_LBUTTONDOWN:
      onLeftButtonDown(hwnd, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      if (!modal) pending.push_back({WindowEventKind::ContextMenu, LOWORD(lParam), HIWORD(lParam)});
      return 0;
    case WM_CONTEXTMENU:
      // Sent after a right release too; only the keyboard's (position -1, -1) is new here.
      if (lParam == -1) onKeyboardContextMenu(hwnd);
      return 0;
    case WM_KEYDOWN:
      onKeyDown(wParam, lParam);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

bool registerWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

// The polygon (winding rule) joined by each ellipse in turn; the window owns the region afterwards.
void applyOutline(const MainWindowSettings& settings) {
  if (settings.outlinePolygon.empty()) return;
  std::vector<POINT> points;
  for (const OutlinePoint& p : settings.outlinePolygon) points.push_back({p.x, p.y});
  HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
  if (region == nullptr) return;
  for (const OutlineBox& box : settings.outlineEllipses) {
    HRGN ellipse = CreateEllipticRgn(box.left, box.top, box.right, box.bottom);
    if (ellipse == nullptr) continue;
    CombineRgn(region, region, ellipse, RGN_OR);
    DeleteObject(ellipse);
  }
  if (SetWindowRgn(window, region, TRUE) == 0) DeleteObject(region);
}

bool createBackBuffer(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the picture is composed
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return false;
  backDc = CreateCompatibleDC(windowDc);
  if (backDc == nullptr) {
    DeleteObject(bitmap);
    return false;
  }
  SelectObject(backDc, bitmap);
  backBits = static_cast<std::uint8_t*>(bits);
  backWidth = width;
  backHeight = height;
  return true;
}

}  // namespace

bool createMainWindow(const MainWindowSettings& settings) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  draggableTest = settings.draggable;
  repaintCallback = settings.repaint;
  if (!registerWindowClass(instance)) return fail("the window class could not be registered");
  window = CreateWindowExW(0, kClassName, detail::wideText(settings.title).c_str(), WS_POPUP, settings.x,
                           settings.y, settings.width, settings.height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return fail("the window could not be created");
  windowDc = GetDC(window);
  if (windowDc == nullptr || !createBackBuffer(settings.width, settings.height)) {
    return fail("the window could not be drawn on");
  }
  applyOutline(settings);
  return true;
}

const char* windowSystemError() { return failure.c_str(); }

void showMainWindow() {
  ShowWindow(window, showCommand);
  UpdateWindow(window);
}

void presentImage(const std::uint8_t* rgb, int width, int height) {
  if (backBits == nullptr) return;
  const int copyWidth = width < backWidth ? width : backWidth;
  const int copyHeight = height < backHeight ? height : backHeight;
  const std::size_t stride = (static_cast<std::size_t>(backWidth) * 3 + 3) & ~std::size_t{3};
  GdiFlush();  // GDI must be done with the bits before they change
  for (int y = 0; y < copyHeight; ++y) {
    const std::uint8_t* src = rgb + static_cast<std::size_t>(y) * width * 3;
    std::uint8_t* dst = backBits + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < copyWidth; ++x) {
      // The DIB holds blue, green, red.
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  BitBlt(windowDc, 0, 0, copyWidth, copyHeight, backDc, 0, 0, SRCCOPY);
}

bool pollWindowEvent(WindowEvent& event) {
  MSG message;
  while (pending.empty()) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == 0) return false;
    if (message.message == WM_QUIT) {
      event = {WindowEventKind::Quit, 0, 0};
      return true;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  event = pending.front();
  pending.pop_front();
  return true;
}

namespace detail {

HWND mainWindow() { return window; }

void setShowCommand(int command) { showCommand = command; }

void setDialogOpen(bool open) { modal = open; }

}  // namespace detail
}  // namespace corvane::platform
