// A sample buffer, filter bank and generator of one's own, so that sounds can be generated on
// several threads at once.
#pragma once

#include "synth/filters/filter_bank.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"

namespace corvane {

// Everything one generation works on. Large (one sound of doubles): allocate it once, up front.
struct SynthWorkspace {
  SampleBuffer samples{};
  FilterBank filters{};
  RandomSource random{};
};

// While it lives, generation and draws on the calling thread work on `workspace` instead of the
// program's process-wide records; the thread's previous records come back when it ends.
class BoundWorkspace {
 public:
  explicit BoundWorkspace(SynthWorkspace& workspace)
      : samples_(threadSampleBuffer), filters_(threadFilterBank), random_(threadRandomSource) {
    threadSampleBuffer = &workspace.samples;
    threadFilterBank = &workspace.filters;
    threadRandomSource = &workspace.random;
  }
  ~BoundWorkspace() {
    threadSampleBuffer = samples_;
    threadFilterBank = filters_;
    threadRandomSource = random_;
  }
  BoundWorkspace(const BoundWorkspace&) = delete;
  BoundWorkspace& operator=(const BoundWorkspace&) = delete;

 private:
  SampleBuffer* samples_;
  FilterBank* filters_;
  RandomSource* random_;
};

}  // namespace corvane
