// Prints the text of a top-level window's static controls, as a message box holds it: the end-to-end
// run under Wine reads a box's exact text this way (Wine's traces cut long texts short).
//   window_text TITLE   writes each text in UTF-8 followed by a NUL byte; exit status 1 when no window
//                       has that title, 2 for bad usage
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring wideFromUtf8(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string utf8FromWide(const std::wstring& wide) {
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
  return text;
}

// The control's text, asked of its own process: GetWindowTextW reads only captions across processes.
std::wstring controlText(HWND control) {
  const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  const auto copied = static_cast<std::size_t>(
      SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied < length ? copied : length);
  return text;
}

BOOL CALLBACK printStaticText(HWND child, LPARAM) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (lstrcmpiW(className, L"Static") != 0) return TRUE;
  const std::string text = utf8FromWide(controlText(child));
  if (text.empty()) return TRUE;  // an icon
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\0', stdout);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_text TITLE\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, wideFromUtf8(argv[1]).c_str());
  if (window == nullptr) {
    std::fprintf(stderr, "window_text: no window titled %s\n", argv[1]);
    return 1;
  }
  _setmode(_fileno(stdout), _O_BINARY);  // the texts' own line ends, not CR LF
  EnumChildWindows(window, printStaticText, 0);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
