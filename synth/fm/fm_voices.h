// Six-operator FM voices: a cross-modulating matrix (FmMatrixVoice) and detuned sines with a fold (FmFoldVoice).
#pragma once

namespace corvane {

void FmMatrixVoice();
void FmFoldVoice();

// Runs FmMatrixVoice on a randBelow(2) draw of 0 and FmFoldVoice otherwise.
void runRandomFmVoice();

// The draws of the routines above without their synthesis: the generator ends where they leave it.
void skipFmMatrixVoice();
void skipFmFoldVoice();
void skipRandomFmVoice();

}  // namespace corvane
