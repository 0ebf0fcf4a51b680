// Random arguments against MPFR: over the whole exponent range and around the hard regions
// (multiples of pi/2 and of the fast path's table step, x near 1 for pow, results near overflow and
// underflow), through the public functions and through the accurate path alone.
// CORVANE_MATH_SOAK_COUNT sets the arguments per generator, CORVANE_MATH_SOAK_SEED the seed.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "synth/math/accurate.h"
#include "synth/math/cr_math.h"
#include "tests/math/mpfr_double.h"
#include "tests/math/random_doubles.h"

namespace corvane {
namespace {

long long environmentNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 0) : fallback;
}

long long soakCount() { return environmentNumber("CORVANE_MATH_SOAK_COUNT", 20'000); }

bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (a != a && b != b);
}

class MpfrOracleTest : public ::testing::Test, protected RandomDoubles {
 protected:
  MpfrOracleTest()
      : RandomDoubles(static_cast<std::uint64_t>(environmentNumber("CORVANE_MATH_SOAK_SEED", 20261212))) {}

  Mpfr mpfr_;
  long long checked_ = 0;
  int wrong_ = 0;

  void check(const char* name, double x, double y, double got, double expected) {
    ++checked_;
    if (same(got, expected)) return;
    if (++wrong_ <= 10) {
      char text[200];
      std::snprintf(text, sizeof text, "%s(%a, %a) = %a, MPFR gives %a", name, x, y, got, expected);
      ADD_FAILURE() << text;
    }
  }

  void checkTrig(double x) {
    check("sin", x, 0, crSin(x), mpfr_.unary(mpfr_sin, x));
    check("cos", x, 0, crCos(x), mpfr_.unary(mpfr_cos, x));
    check("tan", x, 0, crTan(x), mpfr_.unary(mpfr_tan, x));
  }
  void checkPow(double x, double y) { check("pow", x, y, crPow(x, y), mpfr_.pow(x, y)); }

  void TearDown() override {
    EXPECT_EQ(wrong_, 0) << "of " << checked_;
    RecordProperty("checked", std::to_string(checked_));
  }
};

TEST_F(MpfrOracleTest, TrigonometryOverTheWholeRange) {
  for (long long i = 0; i < soakCount(); ++i) checkTrig(anyDouble());
  for (long long i = 0; i < soakCount(); ++i) checkTrig(spread(-30, 24));  // the fast path and beyond
}

TEST_F(MpfrOracleTest, TrigonometryNearMultiplesOfHalfPi) {
  constexpr double kHalfPi = 0x1.921fb54442d18p0;
  for (long long i = 0; i < soakCount(); ++i) {
    const double k = std::floor(std::ldexp(uniform(1.0, 2.0), static_cast<int>(next() % 64)));
    checkTrig(nudge(k * kHalfPi, 16));
  }
  // Boundaries of the fast path's reduction, odd multiples of pi/512.
  for (long long i = 0; i < soakCount(); ++i) {
    const double k = 2.0 * static_cast<double>(next() % 200'000) + 1.0;
    checkTrig(nudge(k * (kHalfPi / 256.0), 4));
  }
  const double hard[] = {
      0x1.6ac5b262ca1ffp+849,  // the double closest to a multiple of pi/2
      0x1.921fb54442d18p+0,   0x1.921fb54442d18p+1, 0x1.2d97c7f3321d2p+2, std::numeric_limits<double>::max(),
      0x1.fffffffffffffp+19,  0x1p+20,              0x1.0000000000001p+20, 0x1p-26, 0x1.0000000000001p-26,
  };
  for (const double x : hard) {
    checkTrig(x);
    checkTrig(-x);
  }
}

TEST_F(MpfrOracleTest, TrigonometryAccuratePathAlone) {
  for (long long i = 0; i < soakCount() / 8; ++i) {
    const double x = (i % 2 == 0) ? spread(-27, 30) : anyDouble();
    if (!(std::fabs(x) >= 0x1p-27) || std::isinf(x)) continue;
    check("accurateSin", x, 0, crmath::accurateSin(x), mpfr_.unary(mpfr_sin, x));
    check("accurateCos", x, 0, crmath::accurateCos(x), mpfr_.unary(mpfr_cos, x));
    check("accurateTan", x, 0, crmath::accurateTan(x), mpfr_.unary(mpfr_tan, x));
  }
}

TEST_F(MpfrOracleTest, PowerOverTheWholeRange) {
  for (long long i = 0; i < soakCount(); ++i) checkPow(std::fabs(anyDouble()), anyDouble());
  // Results spread over the whole range of doubles, subnormals and overflow included.
  for (long long i = 0; i < soakCount(); ++i) {
    const double x = std::fabs(spread(-1074, 1023));
    if (x == 1.0 || x == 0.0) continue;
    checkPow(x, uniform(-760.0, 720.0) / std::log(x));
  }
}

TEST_F(MpfrOracleTest, PowerNearOneAndNearTheLimits) {
  for (long long i = 0; i < soakCount(); ++i) {  // x within 2^20 ulps of 1, large y
    const double x = nudge(1.0, 1 << (next() % 21));
    if (x == 1.0) continue;
    checkPow(x, uniform(-760.0, 720.0) / std::log(x));
  }
  // ln of the overflow threshold, of the smallest normal and of half the smallest subnormal.
  const double limits[] = {709.782712893384, -708.3964185322641, -744.4400719213812, -745.1332191019411};
  for (long long i = 0; i < soakCount(); ++i) {
    const double x = std::fabs(spread(-20, 20));
    if (x == 1.0) continue;
    const double t = limits[next() % 4] + uniform(-1e-9, 1e-9) * static_cast<double>(1 << (next() % 30));
    checkPow(x, t / std::log(x));
  }
}

TEST_F(MpfrOracleTest, PowerWholeAndHalfExponents) {
  for (long long i = 0; i < soakCount(); ++i) {  // negative bases, whole exponents
    const double x = -std::fabs(spread(-12, 12));
    checkPow(x, std::floor(uniform(-1100.0, 1100.0)));
  }
  for (long long i = 0; i < soakCount(); ++i) {  // small integers to small powers: exact and halfway results
    const double base = static_cast<double>(next() % (1u << 20) + 1) * std::ldexp(1.0, static_cast<int>(next() % 80) - 40);
    const double n = static_cast<double>(next() % 8 + 1);
    const double squared = base * base;
    checkPow(base, n);
    checkPow(base, -n);
    checkPow(squared, n / 2.0);
    checkPow(squared * squared, n / 4.0);
  }
}

TEST_F(MpfrOracleTest, PowerAccuratePathAlone) {
  for (long long i = 0; i < soakCount() / 8; ++i) {
    const double x = std::fabs(spread(-1074, 1023));
    if (x == 1.0 || x == 0.0) continue;
    const double y = uniform(-740.0, 705.0) / std::log(x);
    if (y == 0.0) continue;
    check("accuratePow", x, y, crmath::accuratePow(x, y), mpfr_.pow(x, y));
  }
}

}  // namespace
}  // namespace corvane
