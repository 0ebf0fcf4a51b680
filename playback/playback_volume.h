// The playback volume as the fills see it: set by the commands, read once at the start of each fill.
#pragma once

#include "playback/volume_level.h"

namespace corvane {

// Takes effect from the next fill on; segments already filled play out at the level they had.
void setPlaybackVolume(VolumeLevel level);
VolumeLevel playbackVolume();

}  // namespace corvane
