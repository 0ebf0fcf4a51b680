// The walk to the next sound of one voice: the draw-only chain stops at the very sound that presses
// of Generate in a row, each synthesised, would reach first.
#include <gtest/gtest.h>

#include <cstdint>

#include "synth/sound_chain.h"
#include "synth/sound_line.h"
#include "synth_fixture.h"

namespace corvane::testing {
namespace {

using VoiceWalkTest = SynthTest;

// Generate pressed again and again from `live`, every sound synthesised, until one of `voice`.
RenderedSound firstByGenerating(std::uint32_t live, VoiceId voice) {
  std::uint32_t state = live;
  for (int press = 0; press <= kMaxSkippedSounds; ++press) {
    const RenderedSound sound = renderSound(state);
    if (sound.voice == voice) return sound;
    state = sound.endState;
  }
  ADD_FAILURE() << "no " << voiceName(voice) << " from " << stateText(live);
  return {};
}

TEST_F(VoiceWalkTest, FindsTheSoundThatGeneratePressedUntilThatVoiceReaches) {
  const struct {
    std::uint32_t live;
    VoiceId voice;
  } cases[] = {
      {0x6A99B44Cu, VoiceId::Spring},
      {0x00000001u, VoiceId::Stacked},  // one outcome of 19: usually several sounds away
      {0xDEADBEEFu, VoiceId::TripleOsc},
      {0x12345678u, VoiceId::SweptOsc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(stateText(c.live) + " " + std::string(voiceName(c.voice)));
    const RenderedSound expected = firstByGenerating(c.live, c.voice);
    const auto found = SoundChain(c.live, c.voice).next();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, expected.state);
    EXPECT_EQ(found->voice, c.voice);
    EXPECT_EQ(found->endState, expected.endState);  // the live sequence goes on from the same place
  }
}

TEST_F(VoiceWalkTest, AVoiceAlreadyNextIsTheSoundOfTheLiveStateItself) {
  const std::uint32_t live = 0x6A99B44Cu;
  const VoiceId voice = skipSound(live).voice;
  const auto found = SoundChain(live, voice).next();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->state, live);
}

}  // namespace
}  // namespace corvane::testing
