#include "playback/playback_volume.h"

#include <atomic>

namespace corvane {
namespace {

// Step in the low byte, muted in the next: one word, so a fill never sees half a change.
std::atomic<int> packedLevel{0};

constexpr int kMutedBit = 0x100;

}  // namespace

void setPlaybackVolume(VolumeLevel level) {
  packedLevel.store((level.step & 0xFF) | (level.muted ? kMutedBit : 0), std::memory_order_relaxed);
}

VolumeLevel playbackVolume() {
  const int packed = packedLevel.load(std::memory_order_relaxed);
  return {packed & 0xFF, (packed & kMutedBit) != 0};
}

}  // namespace corvane
