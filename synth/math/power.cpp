// Correctly rounded pow.
//
// Fast path: ln x as a double-double from x = 2^e m, a table entry c ~ 1/m of 12 bits (so that
// z = m c - 1 comes exactly from two products, |z| < 2^-8) and ln x = e ln 2 - ln c + log1p(z); a
// base 2^e (the envelopes' 1/2) skips the table and the polynomial, with the very hi and lo that
// they give it (c = 1, z = 0). Then t = y ln x and e^t = 2^(k/128) e^r with |r| <= ln(2)/256 from a
// table of 2^(i/128), in two stages: a quick one in plain double, from which about 96 results in 100
// round surely, and where it cannot decide, a double-double one. The error bounds are worked out per
// call from z and y (below); when they could change the rounding, or the result is near overflow or
// subnormal, the accurate path decides, and it also recognises results exactly halfway between two
// doubles (such as 2^-1075).
//
// ln x: its absolute error is below 2.07 z^2 2^-54 + |e| 2^-93 + |ln x| 2^-99. The z^2 terms: the
// rounded square, which moves z^2/2 by up to z^2 2^-54; the one rounding of the sum `low`, whose size
// is about z^2/2, up to z^2 2^-54 (1 + 2^-8.5); the series' terms omitted from z^9 on (z^2 2^-59.15,
// as |z|^7 <= 2^-56), the tail evaluated to 6.2 roundings of its size 0.3343 |z|^3 (z^2 2^-59.93),
// zh in place of z in it (z^2 2^-61) and the other sums' roundings (3 z^2 2^-62.5). The terms in e
// are the rounded constant ln 2 - kLn2Hi (2^-97 |e|) and six roundings of sums that hold e kLn2Lo
// (below |e| 2^-43); those in ln x the table's -ln c and the sums' roundings of a few units of 2^-106.
// s1 = e kLn2Hi - ln c's high part and s2 = s1 + z's high part are formed exactly.
//
// t's absolute error is |y| times that plus |t| 2^-100. Here |t| < 709.7 (up to 2^-52 relative), and
// for e != 0 |ln x| >= |e| ln 2 - |ln m| >= 0.3464 |e|, as the table's m lies in [0.707, 1.415)
// (|ln m| <= 0.34673); so the terms in e and ln x are below 710 (2.887 2^-93 + 2^-99 + 2^-100) <
// 2^-81.98, and the error of t, which is the relative error it gives the result, below |y| 2.07 z^2
// 2^-54 (1 + 2^-50) + 2^-81.98. A base 2^e has z = 0.
//
// The reduction: k = nearest(t 128/ln 2) with |t| < 709.7 gives |k| < 2^17 and |r| < 2^-8.52. r
// comes from ln(2)/128 = c1 + c2 (c1 of 35 bits, c2 of 53 in [2^-44, 2^-43), their error below
// 2^-97): t1 = th - k c1 is exact, |k c2| < 2^-26 and |u| = |tl - k c2| < 2^-26, so their two
// roundings and k times the constant's error make t1 + u differ from r by below 3 2^-80.
//
// The quick stage's relative error is below 2^-59.35 (in units of 2^-62): r = t1 + u rounded (below
// 2^-62, with the 3 2^-80: 1.007); e^r - 1 by its Taylor polynomial to r^6/720, whose truncation is
// below 2^-71.9, its last sum rounded (2^-62), the product of q = r^2 and the rest (about r^2/2)
// within 4.1 roundings of its size 2^-18.04 (2^-69.0), in all 1.010; then b p + b.lo, b = 2^(i/128)
// in [1, 2): the product's and the sum's roundings and the b.lo p left out, each below b 2^-8.51
// 2^-53 (4.213); b.hi plus that is formed exactly. Relative to the result, at least 0.9973 b:
// 6.244 2^-62 < 2^-59.35.
//
// The double-double stage's relative error is below 2^-71.01: with r = rh + rl formed exactly, r^2 <
// 2^-17.04 is rounded, which moves r^2/2 by at most 2^-71.04 (or 2^-1075 where it underflows). The
// polynomial (truncation below 2^-83.4, the tail r^3 ~ 2^-28.1 evaluated to 2^-50.6 relative, i.e.
// 2^-78.7, its coefficients' rounding 2^-81.2), the sums after it (2^-81.1) and the table's product
// (2^-104) add below 2^-77.9 more: in all below 2^-71.04 + 2^-77 < 2^-71.01.
//
// Two builds of the fast path (synth/math/fused_path.h chooses): the generic one forms the exact
// products y ln x and 2^(i/128) e^r by Dekker's splitting and z from two products and a sum, the fused
// one with fused multiply-adds; both give them exactly (the squares z^2 and r^2 are rounded alike on
// both). In the polynomials and the quick stage's b p + b.lo the fused one also rounds each
// multiply-add once where the generic one rounds twice (multiplyAdd): the bounds count both roundings
// and the single one is within the bound of the sum, so they hold for both paths; their hi + lo may
// differ in the last bits, their results never. No factor comes near 2^996, where the splitting
// would overflow: |ln x| >= 2^-53 for x != 1, so |y ln x| < 710 keeps |y| below 2^63. Where y ln x is
// so small that the error of that product falls among the subnormals (|y ln x| < 2^-968), the two
// may differ in tl by 2^-1074 at most, far inside the bounds, and both round e^t to 1.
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

// ln x = hi + lo for a finite x > 0, with an absolute error below 2.07 z^2 2^-54 + |e| 2^-93 +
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
  double zh, zl;
  reducedArgument<Products>(red, entry.c, zh, zl);
  // log1p(z) = z - z^2/2 + z^3 (1/3 - z/4 + ... - z^5/8), the tail in double (Estrin's scheme).
  const double qh = zh * zh;  // rounded: its error is in the bound
  const double ql = 2.0 * zh * zl;
  const double thirdFourth = Products::multiplyAdd(-zh, 0x1p-2, 0x1.5555555555555p-2);           // 1/3 - z/4
  const double fifthSixth = Products::multiplyAdd(-zh, 0x1.5555555555555p-3, 0x1.999999999999ap-3);  // 1/5 - z/6
  const double seventhEighth = Products::multiplyAdd(-zh, 0x1p-3, 0x1.2492492492492p-3);          // 1/7 - z/8
  const double tailPoly =
      Products::multiplyAdd(qh * qh, seventhEighth, Products::multiplyAdd(qh, fifthSixth, thirdFourth));
  const double tail = zh * qh * tailPoly;
  // e ln 2 - ln c + z, then the rest; e * kLn2Hi is exact. Fast2Sum serves for both sums: |ln c| <=
  // 0.35 is below |e ln 2| unless e = 0, and |z| below |s1| unless s1 = 0 (for e = 0, |ln c| is over
  // 2.9 times the largest |z| (1 + |z|) of its entry, or c = 1).
  const double ed = static_cast<double>(e);
  double s1, t1, s2, t2;
  fastTwoSum(ed * kLn2Hi, entry.lnHi, s1, t1);
  fastTwoSum(s1, zh, s2, t2);
  const double small = ((t1 + t2) + (ed * kLn2Lo + entry.lnLo)) + (zl + tail);
  const double low = (small - 0.5 * ql) - 0.5 * qh;  // one rounding at the size of z^2/2
  fastTwoSum(s2, low, hi, lo);
  zSquared = qh;
}

// th + tl = k ln(2)/128 + t1 + u, for |th| < 709.7: t1 = th - k c1 is exact, as is k c1 (|k| <
// 2^17, c1 of 35 bits); u = tl - k c2 is rounded twice (see the header).
struct ExpReduction {
  long long k;
  double t1, u;
};

inline ExpReduction reduceForExp(double th, double tl) {
  const double k = nearestInteger(th * kInvLn2Over128);
  return {static_cast<long long>(k), th - k * kLn2Over128[0], tl - k * kLn2Over128[1]};
}

// e^(t1 + u) 2^((k mod 128)/128) = hi + lo, relative error below 2^-59.35: r rounded to one double
// and e^r - 1 in plain double (see the header). Most results round surely from this.
template <class Products>
[[gnu::always_inline]] inline void expQuick(const ExpReduction& red, double& hi, double& lo) {
  const double r = red.t1 + red.u;
  // e^r - 1 = r + r^2 (1/2 + r/6 + r^2 (1/24 + r/120 + r^2/720)) (Estrin's scheme).
  const double q = r * r;
  const double inner = Products::multiplyAdd(q, 0x1.6c16c16c16c17p-10,
                                             Products::multiplyAdd(r, 0x1.1111111111111p-7, 0x1.5555555555555p-5));
  const double outer = Products::multiplyAdd(q, inner, Products::multiplyAdd(r, 0x1.5555555555555p-3, 0.5));
  const double p = Products::multiplyAdd(q, outer, r);
  const DoublePair b = kExp2Table[red.k & 127];
  fastTwoSum(b.hi, Products::multiplyAdd(b.hi, p, b.lo), hi, lo);  // b.hi >= 1 > |b.hi p + b.lo|
}

// The same, relative error below 2^-71.01 (see the header), where expQuick's result does not round
// surely.
template <class Products>
[[gnu::always_inline]] inline void expOf(const ExpReduction& red, double& hi, double& lo) {
  double rh, rl;
  twoSum(red.t1, red.u, rh, rl);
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
  const DoublePair b = kExp2Table[red.k & 127];
  double ph, pl;
  Products::twoProd(b.hi, eh, ph, pl);
  pl += b.hi * el + b.lo * eh;
  fastTwoSum(ph, pl, hi, lo);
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
  const ExpReduction red = reduceForExp(th, tl);
  // Relative error: that of t (absolute), below |y| 2.07 z^2 2^-54 + 2^-81.98, plus that of the
  // exponential (see the header); doubled for roundedIfSure.
  const double logPart = absOf(y) * (zSquared * 0x1.0cp-52);
  double hi, lo, result;
  expQuick<Products>(red, hi, lo);
  if (!roundedIfSure(hi, lo, (logPart + 0x1.a0p-59) * hi, result)) {
    expOf<Products>(red, hi, lo);
    if (!roundedIfSure(hi, lo, (logPart + 0x1p-70) * hi, result)) return accuratePow(x, y);
  }
  return result * fromBits(static_cast<std::uint64_t>((red.k >> 7) + 1023) << 52);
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
