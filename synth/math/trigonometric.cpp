// Correctly rounded sin and cos (tan has its own fast path, in tangent.cpp).
//
// Fast path, for 2^-26 <= |x| < 2^20: x = k pi/256 + r with |r| <= pi/512 (Cody-Waite, pi/256 in
// three parts), then sin x = sin a cos r + cos a sin r, a = k pi/256, from a table of the sine of j pi/256
// as double-doubles and short Taylor polynomials of r. The relative error is below 2^-66.2: the
// product and sum of size |sin a| 2^-15.7 round by 2^-68.7 |sin a| each and |sin x| >= |sin a|/2;
// where sin a = 0 the terms scale with r, whose own error (2^-86 absolutely) stays below 2^-68 of
// it for |r| >= 2^-18 (smaller r with k != 0 take the accurate path). roundsToHigh with factor
// 1 + 2^-12 (synth/math/double_double.h) decides the rounding for that bound.
// Otherwise, and when that test fails, the accurate path decides.
//
// Two builds of the fast path (synth/math/fused_path.h chooses): the generic one forms the exact
// products r^2 = qh + ql and rh times the cosine of a by Dekker's splitting, the fused one with one
// fused multiply-add each; both give them exactly. The fused one also rounds once, where the generic
// one rounds twice, the multiply-adds of the polynomials and of the sums in sinOfSum (multiplyAdd).
// The bound above counts both roundings and the single one is within the bound of the sum, so it
// holds for both paths: their hi + lo may differ in the last bits, their results never. No factor
// comes near 2^996, where the splitting would overflow, and no product near the subnormals.
#include "synth/math/accurate.h"
#include "synth/math/cr_math.h"
#include "synth/math/double_double.h"
#include "synth/math/reduction.h"
#include "synth/math/tables.h"

namespace corvane {

namespace {

using namespace crmath;

constexpr double kTiny = 0x1p-26;  // below: sin x rounds to x (x^2/6 < 2^-54), cos x below kTiny/2 to 1
constexpr double kFastLimit = 0x1p20;    // k < 2^27, so k times a 26-bit part of pi/256 is exact
constexpr double kSmallReduced = 0x1p-18;  // |r| below this with sin a = 0 and k != 0: accurate path
constexpr double kRoundingFactor = 0x1.001p0;  // 1 + 2^-12, for a relative error below 2^-66.2

// x = k pi/256 + r. With k < 2^27 and the first two parts of pi/256 of 26 bits, k c1 and k c2 are
// exact, and so are x - k c1 and then - k c2 (Cody-Waite): the differences are multiples of
// min(ulp(x), 2^-58) below 2^-6.
[[gnu::always_inline]] inline Reduction reduce(double x) { return reduceBy(x, kPiOver256, kInvPiOver256); }

unsigned tableIndex(const Reduction& red) { return static_cast<unsigned>(red.k & 511); }  // k mod 512

// The parts of sin r and cos r shared by every table entry: r^2 = qh + ql exactly (from rh),
// sin r = r - g and cos r = 1 - qh/2 - hl.
struct Powers {
  double rh, rl, qh, ql, g, hl;
};

template <class Products>
[[gnu::always_inline]] inline Powers powersOf(double rh, double rl) {
  Powers p;
  p.rh = rh;
  p.rl = rl;
  Products::twoProd(rh, rh, p.qh, p.ql);
  const double r2 = p.qh;
  // Taylor coefficients 1/3!, 1/5!, 1/7! and 1/4!, 1/6!, rounded to double.
  p.g = rh * r2 *
        Products::multiplyAdd(-r2, Products::multiplyAdd(-r2, 0x1.a01a01a01a01ap-13, 0x1.1111111111111p-7),
                              0x1.5555555555555p-3);
  p.hl = Products::multiplyAdd(-(r2 * r2), Products::multiplyAdd(-r2, 0x1.6c16c16c16c17p-10, 0x1.5555555555555p-5),
                               Products::multiplyAdd(rh, rl, 0.5 * p.ql));
  return p;
}

// s cos r + c sin r as hi + lo, for s and c the sine and cosine of a table angle (c may be negated).
// The only rounding of size 2^-68.7 |s| is that of s qh/2 and of the sum it ends; the rest is far
// smaller, and the result is at least |s|/2. s.hi is 0 or at least sin(pi/256) > |c rh|, so Fast2Sum
// adds them exactly.
template <class Products>
[[gnu::always_inline]] inline void sinOfSum(const DoublePair& s, const DoublePair& c, const Powers& p, double& hi,
                                            double& lo) {
  double ph, pl, s1, e1;
  Products::twoProd(c.hi, p.rh, ph, pl);
  fastTwoSum(s.hi, ph, s1, e1);
  const double halfQ = 0.5 * p.qh;
  const double small =
      ((e1 + pl) + (s.lo + Products::multiplyAdd(c.hi, p.rl, c.lo * p.rh))) -
      Products::multiplyAdd(c.hi, p.g, Products::multiplyAdd(s.hi, p.hl, s.lo * halfQ));
  fastTwoSum(s1, Products::multiplyAdd(-s.hi, halfQ, small), hi, lo);
}

DoublePair sinEntry(unsigned j) { return kSinTable[j & 511]; }
DoublePair negated(DoublePair v) { return {-v.hi, -v.lo}; }

bool isHuge(double ax) { return !(ax < kFastLimit); }  // also NaN

template <class Products>
[[gnu::always_inline]] inline double sinFast(double x) {
  const double ax = absOf(x);
  if (ax < kTiny) return x;
  if (isHuge(ax)) return ax == ax && ax - ax == 0.0 ? accurateSin(x) : x - x;
  const Reduction red = reduce(x);
  const unsigned j = tableIndex(red);
  if ((j & 255) == 0 && red.k != 0 && absOf(red.rh) < kSmallReduced) return accurateSin(x);
  double hi, lo;
  sinOfSum<Products>(sinEntry(j), sinEntry(j + 128), powersOf<Products>(red.rh, red.rl), hi, lo);
  if (roundsToHigh(hi, lo, kRoundingFactor)) return hi;
  return accurateSin(x);
}

template <class Products>
[[gnu::always_inline]] inline double cosFast(double x) {
  const double ax = absOf(x);
  if (ax < kTiny * 0.5) return 1.0;
  if (isHuge(ax)) return ax == ax && ax - ax == 0.0 ? accurateCos(x) : x - x;
  const Reduction red = reduce(x);
  const unsigned j = tableIndex(red);
  if (((j + 128) & 255) == 0 && absOf(red.rh) < kSmallReduced) return accurateCos(x);
  double hi, lo;
  // The cosine of a + r is cos a cos r - sin a sin r.
  sinOfSum<Products>(sinEntry(j + 128), negated(sinEntry(j)), powersOf<Products>(red.rh, red.rl), hi, lo);
  if (roundsToHigh(hi, lo, kRoundingFactor)) return hi;
  return accurateCos(x);
}

}  // namespace

namespace crmath {

double sinGeneric(double x) { return sinFast<GenericProducts>(x); }
double cosGeneric(double x) { return cosFast<GenericProducts>(x); }
CORVANE_FUSED_TARGET double sinFused(double x) { return sinFast<FusedProducts>(x); }
CORVANE_FUSED_TARGET double cosFused(double x) { return cosFast<FusedProducts>(x); }

}  // namespace crmath

}  // namespace corvane
