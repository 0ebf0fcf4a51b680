// The page's picture: the desktop display composed in WebAssembly and handed to the page as pixels.
// The page writes each sound's samples into sampleBuffer and keeps randomSource moving as the desktop
// does: every composition takes its 1,760 draws, and a new sound starts from the state they leave.
#include <cstdint>

#include <emscripten/emscripten.h>

#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "ui/display/display.h"
#include "ui/display/window_shape.h"

using namespace corvane;

extern "C" {

// Decodes the skin once; the address of the 400 x 300 picture, top-down rows of red, green, blue.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* corvane_picture_setup() {
  setupDisplay();
  return backBuffer.rgb.data();
}

// One byte per pixel of the picture: 1 inside the television's outline, 0 outside.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* corvane_picture_shape() { return windowShapeMask().data(); }

// The 44,100 samples the trace shows.
EMSCRIPTEN_KEEPALIVE double* corvane_picture_samples() { return sampleBuffer.data(); }

EMSCRIPTEN_KEEPALIVE void corvane_picture_seed(std::uint32_t state) { randomSource.seed(state); }

EMSCRIPTEN_KEEPALIVE std::uint32_t corvane_picture_state() { return randomSource.state(); }

// Skin, baseline and a fresh trace of the samples into the picture.
EMSCRIPTEN_KEEPALIVE void corvane_picture_compose() { composeDisplay(); }

}  // extern "C"
