// Correctly rounded pow.
//
// Fast path: ln x as a double-double from x = 2^e m, a table entry c ~ 1/m of 12 bits (so that
// z = m c - 1 comes exactly from two products, |z| < 2^-8) and ln x = e ln 2 - ln c + log1p(z); a
// base 2^e (the envelopes' 1/2) skips the table and the polynomial, with the very hi and lo that
// they give it (c = 1, z = 0). Then t = y ln x and e^t = 2^(k/128) e^r with |r| <= ln(2)/256 from a
// table of 2^(i/128). The error bound is worked out per call from z and y (below); when it could
// change the rounding, or the result is near overflow or subnormal, the accurate path decides, and
// it also recognises results exactly halfway between two doubles (such as 2^-1075).
//
// The bound: ln x's absolute error is below |z|^3 2^-49 (the polynomial's tail and its roundings)
// plus z^2 2^-54 (z^2/2 from the rounded square) plus |e| 2^-93 + |ln x| 2^-99 (the constants and
// the sums), and |z| <= 2^-8 makes the first two below 1.125 z^2 2^-54. t's absolute error is |y|
// times that plus |t| 2^-100, and e^t's relative error is below 2^-71.01. Here |t| < 709.7 (up to
// 2^-52 relative), and for e != 0 |ln x| >= |e| ln 2 - |ln m| >= 0.3464 |e|, as the table's m lies
// in [0.707, 1.415) (|ln m| <= 0.34673); so the terms in e and ln x are below 710 (2.887 2^-93 +
// 2^-99 + 2^-100) < 2^-81.98, and the relative error of the result below |y| 1.125 z^2 2^-54 (1 +
// 2^-50) + 2^-71. A base 2^e has z = 0.
//
// e^t's 2^-71.01: k = nearest(t 128/ln 2) with |t| < 709.7 gives |k| < 2^17 and |r| < 2^-8.52. r
// comes from ln(2)/128 = c1 + c2 (c1 of 35 bits, c2 of 53 in [2^-44, 2^-43), their error below
// 2^-97): th - k c1 is exact, |k c2| < 2^-26 and |tl - k c2| < 2^-26, so their two roundings and k
// times the constant's error add below 3 2^-80 to r. r^2 < 2^-17.04 is rounded, which moves r^2/2
// by at most 2^-71.04 (or 2^-1075 where it underflows). The polynomial (truncation below 2^-83.4,
// the tail r^3 ~ 2^-28.1 evaluated to 2^-50.6 relative, i.e. 2^-78.7, its coefficients' rounding
// 2^-81.2), the sums after it (2^-81.1) and the table's product (2^-104) add below 2^-77.9 more: in
// all below 2^-71.04 + 2^-77 < 2^-71.01.
//
// Two builds of the fast path (synth/math/fused_path.h chooses): the generic one forms the exact
// products y ln x and 2^(i/128) e^r by Dekker's splitting, the fused one with one fused multiply-add
// each; both give them exactly (the squares z^2 and r^2 are rounded alike on both). In the tails of
// the two polynomials the fused one also rounds each multiply-add once where the generic one rounds
// twice (multiplyAdd): the bound counts both roundings and the single one is within the bound of the
// sum, so it holds for both paths; their hi + lo may differ in the last bits, their results never.
// No factor comes near 2^996, where the splitting would overflow: |ln x| >= 2^-53 for x != 1, so
// |y ln x| < 710 keeps |y| below 2^63. Where y ln x is so small that the error of that product falls
// among the subnormals (|y ln x| < 2^-968), the two may differ in tl by 2^-1074 at most, far inside
// the bound, and both round e^t to 1.
#include <bit>
#include <cstdint>
#include <limits>

#include "synth/math/accurate.h"
#include "synth/math/cr_math.h"
#include "synth/math/double_double.h"
#include "synth/math/log_reduction.h"
#include "synth/math/tables.h"

namespace corvane {

namespace {

using namespace crmath;

enum class IntegerKind { NotInteger, Odd, Even };

IntegerKind integerKind(double y) {  // y finite
  const std::uint64_t bits = bitsOf(y);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased < 1023) return y == 0.0 ? IntegerKind::Even : IntegerKind::NotInteger;
  if (biased > 1075) return IntegerKind::Even;
  const int fractionBits = 1075 - biased;
  const std::uint64_t mantissa = (bits & 0xfffffffffffffull) | (1ull << 52);
  if (fractionBits > 0 && (mantissa & ((1ull << fractionBits) - 1)) != 0) return IntegerKind::NotInteger;
  return ((mantissa >> fractionBits) & 1) != 0 ? IntegerKind::Odd : IntegerKind::Even;
}

bool isNan(double v) { return v != v; }
bool isInfinite(double v) { return absOf(v) == std::numeric_limits<double>::infinity(); }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ln x = hi + lo for a finite x > 0, with an absolute error below 1.125 z^2 2^-54 + |e| 2^-93 +
// |hi| 2^-99 (x = 2^e m, z the reduced argument, see the header); `zSquared` is z^2.
template <class Products>
[[gnu::always_inline]] inline void logOf(double x, double& hi, double& lo, double& zSquared) {
  std::uint64_t bits = bitsOf(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  if ((bits >> 52) == 0) {
    const int zeros = std::countl_zero(bits) - 11;
    bits <<= zeros;
    e = -1022 - zeros;
  }
  if ((bits & 0xfffffffffffffull) == 0) {
    const double ed = static_cast<double>(e);
    // x = 2^e: ln x = e ln 2, the very hi and lo of the table path below with c = 1 and z = 0
    // (whose sums then only add zeros), so the rest of pow goes on exactly as from there.
    fastTwoSum(ed * kLn2Hi, ed * kLn2Lo, hi, lo);
    zSquared = 0.0;
    return;
  }
  const LogReduction red = reduceForLog(bits, e);
  e = red.e;
  const LogEntry& entry = *red.entry;
  // z = m c - 1 exactly: c has 12 bits, m = mh + ml with mh of 26 bits, so both products are exact,
  // and m c is within 2^-7 of 1.
  double zh, zl;
  twoSum(entry.c * red.mh - 1.0, entry.c * red.ml, zh, zl);
  // log1p(z) = z - z^2/2 + z^3 (1/3 - z/4 + ... + z^6/9), the tail in double (Estrin's scheme).
  const double qh = zh * zh;  // rounded: its error is in the bound
  const double ql = 2.0 * zh * zl;
  const double q2 = qh * qh;
  const double tailPoly = Products::multiplyAdd(
      q2, Products::multiplyAdd(qh, 0x1.c71c71c71c71cp-4, Products::multiplyAdd(-zh, 0x1p-3, 0x1.2492492492492p-3)),
      Products::multiplyAdd(qh, Products::multiplyAdd(-zh, 0x1.5555555555555p-3, 0x1.999999999999ap-3),
                            Products::multiplyAdd(-zh, 0x1p-2, 0x1.5555555555555p-2)));
  const double tail = zh * qh * tailPoly;
  double a, ae;
  fastTwoSum(zh, -0.5 * qh, a, ae);  // |zh| >= zh^2/2
  const double logLow = ((ae + zl) - 0.5 * ql) + tail;
  // e ln 2 - ln c + log1p(z); e * kLn2Hi is exact. Fast2Sum serves for both sums: |ln c| <= 0.35 is
  // below |e ln 2| unless e = 0, and |log1p(z)| below |s1| unless s1 = 0 (for e = 0, |ln c| is over
  // 2.9 times the largest |z| (1 + |z|) of its entry, or c = 1).
  const double ed = static_cast<double>(e);
  double s1, t1, s2, t2;
  fastTwoSum(ed * kLn2Hi, entry.lnHi, s1, t1);
  fastTwoSum(s1, a, s2, t2);
  const double low = (t1 + t2) + ((ed * kLn2Lo + entry.lnLo) + logLow);
  fastTwoSum(s2, low, hi, lo);
  zSquared = qh;
}

// e^(th + tl) = hi + lo scaled by 2^scale, for |th| < 709.7; relative error below 2^-71.01 (see
// the header).
template <class Products>
[[gnu::always_inline]] inline void expOf(double th, double tl, double& hi, double& lo, int& scale) {
  const double k = nearestInteger(th * kInvLn2Over128);
  // r = th + tl - k ln(2)/128 = rh + rl: th - k c1 is exact, as is k c1 (|k| < 2^17, c1 of 35
  // bits); tl - k c2 is rounded twice (see the header).
  const double t1 = th - k * kLn2Over128[0];
  double rh, rl;
  twoSum(t1, tl - k * kLn2Over128[1], rh, rl);
  // e^r = 1 + r + r^2/2 + r^3 (1/6 + r/24 + ... + r^4/5040), |r| < 2^-8.5 (Estrin's scheme).
  const double qh = rh * rh;  // rounded: its error is in the bound
  const double ql = 2.0 * rh * rl;
  const double tailPoly = Products::multiplyAdd(
      qh * qh, 0x1.a01a01a01a01ap-13,
      Products::multiplyAdd(qh, Products::multiplyAdd(rh, 0x1.6c16c16c16c17p-10, 0x1.1111111111111p-7),
                            Products::multiplyAdd(rh, 0x1.5555555555555p-5, 0x1.5555555555555p-3)));
  const double tail = rh * qh * tailPoly;
  double s1, e1, s2, e2, eh, el;
  fastTwoSum(1.0, rh, s1, e1);
  fastTwoSum(s1, 0.5 * qh, s2, e2);
  fastTwoSum(s2, ((e1 + e2) + (rl + 0.5 * ql)) + tail, eh, el);
  const auto ki = static_cast<long long>(k);
  const DoublePair b = kExp2Table[ki & 127];
  double ph, pl;
  Products::twoProd(b.hi, eh, ph, pl);
  pl += b.hi * el + b.lo * eh;
  fastTwoSum(ph, pl, hi, lo);
  scale = static_cast<int>(ki >> 7);
}

// x^y for finite x > 0, x != 1, finite y != 0.
template <class Products>
[[gnu::always_inline]] inline double powPositive(double x, double y) {
  double lh, ll, zSquared;
  logOf<Products>(x, lh, ll, zSquared);
  const double rough = y * lh;
  if (!(rough > -707.0 && rough < 709.7)) {
    if (rough > 710.0) return kInfinity;
    if (rough < -746.0) return 0.0;
    return accuratePow(x, y);
  }
  double th, tl;
  Products::twoProd(y, lh, th, tl);
  tl += y * ll;
  double hi, lo, result;
  int scale;
  expOf<Products>(th, tl, hi, lo, scale);
  // Relative error: that of t (absolute) plus that of the exponential, below |y| 1.125 z^2 2^-54 (1 +
  // 2^-50) + 2^-71 (see the header); doubled for roundedIfSure.
  const double bound = (absOf(y) * (zSquared * 0x1.21p-53) + 0x1p-70) * hi;
  if (!roundedIfSure(hi, lo, bound, result)) return accuratePow(x, y);
  return result * fromBits(static_cast<std::uint64_t>(scale + 1023) << 52);
}

// Whether x is finite, above 0 and not 1, and y finite and not 0, from the bits: x's in [1, bits of
// the largest double] and not those of 1, y's without the sign in the same range.
bool commonBaseAndExponent(double x, double y) {
  constexpr std::uint64_t kLargest = 0x7fefffffffffffffull;
  return bitsOf(x) - 1 < kLargest && bitsOf(x) != bitsOf(1.0) && ((bitsOf(y) << 1) >> 1) - 1 < kLargest;
}

template <class Products>
[[gnu::always_inline]] inline double powFast(double x, double y) {
  // The common case first: a finite base above 0 (not 1), a finite exponent other than 0.
  if (commonBaseAndExponent(x, y)) return powPositive<Products>(x, y);
  if (y == 0.0 || x == 1.0) return 1.0;
  if (isNan(x) || isNan(y)) return x + y;
  if (isInfinite(y)) {
    const double ax = absOf(x);
    if (ax == 1.0) return 1.0;
    return (ax < 1.0) == (y > 0.0) ? 0.0 : kInfinity;
  }
  const IntegerKind kind = integerKind(y);
  const bool odd = kind == IntegerKind::Odd;
  if (x == 0.0) {
    if (y < 0.0) return odd ? 1.0 / x : kInfinity;
    return odd ? x : 0.0;
  }
  if (isInfinite(x)) {
    if (x > 0.0) return y < 0.0 ? 0.0 : kInfinity;
    if (y < 0.0) return odd ? -0.0 : 0.0;
    return odd ? -kInfinity : kInfinity;
  }
  // x < 0: whole exponents only.
  if (kind == IntegerKind::NotInteger) return std::numeric_limits<double>::quiet_NaN();
  const double magnitude = x == -1.0 ? 1.0 : powPositive<Products>(-x, y);
  return odd ? -magnitude : magnitude;
}

}  // namespace

namespace crmath {

double powGeneric(double x, double y) { return powFast<GenericProducts>(x, y); }
CORVANE_FUSED_TARGET double powFused(double x, double y) { return powFast<FusedProducts>(x, y); }

}  // namespace crmath

}  // namespace corvane
