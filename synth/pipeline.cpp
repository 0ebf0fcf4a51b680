#include "synth/pipeline.h"

#include "synth/filters/filter_bank.h"
#include "synth/math/cr_math.h"
#include "synth/normalize.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"

namespace corvane {

namespace {

// Two draws, then one for each sample index; none of their values is used.
constexpr int kLeadingDraws = 2 + kSampleCount;
constexpr int kPostFilterSlot = 0;
constexpr int kFadeLength = 100;

void filterInPlace(const FilterCoefficients& filter) {
  FilterBank& filters = activeFilters();
  for (double& sample : activeSamples()) sample = runFilter(filters, kPostFilterSlot, sample, filter);
}

void clamp() {
  // A value that is not a number fails both tests and stays as it is.
  for (double& sample : activeSamples()) {
    if (sample > 1.0) {
      sample = 1.0;
    } else if (sample < -1.0) {
      sample = -1.0;
    }
  }
}

void fadeOut() {
  SampleBuffer& samples = activeSamples();
  for (int j = 0; j < kFadeLength; ++j) {
    double& sample = samples[kSampleCount - 1 - j];
    sample = sample * (static_cast<double>(j) * 0.01);
  }
}

// The choice of post-filter: a second randBelow(3) only when the first is not 0.
enum class PostFilter { LowPass, HighPass, None };

PostFilter drawPostFilter() {
  if (randBelow(3) == 0) return PostFilter::LowPass;
  if (randBelow(3) == 0) return PostFilter::HighPass;
  return PostFilter::None;
}

}  // namespace

VoiceId generateSample() {
  clearFilterBank();
  skipDraws(kLeadingDraws);
  const VoiceId voice = voiceForDraw(randBelow(19));
  voiceRoutine(voice)();

  // Cutoff and resonance are drawn whether or not a filter follows.
  const double cutoff = crPow(0.0007, randUnit());
  const double resonance = randUnit();
  switch (drawPostFilter()) {
    case PostFilter::LowPass:
      filterInPlace(lowPassCoefficients(cutoff, resonance));
      break;
    case PostFilter::HighPass:
      filterInPlace(highPassCoefficients(cutoff, resonance));
      break;
    case PostFilter::None:
      break;
  }
  clamp();
  normalizePeak();
  fadeOut();
  return voice;
}

VoiceId skipSample() {
  skipDraws(kLeadingDraws);
  const VoiceId voice = voiceForDraw(randBelow(19));
  voiceSkipRoutine(voice)();
  skipDraws(2);  // cutoff and resonance
  drawPostFilter();
  return voice;
}

}  // namespace corvane
