// Makes one sound from a generator state, exactly as a press of Generate would from that state, and
// walks the chain of sounds that presses in a row make, without synthesising the ones passed over.
#pragma once

#include <cstdint>
#include <optional>

#include "synth/voices.h"

namespace corvane {

struct RenderedSound {
  std::uint32_t state = 0;     // the generator state before the sound: its identity
  VoiceId voice{};             // the voice that generation chose
  std::uint32_t endState = 0;  // the state it left, from which the next sound starts
  std::uint64_t index = 0;     // its place in the chain from the run's first state, from 0
};

// Seeds this thread's generator with state and runs generateSample; the samples are left in this
// thread's buffer (sampleBuffer unless the thread has bound a workspace of its own).
RenderedSound renderSound(std::uint32_t state);

// What renderSound(state) would return, from the draws alone: no sample is computed.
RenderedSound skipSound(std::uint32_t state);

// Consecutive sounds a voice search passes over without a match before it gives up. Every voice is
// chosen by at least one of 19 outcomes, so a thousand misses in a row do not happen by chance.
inline constexpr int kMaxSkippedSounds = 1000;

// The sounds that presses of Generate in a row make from a first state, keeping only those of one
// voice when one is given. Walks the chain with the draw-only pass, so passing over costs no
// synthesis.
class SoundChain {
 public:
  SoundChain(std::uint32_t firstState, std::optional<VoiceId> voice) : state_(firstState), voice_(voice) {}

  // The next sound to keep, or none after kMaxSkippedSounds misses in a row (searchStart() then
  // tells where that search began).
  std::optional<RenderedSound> next();
  std::uint32_t searchStart() const { return searchStart_; }

 private:
  std::uint32_t state_;
  std::optional<VoiceId> voice_;
  std::uint64_t index_ = 0;
  std::uint32_t searchStart_ = 0;
};

}  // namespace corvane
