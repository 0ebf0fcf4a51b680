// Random arguments for the math tests and the soak: any bit pattern, uniform in a range, spread over
// binary exponents, or a given double moved by a few units in the last place.
#pragma once

#include <bit>
#include <cstdint>
#include <random>

namespace corvane {

class RandomDoubles {
 public:
  explicit RandomDoubles(std::uint64_t seed) : random_(seed) {}

  std::uint64_t next() { return random_(); }
  double anyDouble() { return std::bit_cast<double>(random_()); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  // A double of random mantissa and sign with binary exponent in [lo, hi] (subnormal below -1022).
  double spread(int lo, int hi) {
    const int exponent = lo + static_cast<int>(random_() % static_cast<unsigned>(hi - lo + 1));
    const auto e = static_cast<std::uint64_t>(exponent < -1022 ? 0 : exponent + 1023);
    return std::bit_cast<double>((random_() >> 12) | (e << 52) | (random_() & (1ull << 63)));
  }
  // x moved by up to `ulps` units in the last place either way.
  double nudge(double x, int ulps) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return std::bit_cast<double>(bits + static_cast<std::int64_t>(random_() % (2 * ulps + 1)) - ulps);
  }

 private:
  std::mt19937_64 random_;
};

}  // namespace corvane
