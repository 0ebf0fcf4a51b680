// The page's picture: the desktop display composed in WebAssembly and handed to the page as pixels.
// The page writes each sound's samples into sampleBuffer and keeps randomSource moving as the desktop
// does: every composition takes its 1,760 draws, and a new sound starts from the state they leave.
// It also gives the page what the desktop's menu and volume use: the voices' titles, the volume steps,
// their gains and the volume overlay.
#include <cstdint>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "playback/volume_level.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "synth/voices.h"
#include "ui/display/display.h"
#include "ui/display/volume_overlay.h"
#include "ui/display/window_shape.h"

using namespace corvane;

namespace {

// The page holds a volume level as one number: its step, plus this when muted. 0 is 0 dB.
constexpr int kMutedCode = 0x100;

VolumeLevel levelFromCode(int code) { return {code & ~kMutedCode, (code & kMutedCode) != 0}; }

int codeOfLevel(VolumeLevel level) { return level.step | (level.muted ? kMutedCode : 0); }

// A string handed to the page, valid until the next call that returns one.
const char* handedOver(std::string_view text) {
  static std::string held;
  held = text;
  return held.c_str();
}

}  // namespace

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

// The volume's figure and bar over the picture composed last, as the desktop shows a change; no draws.
EMSCRIPTEN_KEEPALIVE void corvane_picture_draw_volume(int level) {
  drawVolumeOverlay(backBuffer, levelFromCode(level));
}

// The level after Up, Down and M.
EMSCRIPTEN_KEEPALIVE int corvane_picture_volume_louder(int level) {
  return codeOfLevel(louder(levelFromCode(level)));
}
EMSCRIPTEN_KEEPALIVE int corvane_picture_volume_quieter(int level) {
  return codeOfLevel(quieter(levelFromCode(level)));
}
EMSCRIPTEN_KEEPALIVE int corvane_picture_volume_mute_toggled(int level) {
  return codeOfLevel(withMuteToggled(levelFromCode(level)));
}

// The factor a played 16-bit value is multiplied by: 1 at 0 dB, 0 when muted.
EMSCRIPTEN_KEEPALIVE double corvane_picture_volume_gain(int level) { return volumeGain(levelFromCode(level)); }

// "-6 dB", or "MUTE", as the overlay shows it.
EMSCRIPTEN_KEEPALIVE const char* corvane_picture_volume_figure(int level) {
  return handedOver(volumeFigure(levelFromCode(level)));
}

EMSCRIPTEN_KEEPALIVE int corvane_picture_voice_count() { return kVoiceCount; }

// "SpringVoice": the voice as lines and corvane.find name it.
EMSCRIPTEN_KEEPALIVE const char* corvane_picture_voice_name(int voice) {
  return handedOver(voiceName(static_cast<VoiceId>(voice)));
}

// "Spring": the voice in plain words, as the menu shows it.
EMSCRIPTEN_KEEPALIVE const char* corvane_picture_voice_title(int voice) {
  return handedOver(voiceTitle(static_cast<VoiceId>(voice)));
}

}  // extern "C"
