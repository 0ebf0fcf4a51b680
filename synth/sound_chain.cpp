#include "synth/sound_chain.h"

#include "synth/pipeline.h"
#include "synth/random_source.h"

namespace corvane {

RenderedSound renderSound(std::uint32_t state) {
  activeRandom().seed(state);
  const VoiceId voice = generateSample();
  return {state, voice, activeRandom().state()};
}

RenderedSound skipSound(std::uint32_t state) {
  activeRandom().seed(state);
  const VoiceId voice = skipSample();
  return {state, voice, activeRandom().state()};
}

std::optional<RenderedSound> SoundChain::next() {
  searchStart_ = state_;
  for (int tries = 0; tries <= kMaxSkippedSounds; ++tries) {
    RenderedSound sound = skipSound(state_);
    sound.index = index_++;
    state_ = sound.endState;
    if (!voice_ || sound.voice == *voice_) return sound;
  }
  return std::nullopt;
}

}  // namespace corvane
