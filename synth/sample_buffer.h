// The one current sound: one second of mono samples shared by generation, playback, display and export.
#pragma once

#include <array>

namespace corvane {

inline constexpr int kSampleRate = 44100;
inline constexpr int kSampleCount = 44100;

using SampleBuffer = std::array<double, kSampleCount>;

// Process-wide, statically allocated, zero at start. Written only by generation.
extern SampleBuffer sampleBuffer;

// The buffer that generation on this thread writes: sampleBuffer unless the thread has bound a
// workspace of its own (synth/synth_workspace.h).
extern thread_local constinit SampleBuffer* threadSampleBuffer;
inline SampleBuffer& activeSamples() { return *threadSampleBuffer; }

// Zeroes this thread's buffer.
void clearSampleBuffer();

}  // namespace corvane
