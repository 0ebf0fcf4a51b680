// Part of the baseline build of the synthesis, whose namespace is renamed to corvane_libm: one sound
// from a generator state, or one voice alone, made with the C library's functions.
#include <cstdint>

#include "synth/filters/filter_bank.h"
#include "synth/pipeline.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "synth/voices.h"

namespace corvane {

int generateWithCLibrary(std::uint32_t state) {
  randomSource.seed(state);
  return static_cast<int>(generateSample());
}

const double* runVoiceWithCLibrary(int voice, std::uint32_t state) {
  randomSource.seed(state);
  clearFilterBank();
  clearSampleBuffer();
  voiceRoutine(static_cast<VoiceId>(voice))();
  return sampleBuffer.data();
}

}  // namespace corvane
