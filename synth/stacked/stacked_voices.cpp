#include "synth/stacked/stacked_voices.h"

#include "synth/filters/filter_bank.h"
#include "synth/math/cr_math.h"
#include "synth/noise/noise_loop.h"
#include "synth/normalize.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"
#include "synth/spring/spring.h"

namespace corvane {

namespace {

constexpr int kPasses = 10;
constexpr int kCopySlot = 0;

void runBase() {
  if (randBelow(2) == 0) {
    NoiseLoopVoice();
  } else {
    SpringVoice();
  }
}

void runPass() {
  if (randBelow(2) == 0) {
    NoiseLoopProcess();
  } else {
    SpringProcess();
  }
}

void skipBase() {
  if (randBelow(2) == 0) {
    skipNoiseLoopVoice();
  } else {
    skipSpringVoice();
  }
}

void skipPass() {
  if (randBelow(2) == 0) {
    skipNoiseLoopProcess();
  } else {
    skipSpringProcess();
  }
}

// Adds the filter's response to each sample; the filter state follows the old values.
void addFilteredCopy(const FilterCoefficients& filter) {
  FilterBank& filters = activeFilters();
  for (double& sample : activeSamples()) sample = sample + runFilter(filters, kCopySlot, sample, filter);
}

}  // namespace

void StackedVoice() {
  runBase();
  for (int pass = 0; pass < kPasses; ++pass) runPass();
  normalizePeak();
}

void StackedFilterVoice() {
  runBase();
  for (int pass = 0; pass < kPasses; ++pass) {
    runPass();
    const double cutoff = crPow(0.0007, randUnit());
    const double resonance = randRange(0.5, 1.0);
    if (randBelow(3) == 0) {
      addFilteredCopy(lowPassCoefficients(cutoff, resonance));
    } else if (randBelow(3) == 0) {
      addFilteredCopy(highPassCoefficients(cutoff, resonance));
    }
  }
  normalizePeak();
}

void skipStackedVoice() {
  skipBase();
  for (int pass = 0; pass < kPasses; ++pass) skipPass();
}

void skipStackedFilterVoice() {
  skipBase();
  for (int pass = 0; pass < kPasses; ++pass) {
    skipPass();
    skipDraws(2);  // cutoff and resonance
    if (randBelow(3) != 0) randBelow(3);
  }
}

}  // namespace corvane
