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
  double m;
  double mh, ml;  // m = mh + ml, mh of 26 bits: products by the 12-bit c are exact
};

// For the bits of x with the leading bit at bit 52 and `e` its binary exponent (subnormals shifted
// up by the caller): m in [1, 1 + kLogHalfFrom/256), or from there on m/2 (and e + 1), so that
// |ln m| < 0.35, and the entry of m's leading 8 fraction bits, whose c is within 2^-8 of 1/m.
[[gnu::always_inline]] inline LogReduction reduceForLog(std::uint64_t bits, int e) {
  LogReduction out;
  const unsigned i = static_cast<unsigned>((bits >> 44) & 0xff);
  // Without a branch (the halves are about equally common): m in [1, 2) as bits, less the bits of
  // (1 + kLogHalfFrom/256)/2, lies below 2^53 and has its bit 52 set exactly where m/2 is taken.
  constexpr std::uint64_t kHalfFromBits = 0x3ff0000000000000ull | (static_cast<std::uint64_t>(kLogHalfFrom) << 44);
  const std::uint64_t mOne = (bits & 0xfffffffffffffull) | 0x3ff0000000000000ull;
  const std::uint64_t half = (mOne - (kHalfFromBits - (1ull << 52))) >> 52;
  out.e = e + static_cast<int>(half);
  const std::uint64_t m = mOne - (half << 52);
  out.entry = &kLogTable[i];
  out.m = fromBits(m);
  out.mh = fromBits(m & ~((1ull << 27) - 1));
  out.ml = out.m - out.mh;
  return out;
}

// z = m c - 1 = zh + zl exactly, for the reduction of x and its entry's c (12 bits, m c within 2^-7
// of 1). mh c - 1 and ml c are exact (26 and 27 bits by 12), and so is the sum's error (twoSum).
// With fused multiply-adds, zh is m c - 1 rounded once: m c - 1 is a multiple of 2^-65 below 2^-7,
// so its rounding error is a double, and so is mh c - 1 - zh (a multiple of 2^-65 below 2^-24,
// as |ml c| < 2^-25 (1 + 2^-7)): zl = ml c + (mh c - 1 - zh), rounded once, is exact.
template <class Products>
[[gnu::always_inline]] inline void reducedArgument(const LogReduction& red, double c, double& zh, double& zl) {
  if constexpr (Products::kFused) {
    zh = Products::multiplyAdd(red.m, c, -1.0);
    zl = Products::multiplyAdd(red.ml, c, Products::multiplyAdd(red.mh, c, -1.0) - zh);
  } else {
    twoSum(red.mh * c - 1.0, red.ml * c, zh, zl);
  }
}

}  // namespace corvane::crmath
