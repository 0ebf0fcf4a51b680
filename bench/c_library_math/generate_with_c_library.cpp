// Part of the baseline build of the synthesis, whose namespace is renamed to corvane_libm: one sound
// from a generator state, made with the C library's functions.
#include <cstdint>

#include "synth/pipeline.h"
#include "synth/random_source.h"

namespace corvane {

int generateWithCLibrary(std::uint32_t state) {
  randomSource.seed(state);
  return static_cast<int>(generateSample());
}

}  // namespace corvane
