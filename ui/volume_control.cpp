#include "ui/volume_control.h"

#include "playback/playback_volume.h"

namespace corvane {
namespace {

VolumeLevel volume;
bool changedOnce = false;
std::uint32_t changedAt = 0;

}  // namespace

VolumeLevel currentVolume() { return volume; }

void changeVolume(VolumeLevel level, std::uint32_t now) {
  volume = level;
  setPlaybackVolume(level);
  changedOnce = true;
  changedAt = now;
}

bool volumeShown(std::uint32_t now) {
  // Unsigned difference: right across the tick count's wrap.
  return changedOnce && now - changedAt < kVolumeShownMilliseconds;
}

}  // namespace corvane
