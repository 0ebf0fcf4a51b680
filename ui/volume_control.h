// The playback volume of this run (never stored), and how long a change shows on the television.
#pragma once

#include <cstdint>

#include "playback/volume_level.h"

namespace corvane {

// How long the figure and bar stay after a change; the first repaint after that leaves them out.
inline constexpr std::uint32_t kVolumeShownMilliseconds = 1500;

VolumeLevel currentVolume();

// Sets the level for playback from the next fill on and shows it from `now` (a tick count).
void changeVolume(VolumeLevel level, std::uint32_t now);

// Whether a repaint at `now` shows the volume: within kVolumeShownMilliseconds of the last change.
bool volumeShown(std::uint32_t now);

}  // namespace corvane
