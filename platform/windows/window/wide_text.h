// UTF-8 text to the UTF-16 the wide Win32 calls take.
#pragma once

#include <string>

namespace corvane::platform::detail {

// Invalid UTF-8 sequences become U+FFFD.
std::wstring wideText(const char* utf8);

}  // namespace corvane::platform::detail
