// std::bit_cast for Emscripten 3.1.6, whose libc++ 13 lacks it: clang's builtin does the same.
// Forced into every browser-build unit, ahead of the sources' own includes.
#pragma once

#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
