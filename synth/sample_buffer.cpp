#include "synth/sample_buffer.h"

namespace corvane {

SampleBuffer sampleBuffer{};
thread_local constinit SampleBuffer* threadSampleBuffer = &sampleBuffer;

void clearSampleBuffer() { activeSamples().fill(0.0); }

}  // namespace corvane
