// A small binary floating-point type of a few hundred to a few thousand bits, used by the slow,
// accurate path of the correctly rounded functions. Every operation truncates its result to the
// precision of its first operand, so each one is off by less than one unit in its last limb.
#pragma once

#include <cstdint>

namespace corvane::crmath {

constexpr int kMaxLimbs = 18;

// (-1)^negative * 0.d[0]d[1]...d[limbs-1] (base 2^64) * 2^exponent, with the top bit of d[0] set
// unless the value is zero.
struct Mp {
  bool negative = false;
  int exponent = 0;
  int limbs = 1;
  std::uint64_t d[kMaxLimbs] = {};

  bool isZero() const { return d[0] == 0; }
};

Mp mpFromDouble(double x, int limbs);
// 0.words[0]words[1]... * 2^exponent, from `count` words (count >= limbs reads limbs words).
Mp mpFromWords(const std::uint64_t* words, int count, int exponent, bool negative, int limbs);
Mp mpAdd(const Mp& a, const Mp& b);
Mp mpSub(const Mp& a, const Mp& b);
Mp mpMul(const Mp& a, const Mp& b);
Mp mpMulSmall(const Mp& a, std::uint64_t k);
Mp mpDivSmall(const Mp& a, std::uint64_t k);  // k > 0
Mp mpDiv(const Mp& a, const Mp& b);           // b != 0
Mp mpNegate(Mp a);
// a * 2^shift.
Mp mpScale(Mp a, int shift);
// 2^exponent, with one limb.
Mp mpPowerOfTwo(int exponent, int limbs);
// The double nearest to a (ties to even), with subnormal results, zero and infinity.
double mpRound(const Mp& a);
// Whether a and every value within |a| * 2^-relativeBits of it round to the same double; the double
// is stored in `result`, and the two candidates either way in `low` and `high`.
bool mpRoundIfSure(const Mp& a, int relativeBits, double& result, double& low, double& high);

}  // namespace corvane::crmath
