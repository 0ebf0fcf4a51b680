// crSinToSingle and crPowToSingle give exactly float(crSin(x)) and float(crPow(x, y)): on chosen
// arguments (near and on float rounding boundaries, special values, the edges of the fast paths) and
// on random ones, the springs' and any double's. CORVANE_SINGLE_ROUNDING_SOAK_COUNT runs that many
// floats of the springs' sine and power arguments, evenly spread over all of them (a soak, outside CI).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "synth/math/cr_math.h"
#include "synth/math/single_rounding.h"

namespace corvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

::testing::AssertionResult sameFloat(const char* function, double x, double y, float got, double exact) {
  const auto expected = static_cast<float>(exact);
  if (std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(expected) || (got != got && exact != exact)) {
    return ::testing::AssertionSuccess();
  }
  char text[200];
  std::snprintf(text, sizeof text, "%s(%a, %a) = %a, float of the double %a is %a", function, x, y,
                static_cast<double>(got), exact, static_cast<double>(expected));
  return ::testing::AssertionFailure() << text;
}

::testing::AssertionResult sinMatches(double x) { return sameFloat("sin", x, 0.0, crSinToSingle(x), crSin(x)); }
::testing::AssertionResult powMatches(double x, double y) {
  return sameFloat("pow", x, y, crPowToSingle(x, y), crPow(x, y));
}

bool sinFallsBack(double x) {
  float unused;
  return !crmath::sinToSingleFast(x, unused);
}
bool powFallsBack(double x, double y) {
  float unused;
  return !crmath::powToSingleFast(x, y, unused);
}

struct SinCase {
  double x;
  bool mustFallBack;  // the rounded double lies on or within 2^-47 of a float rounding boundary
};

TEST(SingleRoundingTest, SineOnChosenArguments) {
  const SinCase cases[] = {
      // Within 2^-47 of a float midpoint (found by search among the springs' arguments).
      {-0x1.a88a5p+6, true},   // 2^-50.3 from it
      {0x1.09e25p+8, true},    // 2^-48.8
      // Farther, up to 2^-46: the fast path may decide these.
      {-0x1.09dea4p+9, false}, {0x1.09dea4p+9, false}, {-0x1.b2225cp+3, false}, {-0x1.3267bcp+3, false},
      {-0x1.4fd68p-1, false},  {0x1.91b9d4p-1, false},
      // The correctly rounded double is exactly a float midpoint.
      {0x1.2c270ca24779bp-2, true}, {0x1.373675479db73p-2, true}, {0x1.bc91a9b15a0f6p-2, true},
      {0x1.0d4dbcdd4082p+0, true}, {-0x1.0d4dbcdd4082p+0, true},
      // Zeros, subnormals and tiny arguments, where sin x rounds to x.
      {0.0, false}, {-0.0, false}, {0x1p-1074, false}, {-0x1p-1074, false}, {0x1p-1022, false},
      {0x1p-149, false}, {-0x1.fffffffffffffp-27, false},
      // The fast path's edges.
      {0x1p-26, false}, {-0x1p-26, false}, {0x1.fffffffffffffp19, false}, {-0x1.fffffffffffffp19, false},
      {0x1p20, true}, {-0x1p20, true}, {1e300, true},
      // Near multiples of pi: sin a = 0 with a tiny r falls back.
      {3.141592653589793, true}, {-6.283185307179586, true}, {355.0, false}, {0x1.921fb6p+1, false},
      // Not finite.
      {kInf, true}, {-kInf, true}, {kNan, true},
  };
  for (const SinCase& c : cases) {
    EXPECT_TRUE(sinMatches(c.x));
    if (c.mustFallBack) {
      EXPECT_TRUE(sinFallsBack(c.x)) << "sin " << std::hexfloat << c.x;
    }
  }
}

struct PowCase {
  double x, y;
  bool mustFallBack;
};

TEST(SingleRoundingTest, PowerOnChosenArguments) {
  constexpr double kFloatMin = 0x1p-149;
  const PowCase cases[] = {
      // Within 2^-47 of a float midpoint (found by search among the springs' arguments), and farther.
      {0x1.8e96eep-1, 0x1.06cf7cp+1, true}, {0x1.da3aep-1, 0x1.a13f8ep+0, true},
      {0x1.5d7218p-5, 0x1.c179c4p+0, false}, {0x1.10e004p-1, 0x1.ccf4fcp+0, false},
      // Exactly a float midpoint: (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24, and a double midpoint to the power 1.
      {1.0 + 0x1p-12, 2.0, true}, {1.0 + 0x1p-24, 1.0, true}, {0x1.800001p0, 1.0, true},
      // The springs' zero position, and the special arguments.
      {0.0, 1.5, true}, {-0.0, 1.5, true}, {0.0, 1.0, true}, {-0.0, 1.0, true}, {-0.0, -1.0, true},
      {1.0, 2.197, false}, {1.0, kNan, true}, {kNan, 0.0, true}, {kNan, 1.5, true}, {2.0, kNan, true},
      {kInf, 2.0, true}, {-kInf, 3.0, true}, {0.5, kInf, true}, {0.5, -kInf, true}, {-1.0, kInf, true},
      {-2.0, 3.0, true}, {-2.0, 0.5, true}, {0.5, 0.0, false}, {0.5, -0.0, false},
      // Float subnormal and underflowing results, the smallest float and the smallest doubles.
      {kFloatMin, 1.0, false}, {kFloatMin, 0x1.193b64p+1, false}, {0x1p-100, 1.3, true},
      {0x1p-100, 0x1.4ccccdp0, false},
      {0x1p-76, 2.0, false}, {0x1.6a09e6p-76, 2.0, false}, {0x1p-1022, 1.0, false}, {0x1p-1074, 1.0, true},
      {0x1p-1074, 0.5, true},
      // Results near and beyond the float overflow, and beyond the fast path's scales.
      {0x1.fffffep127, 1.0, false}, {0x1.ffffffp127, 1.0, true}, {0x1p64, 2.0, false}, {0x1p200, 4.0, false},
      {1e300, 1.0, true}, {0x1p-300, 4.0, true},
      // The exponents' edges: |y| <= 4 with at most 42 significant bits.
      {0.7, 4.0, false}, {0.7, -4.0, false}, {0.7, 0x1.0000000000001p2, true}, {0.7, 0.1, true},
      {0.7, 0x1.99999999998p-4, false},
  };
  for (const PowCase& c : cases) {
    EXPECT_TRUE(powMatches(c.x, c.y));
    if (c.mustFallBack) {
      EXPECT_TRUE(powFallsBack(c.x, c.y)) << "pow " << std::hexfloat << c.x << " " << c.y;
    }
  }
}

double anyDouble(std::mt19937_64& random) { return std::bit_cast<double>(random()); }

float uniformFloat(std::mt19937_64& random, float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random);
}

// A float of any scale in (0, 1]: a random mantissa and exponent down to the subnormals.
float anyUnitFloat(std::mt19937_64& random) {
  const auto exponent = static_cast<int>(random() % 150);
  return std::ldexp(uniformFloat(random, 0.5f, 1.0f), -exponent);
}

TEST(SingleRoundingTest, SineOnRandomArguments) {
  std::mt19937_64 random(2026);
  for (int i = 0; i < 100'000; ++i) {
    ASSERT_TRUE(sinMatches(uniformFloat(random, -1000.0f, 1000.0f)));  // the wobble
    ASSERT_TRUE(sinMatches(uniformFloat(random, -18.0f, 18.0f)));      // the drive
    ASSERT_TRUE(sinMatches(uniformFloat(random, -1.0f, 1.0f)));        // the inner sine
    ASSERT_TRUE(sinMatches(anyUnitFloat(random) * (i % 2 == 0 ? 1.0 : -1.0)));
    ASSERT_TRUE(sinMatches(anyDouble(random)));
    ASSERT_TRUE(sinMatches(std::ldexp(uniformFloat(random, -1.0f, 1.0f), i % 60 - 30)));
    const double k = std::floor(uniformFloat(random, -65536.0f, 65536.0f));
    ASSERT_TRUE(sinMatches(k * 0.012271846303085129 + std::ldexp(uniformFloat(random, -1.0f, 1.0f), -(i % 50))));
  }
}

TEST(SingleRoundingTest, PowerOnRandomArguments) {
  std::mt19937_64 random(2027);
  for (int i = 0; i < 100'000; ++i) {
    const float exponent = uniformFloat(random, 1.0f, 2.197f);
    ASSERT_TRUE(powMatches(uniformFloat(random, 0.0f, 1.0f), exponent));  // the springs
    ASSERT_TRUE(powMatches(anyUnitFloat(random), exponent));
    ASSERT_TRUE(powMatches(std::fabs(anyDouble(random)), uniformFloat(random, -4.0f, 4.0f)));
    ASSERT_TRUE(powMatches(anyDouble(random), anyDouble(random)));
    ASSERT_TRUE(powMatches(std::ldexp(uniformFloat(random, 0.5f, 1.0f), i % 400 - 200),
                           std::ldexp(uniformFloat(random, -1.0f, 1.0f), i % 8 - 5)));
  }
}

long long soakCount() {
  const char* text = std::getenv("CORVANE_SINGLE_ROUNDING_SOAK_COUNT");
  return text == nullptr ? 0 : std::atoll(text);
}

struct SoakResult {
  ::testing::AssertionResult matches;
  bool fellBack;
};

// Runs `check` on the soak's count of the floats from -`largest` (or 0) to `largest`, evenly spaced
// by their bits, and prints the counts and the time. Reports the first ten disagreements.

template <class Check>
void soakFloats(const char* what, float largest, bool bothSigns, Check check) {
  const long long count = soakCount();
  if (count <= 0) GTEST_SKIP() << "set CORVANE_SINGLE_ROUNDING_SOAK_COUNT to run";
  const std::uint32_t top = std::bit_cast<std::uint32_t>(largest);
  const std::uint64_t negatives = bothSigns ? top : 0;  // -0 left out
  const std::uint64_t floats = negatives + top + 1;
  const std::uint64_t step = count >= static_cast<long long>(floats) ? 1 : floats / static_cast<std::uint64_t>(count);
  const auto start = std::chrono::steady_clock::now();
  long long checked = 0;
  long long fallbacks = 0;
  long long mismatches = 0;
  for (std::uint64_t n = 0; n < floats; n += step) {
    const bool negative = n < negatives;
    const auto magnitude = static_cast<std::uint32_t>(negative ? negatives - n : n - negatives);
    ++checked;
    const float x = std::bit_cast<float>((negative ? 0x80000000u : 0u) | magnitude);
    const SoakResult result = check(static_cast<double>(x));
    if (result.fellBack) ++fallbacks;
    if (!result.matches && ++mismatches <= 10) ADD_FAILURE() << result.matches.message();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %lld floats, %lld fell back, %lld mismatches, %.1f s (path %s)\n", what, checked, fallbacks,
              mismatches, seconds, crmath::fusedPathActive() ? "fused" : "generic");
  EXPECT_EQ(mismatches, 0);
}

// Floats x with |x| <= 1000, the sine arguments of the springs.
TEST(SingleRoundingSoak, SineOnTheSpringsFloats) {
  soakFloats("sin", 1000.0f, true, [](double x) { return SoakResult{sinMatches(x), sinFallsBack(x)}; });
}

// Floats x in [0, 1], the springs' distances, each to a float exponent in [1, 2.197] drawn for it.
TEST(SingleRoundingSoak, PowerOnTheSpringsFloats) {
  std::mt19937_64 random(2028);
  soakFloats("pow", 1.0f, false, [&](double x) {
    const double y = uniformFloat(random, 1.0f, 2.197f);
    return SoakResult{powMatches(x, y), powFallsBack(x, y)};
  });
}

}  // namespace
}  // namespace corvane
