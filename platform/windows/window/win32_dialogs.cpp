// The save dialog (GetSaveFileNameW) and the message boxes (MessageBoxW). Both are modal: while they run,
// their own loop dispatches the main window's paint requests.
#include <windows.h>
#include <commdlg.h>

#include <iterator>
#include <string>

#include "platform/windows/window/wide_text.h"
#include "platform/windows/window/window_internal.h"

namespace corvane::platform {
namespace {

// Filled once by prepareSaveDialog and used by every runSaveDialog; the path buffer is never cleared,
// so each dialog opens with the path chosen last.
OPENFILENAMEW saveDialog{};
wchar_t pathBuffer[260] = {};
std::wstring filterText;  // description and pattern pairs, each ending in a null, then one more null
std::wstring titleText;
std::wstring extensionText;

}  // namespace

void prepareSaveDialog(const SaveDialogSettings& settings) {
  filterText.clear();
  for (const FileFilter& filter : settings.filters) {
    filterText += detail::wideText(filter.description);
    filterText += L'\0';
    filterText += detail::wideText(filter.pattern);
    filterText += L'\0';
  }
  filterText += L'\0';  // c_str() adds the list's final null
  titleText = detail::wideText(settings.title);
  extensionText = detail::wideText(settings.defaultExtension);

  saveDialog = OPENFILENAMEW{};
  // The whole record: the size without its last three members is the 32-bit one, and a 64-bit
  // dialog given it does not open at all.
  saveDialog.lStructSize = sizeof saveDialog;
  saveDialog.hwndOwner = detail::mainWindow();
  saveDialog.lpstrFilter = filterText.c_str();
  saveDialog.nFilterIndex = 0;  // no custom filter: the first pair
  saveDialog.lpstrFile = pathBuffer;
  saveDialog.nMaxFile = static_cast<DWORD>(std::size(pathBuffer));
  saveDialog.lpstrTitle = titleText.c_str();
  saveDialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
  saveDialog.lpstrDefExt = extensionText.empty() ? nullptr : extensionText.c_str();
}

std::optional<std::filesystem::path> runSaveDialog() {
  if (saveDialog.lStructSize == 0) return std::nullopt;  // never prepared
  detail::setDialogOpen(true);
  const BOOL chosen = GetSaveFileNameW(&saveDialog);
  detail::setDialogOpen(false);
  if (chosen == 0) return std::nullopt;  // cancelled, or the dialog failed
  return std::filesystem::path(pathBuffer);
}

namespace {

void showMessage(UINT icon, const char* caption, const char* text) {
  detail::setDialogOpen(true);
  MessageBoxW(detail::mainWindow(), detail::wideText(text).c_str(), detail::wideText(caption).c_str(),
              icon | MB_OK);
  detail::setDialogOpen(false);
}

}  // namespace

void showErrorMessage(const char* caption, const char* text) { showMessage(MB_ICONERROR, caption, text); }

void showInformationMessage(const char* caption, const char* text) {
  showMessage(MB_ICONINFORMATION, caption, text);
}

}  // namespace corvane::platform
