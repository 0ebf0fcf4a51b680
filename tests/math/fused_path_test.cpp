// The choice of fast path: the environment decides it, and the fused and generic paths give the same
// bits on the same arguments.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include "synth/math/cr_math.h"

namespace corvane {
namespace {

bool genericAskedFor() {
  const char* value = std::getenv("CORVANE_MATH_PATH");
  return value != nullptr && std::string_view(value) == "generic";
}

TEST(MathPathTest, FollowsTheEnvironmentAndTheProcessor) {
  EXPECT_EQ(crmath::fusedPathActive(), crmath::fusedPathAvailable() && !genericAskedFor());
  if (!crmath::fusedPathAvailable()) GTEST_LOG_(INFO) << "no FMA here: only the generic path runs";
}

// Puts back the path the process started with.
class PathRestorer {
 public:
  PathRestorer() : fused_(crmath::fusedPathActive()) {}
  ~PathRestorer() { crmath::selectFusedPath(fused_); }

 private:
  bool fused_;
};

TEST(MathPathTest, TheGenericPathCanAlwaysBeChosen) {
  const PathRestorer restore;
  EXPECT_FALSE(crmath::selectFusedPath(false));
  EXPECT_FALSE(crmath::fusedPathActive());
  EXPECT_EQ(crmath::selectFusedPath(true), crmath::fusedPathAvailable());
}

// Both paths on the same arguments: the voices' ranges, wide ranges and arguments near multiples of
// pi/256 and near 1 (where the fast paths are closest to their bounds), bit for bit.
TEST(MathPathTest, BothPathsGiveTheSameBits) {
  if (!crmath::fusedPathAvailable()) GTEST_SKIP() << "no FMA here: one path only";
  const PathRestorer restore;
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  struct Call {
    double x, y;
  };
  std::vector<Call> trig;
  std::vector<Call> pow;
  for (int i = 0; i < 200'000; ++i) {
    trig.push_back({unit(random) * 1.5707963267948966, 0});           // the filters' tangents
    trig.push_back({(unit(random) - 0.5) * 2000.0, 0});                // the oscillators' phases
    trig.push_back({std::ldexp(unit(random), -20 + i % 40), 0});       // every scale up to 2^20
    const double k = std::floor(unit(random) * 65536.0);
    trig.push_back({k * 0.012271846303085129 + (unit(random) - 0.5) * 0x1p-30, 0});  // near k pi/256
    pow.push_back({unit(random), unit(random) * 2.0});                  // the springs and the sweeps
    pow.push_back({1.0 + (unit(random) - 0.5) * 0x1p-20, (unit(random) - 0.5) * 1e6});  // near 1
    pow.push_back({std::ldexp(unit(random) + 0.5, i % 200 - 100), (unit(random) - 0.5) * 8.0});
  }
  auto results = [&](bool fused) {
    crmath::selectFusedPath(fused);
    std::vector<std::uint64_t> bits;
    for (const Call& c : trig) {
      bits.push_back(std::bit_cast<std::uint64_t>(crSin(c.x)));
      bits.push_back(std::bit_cast<std::uint64_t>(crCos(c.x)));
      bits.push_back(std::bit_cast<std::uint64_t>(crTan(c.x)));
    }
    for (const Call& c : pow) bits.push_back(std::bit_cast<std::uint64_t>(crPow(c.x, c.y)));
    return bits;
  };
  const std::vector<std::uint64_t> generic = results(false);
  const std::vector<std::uint64_t> fused = results(true);
  ASSERT_EQ(generic.size(), fused.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < generic.size(); ++i) differing += generic[i] != fused[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace corvane
