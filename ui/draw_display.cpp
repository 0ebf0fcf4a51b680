// One repaint: a fresh picture composed off-screen and shown in one piece.
#include "ui/draw_display.h"

#include "platform/window.h"
#include "ui/display/back_buffer.h"
#include "ui/display/display.h"
#include "ui/display/volume_overlay.h"
#include "ui/volume_control.h"

namespace corvane {

void drawDisplay() {
  if (!composeDisplay()) return;
  if (volumeShown(platform::tickCount())) drawVolumeOverlay(backBuffer, currentVolume());
  platform::presentImage(backBuffer.rgb.data(), BackBuffer::width, BackBuffer::height);
}

}  // namespace corvane
