// Error-free transformations on doubles (round to nearest; a fused multiply-add only in FusedProducts):
// the building blocks of the fast paths, which carry a value as an unevaluated sum hi + lo.
#pragma once

#include <bit>
#include <cstdint>

#include "synth/math/fused_path.h"

namespace corvane::crmath {

// s + e == a + b exactly.
inline void twoSum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e == a + b exactly, provided |a| >= |b| or a == 0.
inline void fastTwoSum(double a, double b, double& s, double& e) {
  s = a + b;
  e = b - (s - a);
}

// hi + lo == a, each with at most 26 significant bits (|a| < 2^996).
inline void split(double a, double& hi, double& lo) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  hi = c - (c - a);
  lo = a - hi;
}

// p + e == a * b exactly (Dekker), barring overflow and underflow.
inline void twoProd(double a, double b, double& p, double& e) {
  p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// The exact products of the two fast paths. Each gives p + e == a * b exactly (barring overflow and
// underflow), so a fast path computes the same values with either: its error bound holds for both.
// GenericProducts splits the factors (Dekker; also needs |a|, |b| < 2^996); FusedProducts takes the
// error from one fused multiply-add and may be used only inside CORVANE_FUSED_TARGET functions.
// multiplyAdd gives a b + c rounded twice (product, then sum) in GenericProducts and once in
// FusedProducts: only for evaluations whose error bound allows for both roundings, as the single
// rounding is within the bound of the second one. There the two paths may differ in the last bits of
// an approximation, never in a correctly rounded result.
struct GenericProducts {
  static constexpr bool kFused = false;
  static void twoProd(double a, double b, double& p, double& e) { crmath::twoProd(a, b, p, e); }
  static double multiplyAdd(double a, double b, double c) { return a * b + c; }
};
#if CORVANE_FUSED_PATH
struct FusedProducts {
  static constexpr bool kFused = true;
  [[gnu::always_inline]] static void twoProd(double a, double b, double& p, double& e) {
    p = a * b;
    e = __builtin_fma(a, b, -p);
  }
  [[gnu::always_inline]] static double multiplyAdd(double a, double b, double c) { return __builtin_fma(a, b, c); }
};
#else
using FusedProducts = GenericProducts;  // no fused path here: its names run the generic one
#endif

inline std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
inline double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
inline double absOf(double x) { return __builtin_fabs(x); }  // exact, one instruction (no library call)

// The nearest integer to x (ties either way), for |x| < 2^51.
inline double nearestInteger(double x) {
  constexpr double kShifter = 0x1.8p52;
  return (x + kShifter) - kShifter;
}

// Whether every value within `bound` of hi + lo rounds to the same double, which is then stored in
// `result`. Both ends of [hi + lo - bound, hi + lo + bound] are rounded; when they agree, so does
// every value between them. hi + lo must be normalised (|lo| <= ulp(hi)), and `bound` should be
// about twice the true error bound, to cover the rounding of lo +- bound.
inline bool roundedIfSure(double hi, double lo, double bound, double& result) {
  const double up = hi + (lo + bound);
  const double down = hi + (lo - bound);
  result = up;
  return up == down;
}

// Whether every value within eps |hi + lo| of hi + lo rounds to hi, where 1 / (factor (1 - 2^-53)) +
// 2^54 eps (1 + 2^-53) < 1: 1 + 2^-15 serves for eps up to 2^-70.1, 1 + 2^-12 up to 2^-66.2. Passing
// means that RN(lo factor) is at most h, half the gap from hi to its neighbour on lo's side (beyond
// h, hi plus it rounds away from hi), so |lo| <= h / (factor (1 - 2^-53)); and h >= 2^-54 |hi|. A
// value y on lo's side of hi is then within |lo| + eps |hi| (1 + 2^-53) < h of hi, one on the other
// side within eps |hi + lo| < 2^-54 |hi|: either way it rounds to hi. Fails when |lo| is above about
// h / factor.
inline bool roundsToHigh(double hi, double lo, double factor) { return hi + lo * factor == hi; }

}  // namespace corvane::crmath
