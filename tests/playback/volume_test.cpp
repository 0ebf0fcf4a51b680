// The playback volume: its steps and mute, its gains, the scaling rule at the extremes, and a fill at a
// level other than 0 dB.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "playback/fill_segment.h"
#include "playback/volume_level.h"
#include "playback_fixture.h"

namespace corvane::testing {
namespace {

// Each case applies one change to a starting level. A muted level keeps its step, so unmuting
// returns to the level that was held.
TEST(VolumeLevel, StepsMuteAndComeBack) {
  const VolumeLevel full{0, false};
  const VolumeLevel quietest{kQuietestVolumeStep, false};
  const VolumeLevel mutedAtQuietest{kQuietestVolumeStep, true};
  const VolumeLevel mutedAtMinusSix{2, true};
  const struct {
    const char* name;
    VolumeLevel (*change)(VolumeLevel);
    VolumeLevel from;
    VolumeLevel to;
  } cases[] = {
      {"down from 0 dB", quieter, full, {1, false}},
      {"up at 0 dB stays", louder, full, full},
      {"down to -45 dB", quieter, {14, false}, quietest},
      {"one more down mutes", quieter, quietest, mutedAtQuietest},
      {"down while muted stays muted", quieter, mutedAtMinusSix, mutedAtMinusSix},
      {"up while muted unmutes at the level held", louder, mutedAtQuietest, quietest},
      {"up from -6 dB", louder, {2, false}, {1, false}},
      {"M mutes", withMuteToggled, {2, false}, mutedAtMinusSix},
      {"M again gives the level back", withMuteToggled, mutedAtMinusSix, {2, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.change(c.from), c.to) << c.name;
  // Both checks fit 3 dB a step: step 2 gives -6, and the quietest step, one below step 14, gives
  // -45.
  EXPECT_EQ(quietest.decibels(), -45);
  EXPECT_EQ((VolumeLevel{2, false}.decibels()), -6);
}

// The gain for step s should be 10^(-3s/20). For example, step 2 gives about 0.5012, and a muted
// level gives 0 at any step.
TEST(VolumeLevel, GainsAreTenToTheMinusThreeStepsOverTwentyAndMuteIsZero) {
  EXPECT_EQ(volumeGain({0, false}), 1.0);
  for (int step = 1; step <= kQuietestVolumeStep; ++step) {
    const double exact = std::pow(10.0, -3.0 * step / 20.0);
    const double gain = volumeGain({step, false});
    // The table holds the nearest double; the C library's pow is allowed an ulp or two.
    EXPECT_LE(std::fabs(gain - exact), 2 * std::numeric_limits<double>::epsilon() * exact) << "step " << step;
    // The gains must fall strictly with each step, so no two steps sound alike.
    EXPECT_LT(gain, volumeGain({step - 1, false}));
    EXPECT_EQ(volumeGain({step, true}), 0.0);
  }
  // Each 3 dB step very nearly halves the power.
  EXPECT_NEAR(volumeGain({1, false}) * volumeGain({1, false}), 0.5, 0.002);
}

// At unity gain, the scaling must give back each value in ±32766 unchanged.
TEST(VolumeLevel, ZeroDecibelsLeavesEveryDeviceValueAsItIs) {
  for (int v = -32766; v <= 32766; ++v) {
    ASSERT_EQ(scaleByVolume(static_cast<std::int16_t>(v), 1.0), v);
  }
}

// Scaling multiplies by the gain and then truncates toward zero. For example, 32766 × 0.70795 ≈
// 23196.55 becomes 23196, and the negative value becomes -23196 rather than -23197.
TEST(VolumeLevel, ScalesThenTruncatesTowardZeroAtTheExtremes) {
  const struct {
    std::int16_t value;
    int step;
    std::int16_t expected;
  } cases[] = {
      {32766, 1, 23196},    // 23,196.55...
      {-32766, 1, -23196},  // toward zero, not down
      {32766, 2, 16421},    // 16,421.90...
      {-32766, 2, -16421},
      {32766, kQuietestVolumeStep, 184},  // 184.25...
      {-32766, kQuietestVolumeStep, -184},
      {1, 1, 0},  // the smallest values vanish at any level below 0 dB
      {-1, 1, 0},
      {2, 1, 1},
      {-2, 1, -1},
      {177, kQuietestVolumeStep, 0},  // 0.995...
      {178, kQuietestVolumeStep, 1},  // 1.000...
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaleByVolume(c.value, volumeGain({c.step, false})), c.expected)
        << c.value << " at step " << c.step;
  }
  // A muted level has gain 0, so even the largest value scales to 0.
  EXPECT_EQ(scaleByVolume(32766, volumeGain({3, true})), 0);
}

using VolumeFillTest = PlaybackTest;

// From state {0, true}, frame n of segment 0 must hold element n + 1 of the known sound, scaled
// the same way on both channels. Element 0 is never sent.
TEST_F(VolumeFillTest, AFillAtALevelSendsTheScaledZeroDecibelValues) {
  loadKnownSound();
  const struct {
    VolumeLevel level;
  } cases[] = {{{0, false}}, {{2, false}}, {{kQuietestVolumeStep, false}}, {{4, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level.step);
    setPlaybackVolume(c.level);
    // The state is reset for each case, since the fill before it moved playback on.
    setPlaybackState({0, true});
    fillSegment(0);
    const double gain = volumeGain(c.level);
    for (int n = 0; n < kSegmentFrames; ++n) {
      const std::int16_t zeroDecibels = toDeviceValue(knownSample(1 + n));
      // The expected value uses the same rule as scaleByVolume: the product truncated toward zero.
      const auto expected = static_cast<std::int16_t>(std::trunc(zeroDecibels * gain));
      const Frame f = ringFrame(0, n);
      ASSERT_EQ(f.left, expected) << "frame " << n;
      ASSERT_EQ(f.right, expected) << "frame " << n;
    }
  }
}

}  // namespace
}  // namespace corvane::testing
