// sin and pow rounded to float exactly as float(crSin(x)) and float(crPow(x, y)), without forming the
// correctly rounded double where that rounding cannot matter.
//
// Each fast path computes v, an approximation of the function's value f with |v - f| <= 12 u |f|
// (u = 2^-53), in plain double arithmetic: no fused multiply-add, so both math paths compute the same
// v. The correctly rounded double D of f has |D - f| <= u |f| (f is far from the subnormals and from
// overflow here), so |D - v| <= 13 u |f| <= 13 u |v| / (1 - 12 u) < 2^-49 |v| <= B = 2^-46 |v|, and
// B is exact (a product by a power of two, far from the subnormals). Rounding to nearest is monotone:
// from v - B <= D <= v + B follows RN(v - B) <= D <= RN(v + B) (D is a double), and then the same for
// their roundings to float. When the two ends round to the same float, so does D. Otherwise f lies
// within about 2^-46 |f| of a float rounding boundary, and the correctly rounded function decides.
//
// sin, fast for 2^-26 <= |x| < 2^20: x = k pi/256 + r (the reduction of crSin, exact but for the
// error of k c3, below |k| 2^-111 <= 2^-84; |r| <= pi/512 (1 + 2^-25) < 2^-7.35), a = k pi/256 and
//   sin x = sin a cos r + cos a sin r,
// with S = RN(sin a) and C = RN(cos a) the high parts of the table of sin(j pi/256) (j = k mod 512;
// exactly 0 or +-1 where sin a or cos a is). r is taken as rh alone: |rl| <= u |rh|, so rh is within
// u |r| + 2^-84 of the exact r.
// Both polynomials and those of pow below are evaluated by Estrin's scheme, in the order written.
// - cr = 1 + (-r^2/2 + r^4 (1/24 - r^2/720)): the omitted r^8/8! is below 2^-74; the correction,
//   below 2^-15.7, carries a few roundings of it (2^-66) and its sum one of u; rh's error moves cos r
//   by |r| (u |r| + 2^-84) < 2^-67: |cr - cos r| < 1.01 u.
// - sr = r + r^3 (-1/6 + r^2/120): the omitted r^7/7! is below 2^-56.4 |r|, the roundings of the
//   correction (below 2^-17 |r|) 2^-68 |r|, the sum's u |sr|, rh's error u |r| + 2^-84: |sr - sin r|
//   < 2.11 u |sin r| + 2^-84.
// - v = RN(RN(S cr) + RN(C sr)). With sin a != 0: S cr is within (u + 1.01 u + u (1 + u)) |sin a|
//   of sin a cos r, C sr within (u + 2.11 u + u) |sin r| + 2^-84 of cos a sin r, and the sum rounds by
//   u |v|. There |sin a| >= sin(pi/256), so |sin r| < 0.5001 |sin a|, and |sin x| >= |sin a|
//   (1/2 - 2^-26) (sin is concave on [0, pi], and |r| is at most about half the distance from a to
//   the nearest multiple of pi), so |sin x| > 2^-8.4 and the total is below (2 (3.03 + 2.07) +
//   1.01) u |sin x| + 2^-84 < 11.3 u |sin x|. With sin a = 0, S = 0 and C = +-1 exactly, so v = +-sr
//   exactly, within 2.11 u |sin x| + 2^-84; for k = 0 the reduction is exact (no 2^-84), for k != 0
//   the fast path requires |rh| >= 2^-30, and then |sin x| > 2^-30.1 and 2^-84 < 2^-53.9 |sin x|:
//   below 3.2 u |sin x|.
// Below 2^-26, crSin(x) is x (and keeps the sign of zero); elsewhere (also NaN and infinities) the
// function calls crSin.
//
// pow, fast for finite normal x > 0 and |y| <= 4 with at most 42 significant bits in y (every float
// has 24), with the result's binary exponent within about 960 of 0: x = 2^e m, m within 2^-8 of
// 1/c for the table entry c of 12 bits (the reduction of crPow, |e| <= 1024, |ln m| < 0.35), so
//   x^y = 2^n e^w,   P = y e (exact: at most 42 + 11 bits), n = nearest integer to P,
//   w = ((P - n) ln 2 + y (-ln c)) + y log1p(z),   z = m c - 1,
// and P - n is exact (|P| < 2^51; a multiple of ulp(P) below 1/2, or by Sterbenz's lemma).
// - z = RN(RN(c mh - 1) + c ml) with m = mh + ml split at 26 bits: both products and the difference
//   are exact (12-bit c, c m within 2^-7 of 1), so z is within u |z| of m c - 1 and |z| < 2^-8.
// - log1p(z) = z + z^2 ((-1/2 + z/3) + z^2 ((-1/4 + z/5) - z^2/6)): the omitted z^7/7 is below
//   2^-58.8; the correction (below 2^-17) rounds by 2^-67 and the sum by 2^-61; z's error adds
//   2^-61. -ln c is taken as its table high part (within 2^-55): each is within 0.3 u of the truth.
// - w rounds (P - n) times RN(ln 2) twice (0.25 u each), y (-ln c) once (u, below 1.4), the first
//   sum once (u, below 1.75) and the second once (u), on top of y's times the two errors (1.2 u
//   each, |y| <= 4): w is within 6 u, and |w| < 1.76.
// - e^w = 2^(N/128) e^s, N the nearest integer to w 128/ln 2 (|N| < 2^9), s = (w - N c1) - N c2
//   with c1 + c2 the table's ln(2)/128 in parts of 35 and 53 bits (within 2^-96 of it): N c1 is
//   exact, N c2 (below 2^-34) rounds by 2^-87, the two differences round by 2^-61.4 at most and N
//   times the parts' error is below 2^-87, so s is within 2^-60 of w - N ln(2)/128, and |s| < 2^-8.4.
// - e^s = 1 + (s + s^2 ((1/2 + s/6) + s^2 (1/24 + s/120))): the omitted s^6/6! is below 2^-59.9, the
//   correction's roundings below 2^-68 and the sum's u (1 + 2^-8): within 1.01 u of e^s, and the
//   error of s adds 6.01 u. 2^(N/128) comes from the table (its high part, within u), the product
//   rounds by u and the power of two 2^(n + (N >> 7)) scales exactly.
// In all the relative error is below (6.01 + 1.01 + 1 + 1) u and second-order terms: 12 u. x = 0 and
// every other argument outside the fast path go to crPow, whose special cases then hold.
#include <bit>
#include <cstdint>

#include "synth/math/cr_math.h"
#include "synth/math/double_double.h"
#include "synth/math/log_reduction.h"
#include "synth/math/reduction.h"
#include "synth/math/single_rounding.h"
#include "synth/math/tables.h"

namespace corvane {

namespace {

using namespace crmath;

constexpr double kTiny = 0x1p-26;          // below: crSin(x) is x
constexpr double kSinFastLimit = 0x1p20;   // crSin's reduction by pi/256 holds below
constexpr double kSmallReduced = 0x1p-30;  // |r| below this with sin a = 0 and k != 0: crSin decides
constexpr double kEnclosure = 0x1p-46;     // B / |v|
constexpr double kPowLargestExponent = 4.0;
constexpr double kPowLargestScale = 960.0;  // |n| above this: crPow decides
constexpr double kLn2 = 0x1.62e42fefa39efp-1;

// float(D) in `out`, for the correctly rounded double D of a value approximated by v as above, when
// that rounding is certain.
bool singleIfSure(double v, float& out) {
  const double bound = absOf(v) * kEnclosure;
  const float low = static_cast<float>(v - bound);
  out = low;
  return low == static_cast<float>(v + bound);
}

// v for 2^-26 <= |x| < 2^20; false where the bound above does not hold (|r| too small).
bool sinApproximation(double x, double& v) {
  const Reduction red = reduceBy(x, kPiOver256, kInvPiOver256);
  const unsigned j = static_cast<unsigned>(red.k & 511);
  const double r = red.rh;
  if ((j & 255) == 0 && red.k != 0 && absOf(r) < kSmallReduced) return false;
  const double r2 = r * r;
  // Estrin's scheme: the powers of r are formed beside the coefficients' sums, for a shorter chain.
  const double cosR = 1.0 + (r2 * -0.5 + (r2 * r2) * (0x1.5555555555555p-5 - r2 * 0x1.6c16c16c16c17p-10));
  const double sinR = r + (r * r2) * (-0x1.5555555555555p-3 + r2 * 0x1.1111111111111p-7);
  v = kSinTable[j].hi * cosR + kSinTable[(j + 128) & 511].hi * sinR;
  return true;
}

// Whether x is a finite normal double above 0 and y within the fast path's exponents.
bool powFastArguments(double x, double y) {
  constexpr std::uint64_t kSmallestNormal = 0x0010000000000000ull;
  constexpr std::uint64_t kLargest = 0x7fefffffffffffffull;
  return bitsOf(x) - kSmallestNormal <= kLargest - kSmallestNormal && (bitsOf(y) & 0x7ff) == 0 &&
         absOf(y) <= kPowLargestExponent;
}

// v for arguments with powFastArguments; false where the result's scale is out of the fast path.
bool powApproximation(double x, double y, double& v) {
  const std::uint64_t bits = bitsOf(x);
  const LogReduction red = reduceForLog(bits, static_cast<int>(bits >> 52) - 1023);
  const LogEntry& entry = *red.entry;
  const double z = (entry.c * red.mh - 1.0) + entry.c * red.ml;
  const double z2 = z * z;
  const double logOnePlusZ =
      z + z2 * ((-0.5 + z * 0x1.5555555555555p-2) +
                z2 * ((-0.25 + z * 0x1.999999999999ap-3) - z2 * 0x1.5555555555555p-3));
  const double p = y * static_cast<double>(red.e);
  const double n = nearestInteger(p);
  if (!(absOf(n) <= kPowLargestScale)) return false;
  const double w = ((p - n) * kLn2 + y * entry.lnHi) + y * logOnePlusZ;
  const double bigN = nearestInteger(w * kInvLn2Over128);
  const double s = (w - bigN * kLn2Over128[0]) - bigN * kLn2Over128[1];
  const double s2 = s * s;
  const double expS =
      1.0 + (s + s2 * ((0.5 + s * 0x1.5555555555555p-3) + s2 * (0x1.5555555555555p-5 + s * 0x1.1111111111111p-7)));
  const auto tableStep = static_cast<long long>(bigN);
  const long long scale = static_cast<long long>(n) + (tableStep >> 7);
  v = (kExp2Table[tableStep & 127].hi * expS) * fromBits(static_cast<std::uint64_t>(scale + 1023) << 52);
  return true;
}

}  // namespace

namespace crmath {

bool sinToSingleFast(double x, float& out) {
  const double ax = absOf(x);
  if (ax < kTiny) {
    out = static_cast<float>(x);
    return true;
  }
  double v;
  return ax < kSinFastLimit && sinApproximation(x, v) && singleIfSure(v, out);
}

bool powToSingleFast(double x, double y, float& out) {
  double v;
  return powFastArguments(x, y) && powApproximation(x, y, v) && singleIfSure(v, out);
}

}  // namespace crmath

float crSinToSingle(double x) {
  float result;
  return sinToSingleFast(x, result) ? result : static_cast<float>(crSin(x));
}

float crPowToSingle(double x, double y) {
  float result;
  return powToSingleFast(x, y, result) ? result : static_cast<float>(crPow(x, y));
}

}  // namespace corvane
