// One press of Generate: a new random sound in the sample buffer.
#pragma once

#include "synth/voices.h"

namespace corvane {

// Clears the filters, runs one randomly chosen voice, an optional random low- or high-pass, the
// clamp, the peak normalisation and a 100-sample fade-out. Returns the voice it chose.
VoiceId generateSample();

// Takes exactly the draws of generateSample without computing a sample, and returns the voice it
// would choose: the generator ends in the state generateSample would leave. Cheap (a few hundred
// draws), so a chain of sounds can be walked without synthesis. Leaves the buffer and filters alone.
VoiceId skipSample();

}  // namespace corvane
