// The volume as a television shows it: its figure in dB and a bar, low on the screen, in the trace's
// greens.
#pragma once

#include <string>

#include "playback/volume_level.h"
#include "ui/display/back_buffer.h"

namespace corvane {

// "0 dB", "-3 dB", ..., "-45 dB", or "MUTE".
std::string volumeFigure(VolumeLevel level);

// Draws the figure and a bar of one lit cell per level above silence (16 at 0 dB, 1 at -45 dB, none
// when muted) over whatever the picture holds, within the screen below the trace (rows 199 to 212).
// Takes no draws from the generator.
void drawVolumeOverlay(BackBuffer& image, VolumeLevel level);

}  // namespace corvane
