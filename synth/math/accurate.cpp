#include "synth/math/accurate.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "synth/math/double_double.h"
#include "synth/math/multiprecision.h"
#include "synth/math/tables.h"

namespace corvane::crmath {

namespace {

// Precisions tried in turn, in 64-bit words. Each evaluation is good to well within
// 2^-(64 limbs - kErrorBits) of its value (the operations count a few hundred ulps at most).
constexpr int kPrecisions[] = {2, 4, 8, 17};
constexpr int kErrorBits = 24;

// Terms of a series are dropped once below this many bits under 1.
int negligible(int limbs) { return -64 * limbs + 8; }

Mp piOverTwo(int limbs) { return mpFromWords(kPiOverFourBits, kConstantWords, 1, false, limbs); }
Mp ln2(int limbs) { return mpFromWords(kLn2Bits, kConstantWords, 0, false, limbs); }

// ---- Trigonometric functions ----

struct Reduced {
  unsigned quadrant = 0;  // x = (quadrant + 4j) pi/2 + r
  Mp r;                   // |r| <= pi/4
};

// Bits [from, from + 64) of 2/pi's binary fraction, counting the first bit after the point as 1.
std::uint64_t twoOverPiWord(int from) {
  const int word = (from - 1) / 64;
  const int bit = (from - 1) % 64;
  const std::uint64_t hi = word < kTwoOverPiWords ? kTwoOverPiBits[word] : 0;
  const std::uint64_t lo = word + 1 < kTwoOverPiWords ? kTwoOverPiBits[word + 1] : 0;
  return bit == 0 ? hi : (hi << bit) | (lo >> (64 - bit));
}

// Reduces |x| > pi/4 exactly: x = m * 2^e (m < 2^53), x (2/pi) = sum of m b_i 2^(e-i) over the bits
// b_i of 2/pi. Bits with e - i >= 2 add multiples of 4 and are skipped; the next `words` words
// are multiplied by m. What is left out is below m 2^(e - i) < 2^(55 - 64 words) in units of
// pi/2, far below the remainder, which is never under 2^-62 for a double.
Reduced reduceLarge(double ax, int limbs) {
  const std::uint64_t bits = bitsOf(ax);
  const std::uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const int first = e - 1 > 1 ? e - 1 : 1;
  const int words = limbs + 4;
  // product = m * B, B the `words` words of 2/pi from bit `first`; product[0] is the top word.
  std::uint64_t product[kMaxLimbs + 6] = {};
  std::uint64_t carry = 0;
  for (int i = words - 1; i >= 0; --i) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide p = static_cast<Wide>(twoOverPiWord(first + 64 * i)) * m + carry;
    product[i + 1] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  product[0] = carry;
  // product * 2^-point is x (2/pi) modulo 4, where point counts the fraction bits.
  const int point = first + 64 * words - 1 - e;
  const int total = 64 * (words + 1);
  auto bitsAt = [&](int from) -> std::uint64_t {  // the 64 bits from bit `from` up (bit 0 the lowest)
    auto word = [&](int index) -> std::uint64_t {  // word `index` counted from the lowest
      return index >= 0 && index <= words ? product[words - index] : 0;
    };
    if (from <= -64 || from >= total) return 0;
    const int index = from >= 0 ? from / 64 : -1;
    const int bit = from - 64 * index;
    const std::uint64_t low = word(index) >> bit;
    return bit == 0 ? low : low | (word(index + 1) << (64 - bit));
  };
  Reduced out;
  out.quadrant = static_cast<unsigned>(bitsAt(point) & 3);
  std::uint64_t fraction[kMaxLimbs + 4] = {};
  const int fractionWords = limbs + 2;
  for (int i = 0; i < fractionWords; ++i) fraction[i] = bitsAt(point - 64 * (i + 1));
  bool negative = false;
  if (fraction[0] >> 63) {  // fraction >= 1/2: take the next quadrant and fraction - 1
    ++out.quadrant;
    negative = true;
    unsigned borrow = 1;
    for (int i = fractionWords - 1; i >= 0; --i) {
      const std::uint64_t v = ~fraction[i] + borrow;
      borrow = (borrow && v == 0) ? 1u : 0u;
      fraction[i] = v;
    }
  }
  out.quadrant &= 3;
  const Mp f = mpFromWords(fraction, fractionWords, 0, negative, limbs);
  out.r = mpMul(f, piOverTwo(limbs));
  return out;
}

Reduced reduce(double ax, int limbs) {
  if (ax < 0x1.921fb54442d18p-1) {  // below pi/4
    Reduced out;
    out.r = mpFromDouble(ax, limbs);
    return out;
  }
  return reduceLarge(ax, limbs);
}

// sin r = r sum (-t)^k / (2k+1)! and cos r = sum (-t)^k / (2k)!, t = r^2 <= (pi/4)^2.
Mp sinSeries(const Mp& r, const Mp& t) {
  const int limbs = r.limbs;
  Mp sum = mpPowerOfTwo(0, limbs);
  Mp term = sum;
  for (std::uint64_t k = 1;; ++k) {
    term = mpDivSmall(mpMul(term, t), (2 * k) * (2 * k + 1));
    sum = k % 2 == 1 ? mpSub(sum, term) : mpAdd(sum, term);
    if (term.isZero() || term.exponent < negligible(limbs)) break;
  }
  return mpMul(r, sum);
}

Mp cosSeries(const Mp& t) {
  const int limbs = t.limbs;
  Mp sum = mpPowerOfTwo(0, limbs);
  Mp term = sum;
  for (std::uint64_t k = 1;; ++k) {
    term = mpDivSmall(mpMul(term, t), (2 * k - 1) * (2 * k));
    sum = k % 2 == 1 ? mpSub(sum, term) : mpAdd(sum, term);
    if (term.isZero() || term.exponent < negligible(limbs)) break;
  }
  return sum;
}

// Both at once: the terms of sin r / r are those of cos r divided by 2k + 1.
void sinCosSeries(const Mp& r, const Mp& t, Mp& sinR, Mp& cosR) {
  const int limbs = r.limbs;
  Mp sinSum = mpPowerOfTwo(0, limbs);
  Mp cosSum = sinSum;
  Mp cosTerm = sinSum;
  for (std::uint64_t k = 1;; ++k) {
    cosTerm = mpDivSmall(mpMul(cosTerm, t), (2 * k - 1) * (2 * k));
    const Mp sinTerm = mpDivSmall(cosTerm, 2 * k + 1);
    sinSum = k % 2 == 1 ? mpSub(sinSum, sinTerm) : mpAdd(sinSum, sinTerm);
    cosSum = k % 2 == 1 ? mpSub(cosSum, cosTerm) : mpAdd(cosSum, cosTerm);
    if (cosTerm.isZero() || cosTerm.exponent < negligible(limbs)) break;
  }
  sinR = mpMul(r, sinSum);
  cosR = cosSum;
}

enum class Trig { Sin, Cos, Tan };

Mp trigValue(Trig which, double x, int limbs) {
  const bool negative = x < 0;
  const Reduced red = reduce(absOf(x), limbs);
  const Mp t = mpMul(red.r, red.r);
  // sin |x| = (sin r, cos r, -sin r, -cos r) and cos |x| = (cos r, -sin r, -cos r, sin r) by quadrant.
  const bool odd = (red.quadrant & 1) != 0;
  switch (which) {
    case Trig::Sin: {
      const Mp v = odd ? cosSeries(t) : sinSeries(red.r, t);
      return (red.quadrant >= 2) != negative ? mpNegate(v) : v;
    }
    case Trig::Cos: {
      const Mp v = odd ? sinSeries(red.r, t) : cosSeries(t);
      return red.quadrant == 1 || red.quadrant == 2 ? mpNegate(v) : v;
    }
    default: {  // tan |x| = sin r / cos r, or -cos r / sin r in odd quadrants
      Mp s, c;
      sinCosSeries(red.r, t, s, c);
      const Mp v = odd ? mpNegate(mpDiv(c, s)) : mpDiv(s, c);
      return negative ? mpNegate(v) : v;
    }
  }
}

double accurateTrig(Trig which, double x) {
  double result = 0, low = 0, high = 0;
  for (const int limbs : kPrecisions) {
    const Mp v = trigValue(which, x, limbs);
    if (mpRoundIfSure(v, 64 * limbs - kErrorBits, result, low, high)) return result;
  }
  return result;
}

// ---- Power ----

// ln x for a finite x > 0: x = 2^e m with m in [0.707, 1.415), ln x = e ln 2 + 2 atanh(s),
// s = (m - 1)/(m + 1), |s| < 0.172. m - 1 is exact, so ln x keeps its relative accuracy near 1;
// and with e != 0, |e ln 2| > 2 |ln m|, so the sum loses at most two bits.
Mp logOf(double x, int limbs) {
  std::uint64_t bits = bitsOf(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  if ((bits >> 52) == 0) {  // subnormal: normalise
    const int zeros = std::countl_zero(bits) - 11;
    bits <<= zeros;
    e = -1022 - zeros;
  }
  std::uint64_t mantissaBits = bits & 0xfffffffffffffull;
  if ((mantissaBits >> 44) >= static_cast<std::uint64_t>(kLogHalfFrom)) {  // m/2 from 1 + 106/256 on
    ++e;
    mantissaBits |= 0x3fe0000000000000ull;
  } else {
    mantissaBits |= 0x3ff0000000000000ull;
  }
  const Mp m = mpFromDouble(fromBits(mantissaBits), limbs);
  const Mp one = mpPowerOfTwo(0, limbs);
  const Mp s = mpDiv(mpSub(m, one), mpAdd(m, one));
  Mp sum = one;
  if (!s.isZero()) {
    const Mp s2 = mpMul(s, s);
    Mp power = one;
    for (std::uint64_t k = 1;; ++k) {
      power = mpMul(power, s2);
      const Mp term = mpDivSmall(power, 2 * k + 1);
      sum = mpAdd(sum, term);
      if (term.exponent < negligible(limbs)) break;
    }
  }
  const Mp lnM = mpScale(mpMul(s, sum), 1);
  if (e == 0) return lnM;
  const Mp eLn2 = mpMulSmall(ln2(limbs), static_cast<std::uint64_t>(e < 0 ? -e : e));
  return mpAdd(e < 0 ? mpNegate(eLn2) : eLn2, lnM);
}

// e^t for |t| < 800: t = k ln 2 + u, |u| <= 0.35 + tiny, e^t = 2^k e^u.
Mp expOf(const Mp& t) {
  const int limbs = t.limbs;
  const double k = nearestInteger(mpRound(t) * 0x1.71547652b82fep0);
  const Mp kLn2 = mpMulSmall(ln2(limbs), static_cast<std::uint64_t>(k < 0 ? -k : k));
  const Mp u = mpSub(t, k < 0 ? mpNegate(kLn2) : kLn2);
  Mp sum = mpPowerOfTwo(0, limbs);
  Mp term = sum;
  for (std::uint64_t n = 1;; ++n) {
    term = mpDivSmall(mpMul(term, u), n);
    sum = mpAdd(sum, term);
    if (term.isZero() || term.exponent < negligible(limbs)) break;
  }
  return mpScale(sum, static_cast<int>(k));
}

// Whether x^y is exactly odd * 2^scale (a point halfway between two doubles), checked in integers:
// with y = Y 2^-g (Y odd), x^y is rational only if x has g exact square roots in a row, and then
// it equals a^Y for a = x^(2^-g) = A 2^E (A odd).
bool powIsExactly(double x, double y, std::uint64_t odd, int scale) {
  std::uint64_t bits = bitsOf(x);
  std::uint64_t a = bits & 0xfffffffffffffull;
  long long ea = -1074;
  if ((bits >> 52) != 0) {
    a |= 1ull << 52;
    ea = static_cast<long long>(bits >> 52) - 1075;
  }
  const int az = std::countr_zero(a);
  a >>= az;
  ea += az;
  // y as Y 2^gy with Y odd.
  const std::uint64_t ybits = bitsOf(y);
  std::uint64_t ym = (ybits & 0xfffffffffffffull) | (1ull << 52);
  long long gy = static_cast<long long>((ybits >> 52) & 0x7ff) - 1075;
  const int yz = std::countr_zero(ym);
  ym >>= yz;
  gy += yz;
  if (gy > 0) {  // whole y: Y 2^gy; from 2^10 on it cannot give a result in range unless a = 1
    if (gy > 9) return false;
    ym <<= gy;
    gy = 0;
  }
  for (long long i = 0; i < -gy; ++i) {  // a <- sqrt(a) while exact
    if (ea % 2 != 0) return false;
    const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(a)));
    std::uint64_t r = root;
    while (r * r > a) --r;
    while ((r + 1) * (r + 1) <= a) ++r;
    if (r * r != a) return false;
    a = r;
    ea /= 2;
  }
  const long long ySigned = static_cast<long long>(ym);
  const bool yNegative = (ybits >> 63) != 0;
  if (ySigned > 4096 && ea != 0) return false;
  const long long exponent = ea * (yNegative ? -ySigned : ySigned);
  if (exponent != scale) return false;
  if (a == 1) return odd == 1;
  if (yNegative) return false;
  std::uint64_t p = 1;
  for (long long i = 0; i < ySigned; ++i) {
    if (p > (1ull << 55) / a) return false;
    p *= a;
  }
  return p == odd;
}

}  // namespace

double accurateSin(double x) { return accurateTrig(Trig::Sin, x); }
double accurateCos(double x) { return accurateTrig(Trig::Cos, x); }
double accurateTan(double x) { return accurateTrig(Trig::Tan, x); }

double accuratePow(double x, double y) {
  double result = 0, low = 0, high = 0;
  for (const int limbs : kPrecisions) {
    const Mp t = mpMul(mpFromDouble(y, limbs), logOf(x, limbs));
    const Mp v = expOf(t);
    if (mpRoundIfSure(v, 64 * limbs - kErrorBits, result, low, high)) return result;
    // Undecided: the value may be exactly halfway between `low` and the next double up.
    const std::uint64_t lowBits = bitsOf(low);
    if (bitsOf(high) == lowBits + 1 && high != std::numeric_limits<double>::infinity()) {
      std::uint64_t odd = 1;
      int scale = -1075;
      if (low != 0.0) {
        const int biased = static_cast<int>(lowBits >> 52);
        const std::uint64_t mant = (lowBits & 0xfffffffffffffull) | (biased != 0 ? 1ull << 52 : 0);
        odd = 2 * mant + 1;
        scale = (biased != 0 ? biased - 1075 : -1074) - 1;
      }
      if (powIsExactly(x, y, odd, scale)) return (lowBits & 1) == 0 ? low : high;
    }
  }
  return result;
}

}  // namespace corvane::crmath
