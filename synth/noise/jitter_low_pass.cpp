#include "synth/noise/jitter_low_pass.h"

#include "synth/filters/filter_bank.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"

namespace corvane {

void jitterLowPass(int slot) {
  const double ceiling = randRange(0.01, 1.0);
  if (randBelow(2) == 1) return;
  FilterBank& filters = activeFilters();
  RandomSource& random = activeRandom();
  for (double& sample : activeSamples()) {
    const double cutoff = randRange(random, 0.001, ceiling);
    sample = lowPass(filters, slot, sample, cutoff, 0.0);
  }
}

void skipJitterLowPass() {
  skipDraws(1);  // the ceiling
  if (randBelow(2) == 1) return;
  skipDraws(kSampleCount);  // one cutoff a sample
}

}  // namespace corvane
