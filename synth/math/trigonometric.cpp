// Correctly rounded sin, cos and tan.
//
// Fast path, for 2^-26 <= |x| < 2^20: x = k pi/256 + r with |r| <= pi/512 (Cody-Waite, pi/256 in
// three parts), then sin x = sin a cos r + cos a sin r, a = k pi/256, from a table of the sine of j pi/256
// as double-doubles and short Taylor polynomials of r. The absolute error is below 2^-75.4, and
// |sin x| >= 2^-7.4 unless sin a = 0, where the error stays below 2^-66.7 of |r| (hence the
// fallback below for tiny r); a relative bound of 2^-65 (2^-64 for tan) decides the rounding.
// Otherwise, and when that bound could change the rounding, the accurate path decides.
#include "synth/math/accurate.h"
#include "synth/math/cr_math.h"
#include "synth/math/double_double.h"
#include "synth/math/tables.h"

namespace corvane {

namespace {

using namespace crmath;

constexpr double kTiny = 0x1p-26;  // below: sin x rounds to x (x^2/6 < 2^-54), tan x below kTiny/2, cos x to 1
constexpr double kFastLimit = 0x1p20;    // k < 2^27, so k times a 26-bit part of pi/256 is exact
constexpr double kSmallReduced = 0x1p-18;  // |r| below this with sin a = 0 and k != 0: accurate path

struct Reduction {
  unsigned j;     // k mod 512
  bool kNonZero;
  double rh, rl;  // r = rh + rl, within 2^-86.9 absolutely
};

Reduction reduce(double x) {
  Reduction out;
  const double k = nearestInteger(x * kInvPiOver256);
  // x - k c1 is exact (Sterbenz, or k = 0), as are the products k c1 and k c2.
  const double t1 = x - k * kPiOver256[0];
  double t2h, t2l, ph, pl, sh, se;
  twoSum(t1, -(k * kPiOver256[1]), t2h, t2l);
  twoProd(k, kPiOver256[2], ph, pl);
  twoSum(t2h, -ph, sh, se);
  const double low = (se + t2l) - pl;
  twoSum(sh, low, out.rh, out.rl);
  out.j = static_cast<unsigned>(static_cast<long long>(k) & 511);
  out.kNonZero = k != 0.0;
  return out;
}

// The sine of j pi/256 + r as hi + lo.
void sinOfSum(unsigned j, double rh, double rl, double& hi, double& lo) {
  const DoublePair s = kSinTable[j & 511];
  const DoublePair c = kSinTable[(j + 128) & 511];
  const double r2 = rh * rh;
  // sin r = r - g, cos r = 1 - h.
  const double g = rh * r2 * (0x1.5555555555555p-3 - r2 * (0x1.1111111111111p-7 - r2 * 0x1.a01a01a01a01ap-13));
  double qh, ql;
  twoProd(rh, rh, qh, ql);
  ql += 2.0 * rh * rl;
  const double hTail = r2 * r2 * (0x1.5555555555555p-5 - r2 * (0x1.6c16c16c16c17p-10 - r2 * 0x1.a01a01a01a01ap-16));
  const double hh = 0.5 * qh;
  const double hl = 0.5 * ql - hTail;
  double crh, crl, shh, shl;
  twoProd(c.hi, rh, crh, crl);
  crl += c.hi * rl + c.lo * rh;
  twoProd(s.hi, hh, shh, shl);
  shl += s.hi * hl + s.lo * hh;
  double s1, e1, s2, e2;
  twoSum(s.hi, crh, s1, e1);
  twoSum(s1, -shh, s2, e2);
  const double low = ((e1 + e2) + (s.lo + crl)) - (shl + c.hi * g);
  fastTwoSum(s2, low, hi, lo);
}

bool isHuge(double ax) { return !(ax < kFastLimit); }  // also NaN

}  // namespace

double crSin(double x) {
  const double ax = absOf(x);
  if (ax < kTiny) return x;
  if (isHuge(ax)) return ax == ax && ax - ax == 0.0 ? accurateSin(x) : x - x;
  const Reduction red = reduce(x);
  if ((red.j & 255) == 0 && red.kNonZero && absOf(red.rh) < kSmallReduced) return accurateSin(x);
  double hi, lo, result;
  sinOfSum(red.j, red.rh, red.rl, hi, lo);
  if (roundedIfSure(hi, lo, absOf(hi) * 0x1p-65, result)) return result;
  return accurateSin(x);
}

double crCos(double x) {
  const double ax = absOf(x);
  if (ax < kTiny * 0.5) return 1.0;
  if (isHuge(ax)) return ax == ax && ax - ax == 0.0 ? accurateCos(x) : x - x;
  const Reduction red = reduce(x);
  const unsigned j = red.j + 128;
  if ((j & 255) == 0 && absOf(red.rh) < kSmallReduced) return accurateCos(x);
  double hi, lo, result;
  sinOfSum(j, red.rh, red.rl, hi, lo);
  if (roundedIfSure(hi, lo, absOf(hi) * 0x1p-65, result)) return result;
  return accurateCos(x);
}

double crTan(double x) {
  const double ax = absOf(x);
  if (ax < kTiny * 0.5) return x;
  if (isHuge(ax)) return ax == ax && ax - ax == 0.0 ? accurateTan(x) : x - x;
  const Reduction red = reduce(x);
  if ((red.j & 127) == 0 && red.kNonZero && absOf(red.rh) < kSmallReduced) return accurateTan(x);
  double sh, sl, ch, cl;
  sinOfSum(red.j, red.rh, red.rl, sh, sl);
  sinOfSum(red.j + 128, red.rh, red.rl, ch, cl);
  // (sh + sl) / (ch + cl) as th + tl.
  const double th = sh / ch;
  double p, pe;
  twoProd(th, ch, p, pe);
  const double tl = (((sh - p) - pe) + sl - th * cl) / ch;
  double hi, lo, result;
  fastTwoSum(th, tl, hi, lo);
  if (roundedIfSure(hi, lo, absOf(hi) * 0x1p-64, result)) return result;
  return accurateTan(x);
}

}  // namespace corvane
