// The volume of a run: a change reaches playback and shows for 1.5 s, across the tick count's wrap.
#include "ui/volume_control.h"

#include <gtest/gtest.h>

#include "playback/playback_volume.h"

namespace corvane {
namespace {

TEST(VolumeControl, AChangeReachesPlaybackAndShowsForOneAndAHalfSeconds) {
  EXPECT_FALSE(volumeShown(0));  // nothing shows before the first change
  const struct {
    std::uint32_t changedAt;
    std::uint32_t now;
    bool shown;
  } cases[] = {
      {1000, 1000, true},
      {1000, 2499, true},
      {1000, 2500, false},
      {0xFFFFFF00u, 0xFFFFFF00u + 1499, true},  // the tick count wraps meanwhile
      {0xFFFFFF00u, 0xFFFFFF00u + 1500, false},
  };
  for (const auto& c : cases) {
    changeVolume({2, false}, c.changedAt);
    EXPECT_EQ(volumeShown(c.now), c.shown) << c.changedAt << " then " << c.now;
  }
  changeVolume({7, true}, 0);
  EXPECT_EQ(currentVolume(), (VolumeLevel{7, true}));
  EXPECT_EQ(playbackVolume(), (VolumeLevel{7, true}));
  changeVolume({}, 0);
}

}  // namespace
}  // namespace corvane
