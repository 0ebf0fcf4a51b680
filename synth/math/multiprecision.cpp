/*
 * Implements arithmetic on Mp values. Each operation builds its result, exact or with guard words,
 * in a wide array of 64-bit words, most significant first. fromWide then skips leading zero words
 * and bits and truncates to the limb count of the first operand. mpDiv builds a reciprocal by
 * Newton's iteration from mpMul, mpAdd and mpSub. mpRound gives the nearest double, and
 * mpRoundIfSure rounds both ends of an error interval so the caller can tell whether the rounding
 * is settled.
 */
#include "synth/math/multiprecision.h"

#include <bit>

#include "synth/math/double_double.h"

namespace corvane::crmath {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The Mp of sign * 0.w * 2^exponent (w of `count` words, count > limbs), normalised and truncated.
Mp fromWide(const std::uint64_t* w, int count, int exponent, bool negative, int limbs) {
  Mp r;
  r.limbs = limbs;
  int first = 0;
  while (first < count && w[first] == 0) ++first;
  // An all-zero input gives a positive zero with exponent 0, whatever `negative` was.
  if (first == count) return r;
  const int bits = std::countl_zero(w[first]);
  r.negative = negative;
  // The leading set bit sits first * 64 + bits places after the point, so the exponent drops by
  // that much. For example, w = {0, 2^62, ...} gives first = 1, bits = 1 and an exponent lowered
  // by 65.
  r.exponent = exponent - (first * 64 + bits);
  for (int i = 0; i < limbs; ++i) {
    const int from = i + first;
    const std::uint64_t hi = from < count ? w[from] : 0;
    // Shifting by 64 - bits would be undefined for bits == 0, so that case copies the word
    // unshifted.
    if (bits == 0) {
      r.d[i] = hi;
    } else {
      const std::uint64_t lo = from + 1 < count ? w[from + 1] : 0;
      r.d[i] = (hi << bits) | (lo >> (64 - bits));
    }
  }
  return r;
}

// Compares magnitudes.
int compareMagnitude(const Mp& a, const Mp& b) {
  // Zero is smaller than any nonzero value. Otherwise normalisation lets the exponents decide
  // unless they are equal, and then the words decide, with b padded with zeros.
  if (a.isZero() || b.isZero()) return a.isZero() ? (b.isZero() ? 0 : -1) : 1;
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  for (int i = 0; i < a.limbs; ++i) {
    const std::uint64_t bi = i < b.limbs ? b.d[i] : 0;
    if (a.d[i] != bi) return a.d[i] < bi ? -1 : 1;
  }
  return 0;
}

}  // namespace

Mp mpFromDouble(double x, int limbs) {
  Mp r;
  r.limbs = limbs;
  const std::uint64_t bits = bitsOf(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & 0xfffffffffffffull;
  // A subnormal is mantissa * 2^-1074. A normal value adds the hidden bit 2^52 and uses scale =
  // biased - 1075.
  int scale = -1074;  // x = mantissa * 2^scale
  if (biased != 0) {
    mantissa |= 1ull << 52;
    scale = biased - 1075;
  }
  // Both zeros give a positive zero.
  if (mantissa == 0) return r;
  const int zeros = std::countl_zero(mantissa);
  r.negative = (bits >> 63) != 0;
  r.d[0] = mantissa << zeros;
  // For x = 1.0: mantissa 2^52, scale -52, zeros 11, so the exponent is 64 - 11 - 52 = 1, which
  // gives 0.1b * 2^1.
  r.exponent = 64 - zeros + scale;
  return r;
}

Mp mpFromWords(const std::uint64_t* words, int count, int exponent, bool negative, int limbs) {
  std::uint64_t w[kMaxLimbs + 1] = {};
  const int n = count < limbs ? count : limbs;
  for (int i = 0; i < n; ++i) w[i] = words[i];
  // The buffer has limbs + 1 words and its last word is zero. This keeps fromWide's read of the
  // following word in bounds, and fewer than limbs input words are padded with zeros.
  return fromWide(w, limbs + 1, exponent, negative, limbs);
}

Mp mpNegate(Mp a) {
  if (!a.isZero()) a.negative = !a.negative;
  return a;
}

Mp mpScale(Mp a, int shift) {
  if (!a.isZero()) a.exponent += shift;
  return a;
}

Mp mpPowerOfTwo(int exponent, int limbs) {
  Mp r;
  r.limbs = limbs;
  r.d[0] = 1ull << 63;
  // 0.1b * 2^(exponent + 1) is 2^exponent.
  r.exponent = exponent + 1;
  return r;
}

Mp mpAdd(const Mp& a, const Mp& b) {
  const int limbs = a.limbs;
  if (b.isZero()) return a;
  if (a.isZero()) {
    Mp r = b;
    // A shorter b is padded with zeros up to a's precision.
    for (int i = b.limbs; i < limbs; ++i) r.d[i] = 0;
    r.limbs = limbs;
    return r;
  }
  // The larger magnitude goes in x, so the subtraction below never needs a borrow out of word 0.
  const bool aLarger = compareMagnitude(a, b) >= 0;
  const Mp& big = aLarger ? a : b;
  const Mp& small = aLarger ? b : a;
  // Two guard words below the precision; `small` is shifted right into them.
  const int count = limbs + 2;
  std::uint64_t x[kMaxLimbs + 3] = {};
  std::uint64_t y[kMaxLimbs + 3] = {};
  // Word 0 is kept free for a carry, so fromWide is given big.exponent + 64.
  for (int i = 0; i < limbs; ++i) x[i + 1] = i < big.limbs ? big.d[i] : 0;
  const int shift = big.exponent - small.exponent;
  // For a shift of 130: wordShift 2 and bitShift 2, so small.d[i] lands in word i + 3, shifted
  // right by 2, and its low 2 bits go into word i + 4. Bits beyond the guard words are dropped.
  const int wordShift = shift / 64;
  const int bitShift = shift % 64;
  for (int i = 0; i < small.limbs; ++i) {
    const int at = i + 1 + wordShift;
    if (at > count) break;
    if (bitShift == 0) {
      if (at < count + 1 && at <= count) y[at] = small.d[i];
    } else {
      if (at <= count) y[at] |= small.d[i] >> bitShift;
      if (at + 1 <= count) y[at + 1] |= small.d[i] << (64 - bitShift);
    }
  }
  // x and y have words 0..count (word 0 takes a carry).
  if (big.negative == small.negative) {
    unsigned carry = 0;
    for (int i = count; i >= 0; --i) {
      const Wide s = static_cast<Wide>(x[i]) + y[i] + carry;
      x[i] = static_cast<std::uint64_t>(s);
      carry = static_cast<unsigned>(s >> 64);
    }
  } else {
    unsigned borrow = 0;
    for (int i = count; i >= 0; --i) {
      const std::uint64_t yi = y[i];
      const std::uint64_t d = x[i] - yi - borrow;
      // The borrow is taken from x[i] before it is overwritten, which is why d is stored only
      // after this line.
      borrow = (x[i] < yi || (x[i] == yi && borrow)) ? 1u : 0u;
      x[i] = d;
    }
  }
  return fromWide(x, count + 1, big.exponent + 64, big.negative, limbs);
}

Mp mpSub(const Mp& a, const Mp& b) { return mpAdd(a, mpNegate(b)); }

Mp mpMul(const Mp& a, const Mp& b) {
  const int limbs = a.limbs;
  Mp r;
  r.limbs = limbs;
  if (a.isZero() || b.isZero()) return r;
  const int bl = b.limbs < limbs ? b.limbs : limbs;
  std::uint64_t w[2 * kMaxLimbs] = {};
  // Products of words whose sum of indices is beyond limbs + 1 are left out: they change the
  // result by less than limbs * 2^-64(limbs+1) of its value.
  for (int i = 0; i < limbs; ++i) {
    std::uint64_t carry = 0;
    for (int j = bl - 1; j >= 0; --j) {
      if (i + j > limbs + 1) continue;
      // a.d[i] b.d[j] belongs one word below index i + j, because 0.a times 0.b puts the top of
      // the product in word 0.
      const Wide p = static_cast<Wide>(a.d[i]) * b.d[j] + w[i + j + 1] + carry;
      w[i + j + 1] = static_cast<std::uint64_t>(p);
      carry = static_cast<std::uint64_t>(p >> 64);
    }
    // The row's final carry is pushed up through the words already written, as far as word 0.
    for (int k = i; carry != 0 && k >= 0; --k) {
      const Wide s = static_cast<Wide>(w[k]) + carry;
      w[k] = static_cast<std::uint64_t>(s);
      carry = static_cast<std::uint64_t>(s >> 64);
    }
  }
  return fromWide(w, limbs + 2, a.exponent + b.exponent, a.negative != b.negative, limbs);
}

Mp mpMulSmall(const Mp& a, std::uint64_t k) {
  const int limbs = a.limbs;
  std::uint64_t w[kMaxLimbs + 1] = {};
  std::uint64_t carry = 0;
  for (int i = limbs - 1; i >= 0; --i) {
    const Wide p = static_cast<Wide>(a.d[i]) * k + carry;
    w[i + 1] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  // The top carry becomes word 0, so the exponent gains 64. For example, 1 (d[0] = 2^63, exponent
  // 1) times 3 gives w = {1, 2^63}, which normalises to 0.11b * 2^2.
  w[0] = carry;
  return fromWide(w, limbs + 1, a.exponent + 64, a.negative, limbs);
}

Mp mpDivSmall(const Mp& a, std::uint64_t k) {
  const int limbs = a.limbs;
  std::uint64_t w[kMaxLimbs + 2];
  if (k < (1ull << 32)) {  // two 64-by-32-bit steps a word: much cheaper than a 128-bit division
    std::uint64_t remainder = 0;
    for (int i = 0; i < limbs + 2; ++i) {
      const std::uint64_t word = i < limbs ? a.d[i] : 0;
      // remainder < k < 2^32, so both 32-bit steps fit in 64 bits.
      const std::uint64_t high = (remainder << 32) | (word >> 32);
      const std::uint64_t qHigh = high / k;
      const std::uint64_t low = ((high - qHigh * k) << 32) | (word & 0xffffffffull);
      const std::uint64_t qLow = low / k;
      remainder = low - qLow * k;
      w[i] = (qHigh << 32) | qLow;
    }
  } else {
    Wide remainder = 0;
    for (int i = 0; i < limbs + 2; ++i) {
      const Wide current = (remainder << 64) | (i < limbs ? a.d[i] : 0);
      w[i] = static_cast<std::uint64_t>(current / k);
      // The final remainder is discarded, so the quotient is truncated after two guard words.
      remainder = current % k;
    }
  }
  return fromWide(w, limbs + 2, a.exponent, a.negative, limbs);
}

Mp mpDiv(const Mp& a, const Mp& b) {
  const int limbs = a.limbs;
  // Newton's iteration y <- y + y (1 - m y) for 1/m, m the mantissa of b in [1/2, 1), from a
  // double start good to about 2^-52; each step doubles the number of correct bits.
  Mp m = b;
  m.negative = false;
  // With exponent 0, m lies in [1/2, 1) and b = m * 2^b.exponent.
  m.exponent = 0;
  m.limbs = limbs;
  for (int i = b.limbs; i < limbs; ++i) m.d[i] = 0;
  const double mHead = static_cast<double>(m.d[0] >> 11) * 0x1p-53;
  Mp y = mpFromDouble(1.0 / mHead, limbs);
  const Mp one = mpPowerOfTwo(0, limbs);
  // The count of good bits doubles each step until it passes 64 limbs + 64. For limbs = 4 the
  // steps run at 50, 100 and 200, so there are three.
  for (int good = 50; good < 64 * limbs + 64; good *= 2) {
    const Mp e = mpSub(one, mpMul(m, y));
    y = mpAdd(y, mpMul(y, e));
  }
  Mp q = mpMul(a, y);
  // y is positive, so q has a's sign and only b's sign and exponent remain to apply.
  q.exponent -= b.exponent;
  if (b.negative) q = mpNegate(q);
  return q;
}

double mpRound(const Mp& a) {
  const std::uint64_t sign = a.negative ? (1ull << 63) : 0;
  if (a.isZero()) return fromBits(sign);
  const int e = a.exponent - 1;  // a in [2^e, 2^(e+1))
  if (e >= 1024) return fromBits(sign | 0x7ff0000000000000ull);
  // A normal result keeps 53 bits. Below 2^-1022 fewer are kept, for example 52 for e = -1023.
  const int keep = e + 1075 < 53 ? e + 1075 : 53;
  bool rest = false;
  for (int i = 1; i < a.limbs; ++i) rest = rest || a.d[i] != 0;
  if (keep < 0) return fromBits(sign);
  if (keep == 0) {  // a in [2^-1075, 2^-1074): 2^-1075 itself ties to 0
    const bool tie = a.d[0] == (1ull << 63) && !rest;
    return fromBits(sign | (tie ? 0 : 1));
  }
  std::uint64_t mantissa = a.d[0] >> (64 - keep);
  const bool roundBit = ((a.d[0] >> (63 - keep)) & 1) != 0;
  const bool sticky = (a.d[0] & ((1ull << (63 - keep)) - 1)) != 0 || rest;
  // Ties go to even. A carry into bit 53 (or bit 52 for a subnormal) raises the exponent field in
  // the addition below, and at e = 1023 that gives infinity.
  if (roundBit && (sticky || (mantissa & 1) != 0)) ++mantissa;
  if (keep < 53) return fromBits(sign | mantissa);  // subnormal (or the smallest normal)
  return fromBits(sign | ((static_cast<std::uint64_t>(e + 1022) << 52) + mantissa));
}

bool mpRoundIfSure(const Mp& a, int relativeBits, double& result, double& low, double& high) {
  // |a| < 2^exponent, so this err is at least |a| 2^-relativeBits. Rounding is monotone, so equal
  // rounded ends imply every value between them rounds alike.
  Mp err = mpPowerOfTwo(a.exponent - relativeBits, a.limbs);
  low = mpRound(mpSub(a, err));
  high = mpRound(mpAdd(a, err));
  result = mpRound(a);
  // The bits are compared, so ends of opposite sign that both round to zero count as different.
  return bitsOf(low) == bitsOf(high);
}

}  // namespace corvane::crmath
