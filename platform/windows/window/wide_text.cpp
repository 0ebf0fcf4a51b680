// UTF-8 text to the UTF-16 the wide Win32 calls take.
#include "platform/windows/window/wide_text.h"

#include <windows.h>

namespace corvane::platform::detail {

std::wstring wideText(const char* utf8) {
  if (utf8 == nullptr || *utf8 == '\0') return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));  // without the terminating null
  return wide;
}

}  // namespace corvane::platform::detail
