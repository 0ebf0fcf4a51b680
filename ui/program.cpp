// The desktop program: start-up in a fixed order, then the message loop.
#include "ui/program.h"

#include <cstdio>

#include "platform/window.h"
#include "playback/playback_control.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "ui/display/display.h"
#include "ui/draw_display.h"
#include "ui/main_window.h"
#include "ui/message_loop.h"
#include "ui/save_command.h"

namespace corvane {

int runProgram() {
  clearSampleBuffer();
  if (!openMainWindow()) {
    std::fprintf(stderr, "corvane: %s\n", platform::windowSystemError());
    return 1;
  }
  setupDisplay();
  openAudio();  // without a sound device the program runs silent
  setupSaveDialog();
  drawDisplay();
  // The start-up picture drew from the initial state; everything later from the seeded sequence.
  randomSource.seed(platform::tickCount());
  const int status = runMessageLoop();
  // RefillThread polls the device until it is told to stop: stop it and close the device before the
  // process exits, rather than let it poll a sound driver that the exit is already unloading.
  closeAudio();
  return status;
}

}  // namespace corvane
