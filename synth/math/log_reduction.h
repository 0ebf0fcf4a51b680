// The first step of the logarithm in the fast paths of pow: x = 2^e m with m close to 1/c for an
// entry c of the logarithm table.
#pragma once

#include <cstdint>

#include "synth/math/double_double.h"
#include "synth/math/tables.h"

namespace corvane::crmath {

struct LogReduction {
  int e;
  const LogEntry* entry;
  double mh, ml;  // m = mh + ml, mh of 26 bits: products by the 12-bit c are exact
};

// For the bits of x with the leading bit at bit 52 and `e` its binary exponent (subnormals shifted
// up by the caller): m in [1, 1 + kLogHalfFrom/256), or from there on m/2 (and e + 1), so that
// |ln m| < 0.35, and the entry of m's leading 8 fraction bits, whose c is within 2^-8 of 1/m.
[[gnu::always_inline]] inline LogReduction reduceForLog(std::uint64_t bits, int e) {
  LogReduction out;
  const unsigned i = static_cast<unsigned>((bits >> 44) & 0xff);
  std::uint64_t m = bits & 0xfffffffffffffull;
  if (i >= static_cast<unsigned>(kLogHalfFrom)) {
    out.e = e + 1;
    m |= 0x3fe0000000000000ull;
  } else {
    out.e = e;
    m |= 0x3ff0000000000000ull;
  }
  out.entry = &kLogTable[i];
  out.mh = fromBits(m & ~((1ull << 27) - 1));
  out.ml = fromBits(m) - out.mh;
  return out;
}

}  // namespace corvane::crmath
