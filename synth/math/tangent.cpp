// Correctly rounded tan.
//
// Fast path, for 2^-27 <= |x| < 2^18: x = k pi/1024 + r (Cody-Waite, pi/1024 in parts c1, c2, c3 of
// 26, 26 and 53 bits, c1 a multiple of 2^-34 and c2 of 2^-58, |c3| < 2^-62.9; |k| < 2^27, so k c1
// and k c2 are exact; x - k c1 is a multiple of min(ulp(x), 2^-34) below 2^53 of them, and then
// - k c2 a multiple of 2^-62 below 2^-9.3 for k != 0: both exact), |r| <= pi/2048 (1 + 2^-25) <
// 2^-9.34, r = rh + rl with |rl| <= 2^-53 |rh| and an error below |k| 2^-114 (that of k c3).
// With m = (k + 256) mod 1024, j = m mod 512, a = (j - 256) pi/1024 and T = tan a (from a table of
// double-doubles, within 2^-106 |T|), x is a + r or a + r + pi/2 plus a multiple of pi, so
//   tan x = A / B, or -B / A for m >= 512,   where A = T + t, B = 1 - T t, t = tan r.
//
// The relative error of hi + lo is below 2^-70.1:
// - t = rh + tl, tl = rl + q (rh P(q) + rl), q = rh^2, P = 1/3 + 2/15 q + 17/315 q^2 (coefficients
//   rounded to double). With |q| <= 2^-18.68 the correction is below 2^-20.26 |r|; its five roundings
//   and the rounding of 1/3 make at most 5.5 ulps of it (2^-70.82 |r|), the sum with rl 2^-73.26 |r|
//   and the omitted terms (62/2835 r^9, rl r^4, rl^2) 2^-80.2 |r|: t is within 2^-70.5 |t|.
// - |T| is 0 or at least tan(pi/1024) > 2|t|, so |A| >= |t| and |A| >= |T|/2. A is (T.hi + rh, exact
//   as |T.hi| >= |rh| or T.hi = 0) plus (T.lo + tl) plus the exact error of that sum: it carries t's
//   error (at most 2^-70.5 |A|), two roundings of terms below 2^-20.2 |A| (2^-72.2 |A|) and the
//   table's (2^-105 |A|), in all below 2^-70.14 |A|.
// - B = 1 - T rh (exactly: T.hi rh by an exact product, then 1 - p exactly as |p| < 1) minus
//   (T.hi tl + T.lo rh); |B| > 1 - 2^-9.3. t's error times |T| <= 1 and |t| < 2^-9.34 and five
//   roundings of terms below 2^-29.6 make below 2^-78.9 |B|.
// - Both are renormalised (exactly) and divided with one division: the first quotient comes from
//   the reciprocal and the second from the exact remainder, to within 2^-100 of the quotient.
// - The error of r moves tan x by |dr| / |sin x cos x|. For j != 256, |sin 2x| > sin(pi/1024)
//   (1 - 2^-24), so that is below 2^9.36 |k| 2^-114 < 2^-77.6 relative. For j = 256 (T = 0) and
//   k != 0 it is about |k| 2^-114 / |r|: the accurate path takes |r| < |k| 2^-36; beyond, 2^-77.9.
// In all, with the products of the relative errors, below 2^-70.1, so roundsToHigh with factor
// 1 + 2^-15 decides the rounding (synth/math/double_double.h). Otherwise, and when that test fails,
// the accurate path decides.
//
// Short path, for 2^-27 <= |x| < 2^-7 (the noise filters' corners all lie there): tan x = x + tl,
// tl = (x q) P(q), q = x^2, P = 1/3 + 2/15 q + 17/315 q^2 + 62/2835 q^3 (coefficients rounded to
// double, Horner's scheme), with no reduction, table or division. The omitted terms of tan x - x are
// below 2^-76.8 |x| (q < 2^-14, 1382/155925 q^5 |x|). P's value is within 1/3 + 2^-16.9 and its error
// below 2^-54.26: 1/3 rounded (2^-55.58), the last sum's rounding (2^-55), the earlier roundings and
// q's (each below 2^-69). With q, x q and the final product rounding once each, tl is within 4.3 u
// (u = 2^-53) of its value, that is 2^-66.47 |x|, and hi + lo = x + tl is within 2^-66.46 |tan x|.
// roundsToHigh with factor 1 + 2^-11 then leaves a margin of 2^-65 |hi| (2^-11 of the quarter ulp
// below a power of two), so it decides correctly whenever it succeeds; otherwise (about once in a
// thousand) the fast path below decides.
//
// Two builds of the fast path (synth/math/fused_path.h chooses): the generic one forms the exact
// products T.hi rh and the quotient's remainder by Dekker's splitting, the fused one with one fused
// multiply-add each; both give them exactly. The fused one also rounds once, where the generic one
// rounds twice, the multiply-adds of the polynomial, of T.hi tl + T.lo rh and of the remainder's
// nl - qh dl (multiplyAdd). Every bound above counts both roundings, and the single one is within
// the bound of the sum, so the bound holds for both paths: their hi + lo may differ in the last
// bits, their results never. No factor comes near 2^996, where the splitting would overflow (the
// quotient is below 2^28), and no product near the subnormals.
#include "synth/math/accurate.h"
#include "synth/math/cr_math.h"
#include "synth/math/double_double.h"
#include "synth/math/reduction.h"
#include "synth/math/tables.h"

namespace corvane {

namespace {

using namespace crmath;

constexpr double kTiny = 0x1p-27;      // below: tan x rounds to x (x^2/3 < 2^-54)
constexpr double kFastLimit = 0x1p18;  // |k| < 2^27, so k times a 26-bit part of pi/1024 is exact
constexpr double kRoundingFactor = 0x1.0002p0;  // 1 + 2^-15, for a relative error below 2^-70.1
constexpr double kShortLimit = 0x1p-7;              // below: the short path, with no reduction
constexpr double kShortRoundingFactor = 0x1.002p0;  // 1 + 2^-11, for a relative error below 2^-66.46

double tanOutsideFastRange(double x) {
  const double ax = absOf(x);
  if (ax < kTiny) return x;
  return ax - ax == 0.0 ? accurateTan(x) : x - x;  // x - x: NaN for infinities and NaN
}

// tan r - rh = tl, to 2^-70.5 |r|, for |r| <= 2^-9.34 (Taylor coefficients 1/3, 2/15, 17/315).
template <class Products>
[[gnu::always_inline]] inline double tangentLow(double rh, double rl) {
  const double q = rh * rh;
  const double p = Products::multiplyAdd(
      q, Products::multiplyAdd(q, 0x1.ba1ba1ba1ba1cp-5, 0x1.1111111111111p-3), 0x1.5555555555555p-2);
  return Products::multiplyAdd(q, Products::multiplyAdd(rh, p, rl), rl);
}

// (nh + nl) / (dh + dl) = hi + lo, both normalised, with one division: the first quotient need not
// be rounded correctly, as the second part comes from the exact remainder nh - qh dh.
template <class Products>
[[gnu::always_inline]] inline void divide(double nh, double nl, double dh, double dl, double& hi, double& lo) {
  const double inverse = 1.0 / dh;
  const double qh = nh * inverse;
  double p, pe;
  Products::twoProd(qh, dh, p, pe);
  const double ql = (((nh - p) - pe) + Products::multiplyAdd(-qh, dl, nl)) * inverse;
  fastTwoSum(qh, ql, hi, lo);
}

// tan x in hi for 2^-27 <= |x| < 2^-7, when the short path's rounding test decides it.
template <class Products>
[[gnu::always_inline]] inline bool shortTan(double x, double& hi) {
  const double q = x * x;
  const double p = Products::multiplyAdd(
      q, Products::multiplyAdd(q, Products::multiplyAdd(q, 0x1.664f4882c10fap-6, 0x1.ba1ba1ba1ba1cp-5),
                               0x1.1111111111111p-3),
      0x1.5555555555555p-2);
  double lo;
  fastTwoSum(x, (x * q) * p, hi, lo);
  return roundsToHigh(hi, lo, kShortRoundingFactor);
}

template <class Products>
[[gnu::always_inline]] inline double tanFast(double x) {
  const double ax = absOf(x);
  if (!(ax < kFastLimit) || ax < kTiny) return tanOutsideFastRange(x);
  if (ax < kShortLimit) {
    double hi;
    if (shortTan<Products>(x, hi)) return hi;
  }
  const Reduction red = reduceBy(x, kPiOver1024, kInvPiOver1024);
  const auto m = static_cast<unsigned>(red.k + 256) & 1023;
  const unsigned j = m & 511;
  if (j == 256) [[unlikely]] {  // T = 0: near a multiple of pi/2
    if (red.k != 0 && absOf(red.rh) < absOf(static_cast<double>(red.k)) * 0x1p-36) return accurateTan(x);
  }
  const DoublePair t = kTanTable[j];
  const double rh = red.rh;
  const double tl = tangentLow<Products>(rh, red.rl);
  // A = T + t and B = 1 - T t, each as a normalised pair.
  double ah, ae, ph, pe, bh, be, a1, a2, b1, b2;
  fastTwoSum(t.hi, rh, ah, ae);
  fastTwoSum(ah, ae + (t.lo + tl), a1, a2);
  Products::twoProd(t.hi, rh, ph, pe);
  bh = 1.0 - ph;  // and be, its exact error (Fast2Sum of 1 and -ph)
  be = (1.0 - bh) - ph;
  fastTwoSum(bh, be - (pe + Products::multiplyAdd(t.hi, tl, t.lo * rh)), b1, b2);
  const bool turned = m >= 512;
  double hi, lo;
  if (turned) {
    divide<Products>(b1, b2, a1, a2, hi, lo);
  } else {
    divide<Products>(a1, a2, b1, b2, hi, lo);
  }
  if (!roundsToHigh(hi, lo, kRoundingFactor)) return accurateTan(x);
  return turned ? -hi : hi;
}

}  // namespace

namespace crmath {

double tanGeneric(double x) { return tanFast<GenericProducts>(x); }
CORVANE_FUSED_TARGET double tanFused(double x) { return tanFast<FusedProducts>(x); }

}  // namespace crmath

}  // namespace corvane
