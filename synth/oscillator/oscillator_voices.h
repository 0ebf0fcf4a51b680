// Three-oscillator voices: free-running (TripleOscVoice) and ring-modulated (CrossModVoice).
#pragma once

namespace corvane {

void TripleOscVoice();
void CrossModVoice();

// Their draws alone: the generator ends where the voices leave it.
void skipTripleOscVoice();
void skipCrossModVoice();

}  // namespace corvane
