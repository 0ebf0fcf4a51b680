// Special values (C99 Annex F), signed zeros, subnormals, and pow's exact and halfway results.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "synth/math/cr_math.h"

namespace corvane {
namespace {

// The smallest normal double is 2^-1022 and the smallest subnormal is 2^-1074; the tests below use
// both to check that tiny inputs and outputs survive unchanged.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = 0x1p-1022;
constexpr double kMinSub = 0x1p-1074;

// One row of a table: the argument, a second argument that only the pow tables use (it is still
// printed on failure), and the result expected bit for bit.
struct Case {
  double x;
  double y;  // pow only
  double expected;
};

::testing::AssertionResult sameValue(const char* function, const Case& c, double got) {
  // NaN is the only value unequal to itself, so any NaN matches any NaN whatever its sign or
  // payload. Every other value must match bit for bit, which tells 0.0 from -0.0 where == would
  // not.
  const bool bothNan = got != got && c.expected != c.expected;
  if (bothNan || std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(c.expected)) {
    return ::testing::AssertionSuccess();
  }
  // The buffer holds the function name and four %a values; snprintf cuts the text short rather
  // than overflow if it is ever longer.
  char text[160];
  std::snprintf(text, sizeof text, "%s(%a, %a) = %a, expected %a", function, c.x, c.y, got, c.expected);
  return ::testing::AssertionFailure() << text;
}

// Zeros keep their sign, both infinities and NaN give NaN, and arguments tiny enough, subnormals
// included, come back unchanged.
TEST(SpecialValues, Sine) {
  const Case cases[] = {
      {0.0, 0, 0.0},           {-0.0, 0, -0.0},         {kInf, 0, kNan},        {-kInf, 0, kNan},
      {kNan, 0, kNan},         {kMinSub, 0, kMinSub},   {-kMinSub, 0, -kMinSub}, {kMinNormal, 0, kMinNormal},
      {0x1.fffffffffffffp-27, 0, 0x1.fffffffffffffp-27},  // sin x rounds to x below 2^-26
  };
  // EXPECT rather than ASSERT, so every failing row is reported and not just the first.
  for (const Case& c : cases) EXPECT_TRUE(sameValue("sin", c, crSin(c.x)));
}

// cos is even, so both zeros give +1.0; near zero the result is 1 - x^2/2, and the last rows sit
// on each side of the rounding midpoint just below 1.
TEST(SpecialValues, Cosine) {
  const Case cases[] = {
      {0.0, 0, 1.0}, {-0.0, 0, 1.0}, {kInf, 0, kNan}, {-kInf, 0, kNan}, {kNan, 0, kNan}, {kMinSub, 0, 1.0},
      {0x1p-27, 0, 1.0},                      // 1 - 2^-55 rounds to 1
      {0x1.6a09e667f3bcdp-27, 0, 0x1.fffffffffffffp-1},  // x^2/2 just above 2^-54: below the midpoint
      {0x1.6a09e667f3bcdp-26, 0, 0x1.ffffffffffffep-1},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameValue("cos", c, crCos(c.x)));
}

// The same sign and special-value rules as sine; tan x rounds to x only for somewhat smaller
// arguments, because its x^3/3 term is twice sine's.
TEST(SpecialValues, Tangent) {
  const Case cases[] = {
      {0.0, 0, 0.0},         {-0.0, 0, -0.0},           {kInf, 0, kNan},          {-kInf, 0, kNan},
      {kNan, 0, kNan},       {kMinSub, 0, kMinSub},     {-kMinNormal, 0, -kMinNormal},
      {0x1.fffffffffffffp-28, 0, 0x1.fffffffffffffp-28},
      {0x1.e42037b858c24p-27, 0, 0x1.e42037b858c25p-27},  // x + x^3/3 already rounds up
  };
  for (const Case& c : cases) EXPECT_TRUE(sameValue("tan", c, crTan(c.x)));
}

TEST(SpecialValues, PowerAnnexF) {
  const Case cases[] = {
      // y = +-0 and x = 1 give 1 whatever the other argument, NaN included.
      {kNan, 0.0, 1.0}, {kNan, -0.0, 1.0}, {-kInf, 0.0, 1.0}, {1.0, kNan, 1.0}, {1.0, -kInf, 1.0},
      {kNan, 1.0, kNan}, {2.0, kNan, kNan},
      // x = -1 with infinite y.
      {-1.0, kInf, 1.0}, {-1.0, -kInf, 1.0},
      // Zero bases.
      {0.0, -3.0, kInf}, {-0.0, -3.0, -kInf}, {-0.0, -2.0, kInf}, {-0.0, -0.5, kInf}, {-0.0, -kInf, kInf},
      {0.0, 3.0, 0.0}, {-0.0, 3.0, -0.0}, {-0.0, 2.0, 0.0}, {-0.0, 0.5, 0.0}, {-0.0, kInf, 0.0},
      // Infinite exponents.
      {0.5, -kInf, kInf}, {-0.5, -kInf, kInf}, {2.0, -kInf, 0.0}, {-2.0, -kInf, 0.0},
      {0.5, kInf, 0.0}, {-0.5, kInf, 0.0}, {2.0, kInf, kInf}, {-2.0, kInf, kInf},
      // Infinite bases.
      {-kInf, -3.0, -0.0}, {-kInf, -2.0, 0.0}, {-kInf, -0.5, 0.0},
      {-kInf, 3.0, -kInf}, {-kInf, 2.0, kInf}, {-kInf, 0.5, kInf},
      {kInf, -1.0, 0.0}, {kInf, 0.5, kInf},
      // Negative bases: whole exponents only.
      {-8.0, 1.0 / 3.0, kNan}, {-2.0, 0.5, kNan}, {-kMinSub, 1.5, kNan},
      {-2.0, 3.0, -8.0}, {-2.0, -3.0, -0.125}, {-2.0, 2.0, 4.0}, {-1.0, 3.0, -1.0},
      {-1.0, 0x1p60, 1.0}, {-1.0, kMax, 1.0}, {-3.0, 0x1p53 + 2.0, kInf}, {-3.0, -(0x1p53 - 1.0), -0.0},
      {-0.5, 0x1p53 + 2.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameValue("pow", c, crPow(c.x, c.y)));
}

// 2^1024 is the first power of two past the largest double, so (2, 1024) overflows; exponents near
// -1075 test rounding into and out of the subnormal range.
TEST(SpecialValues, PowerOverflowUnderflowAndExactResults) {
  const Case cases[] = {
      {2.0, 1023.0, 0x1p1023}, {2.0, 1024.0, kInf}, {-2.0, 1025.0, -kInf}, {kMax, 1.0, kMax},
      {kMax, 2.0, kInf}, {kMax, -1.0, 0x1p-1024}, {10.0, 400.0, kInf}, {0.1, 400.0, 0.0},
      {2.0, -1022.0, kMinNormal}, {2.0, -1074.0, kMinSub}, {0.5, 1074.0, kMinSub},
      {2.0, -1075.0, 0.0},         // exactly halfway between 0 and 2^-1074: ties to 0
      {-2.0, -1075.0, -0.0},       // the same, negative
      {2.0, -1074.5, kMinSub},     // above halfway
      {0.5, 1075.0, 0.0}, {-0.5, 1075.0, -0.0}, {kMinSub, -1.0, kInf}, {kMinNormal, -1.0, 0x1p1022},
      {kMinSub, 0.5, 0x1p-537}, {kMinSub, 1.0, kMinSub}, {3.0 * kMinSub, 1.0, 3.0 * kMinSub},
      // Exact squares and cubes, and results exactly halfway between two doubles (ties to even).
      {16.0, 0.5, 4.0}, {0x1.21p0, 0.5, 0x1.1p0}, {0x1p-1000, 0.25, 0x1p-250}, {27.0, 1.0 / 3.0, 0x1.8p+1},
      {0x1.ffffffcp26, 2.0, 0x1.ffffff8p53},              // (2^27-1)^2 = 2^54 - 2^28 + 1
      {0x1.ffff8p17, 3.0, 0x1.fffe80006p53},               // (2^18-1)^3
      {0x1.ffff00002p35, 1.5, 0x1.fffe80006p53},            // ((2^18-1)^2)^(3/2)
      {0x1.ffff8p17, -3.0, 0x1.0000c00060003p-54},
      {2.0, 0.5, 0x1.6a09e667f3bcdp+0}, {10.0, -1.0, 0x1.999999999999ap-4}, {10.0, 22.0, 1e22},
      {0.5, -1.0, 2.0}, {0x1.0000000000001p0, 0x1p52, 0x1.5bf0a8b145769p+1},
  };
  // Each row goes through crPow, so whichever path is active is the one tested.
  for (const Case& c : cases) EXPECT_TRUE(sameValue("pow", c, crPow(c.x, c.y)));
}

}  // namespace
}  // namespace corvane
