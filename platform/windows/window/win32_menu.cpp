// The pop-up menu (TrackPopupMenu) and the clipboard on Win32.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/windows/window/wide_text.h"
#include "platform/windows/window/window_internal.h"

namespace corvane::platform {

namespace {

// The items as a Win32 pop-up menu; an item with a submenu opens it. Destroying the top menu destroys
// its submenus.
HMENU buildMenu(std::span<const MenuItem> items) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  for (const MenuItem& item : items) {
    if (item.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    UINT flags = MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED);
    UINT_PTR idOrSubmenu = static_cast<UINT_PTR>(item.id);
    if (!item.submenu.empty()) {
      HMENU submenu = buildMenu(item.submenu);
      if (submenu == nullptr) continue;
      flags |= MF_POPUP;
      idOrSubmenu = reinterpret_cast<UINT_PTR>(submenu);
    }
    AppendMenuW(menu, flags, idOrSubmenu, detail::wideText(item.label).c_str());
  }
  return menu;
}

}  // namespace

int runPopupMenu(std::span<const MenuItem> items, int x, int y) {
  HWND window = detail::mainWindow();
  if (window == nullptr) return 0;
  HMENU menu = buildMenu(items);
  if (menu == nullptr) return 0;
  POINT at{x, y};
  ClientToScreen(window, &at);
  // The menu closes when the user clicks elsewhere only if its owner is the foreground window.
  SetForegroundWindow(window);
  detail::setDialogOpen(true);
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                     at.x, at.y, 0, window, nullptr);
  detail::setDialogOpen(false);
  PostMessageW(window, WM_NULL, 0, 0);  // lets the menu's loop notice that it has ended
  DestroyMenu(menu);
  return static_cast<int>(chosen);
}

void copyTextToClipboard(const char* text) {
  const std::wstring wide = detail::wideText(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (OpenClipboard(detail::mainWindow()) == 0) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    void* target = GlobalLock(memory);
    if (target != nullptr) {
      std::memcpy(target, wide.c_str(), bytes);
      GlobalUnlock(memory);
      // The clipboard owns the memory once it takes it.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

}  // namespace corvane::platform
