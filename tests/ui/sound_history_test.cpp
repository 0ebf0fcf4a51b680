// The history of sounds: its ends, a new sound after going back, and the 100-sound limit.
#include "ui/sound_history.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// On an empty history, each query and step gives an empty, false result rather than failing.
TEST(SoundHistory, EmptyHasNoCurrentSoundAndNoSteps) {
  SoundHistory history;
  EXPECT_FALSE(history.current());
  EXPECT_FALSE(history.canStepBack());
  EXPECT_FALSE(history.canStepForward());
  EXPECT_FALSE(history.stepBack());
  EXPECT_FALSE(history.stepForward());
}

TEST(SoundHistory, OneSoundIsBothEnds) {
  SoundHistory history;
  history.add(7);
  EXPECT_EQ(history.current(), 7u);
  EXPECT_FALSE(history.stepBack());
  EXPECT_FALSE(history.stepForward());
  EXPECT_EQ(history.current(), 7u);
}

// A step returns the new current state. At either end it returns nothing and the position stays
// where it was.
TEST(SoundHistory, StepsBackToTheFirstAndForwardToTheLastThenStops) {
  SoundHistory history;
  for (std::uint32_t state : {10u, 20u, 30u}) history.add(state);
  EXPECT_TRUE(history.canStepBack());
  EXPECT_FALSE(history.canStepForward());
  EXPECT_EQ(history.stepBack(), 20u);
  EXPECT_EQ(history.stepBack(), 10u);
  EXPECT_FALSE(history.canStepBack());
  EXPECT_FALSE(history.stepBack());  // stays on the first
  EXPECT_EQ(history.current(), 10u);
  EXPECT_EQ(history.stepForward(), 20u);
  EXPECT_EQ(history.stepForward(), 30u);
  EXPECT_FALSE(history.stepForward());  // stays on the last
  EXPECT_EQ(history.current(), 30u);
}

// Adding after stepping back keeps the sounds that were ahead. The 4 goes after 3, giving 1, 2, 3,
// 4, and the new sound becomes current at the end.
TEST(SoundHistory, NewSoundAfterGoingBackIsAddedAtTheEndAndKeepsTheOthers) {
  SoundHistory history;
  for (std::uint32_t state : {1u, 2u, 3u}) history.add(state);
  history.stepBack();
  history.stepBack();
  history.add(4);
  EXPECT_EQ(history.size(), 4u);
  EXPECT_EQ(history.current(), 4u);
  EXPECT_FALSE(history.canStepForward());
  EXPECT_EQ(history.stepBack(), 3u);
  EXPECT_EQ(history.stepBack(), 2u);
  EXPECT_EQ(history.stepBack(), 1u);
  EXPECT_FALSE(history.stepBack());
}

// Adding 250 sounds past kCapacity drops the oldest 150 and leaves 151 to 250. Each step back must
// give exactly one less than the sound before it.
TEST(SoundHistory, KeepsTheLastHundredSounds) {
  SoundHistory history;
  for (std::uint32_t state = 1; state <= 250; ++state) history.add(state);
  EXPECT_EQ(history.size(), SoundHistory::kCapacity);
  EXPECT_EQ(history.current(), 250u);
  std::uint32_t expected = 250;
  while (const auto state = history.stepBack()) {
    EXPECT_EQ(*state, --expected);
  }
  // 99 successful steps back from 250 end on 151. After that stepBack returns nothing, and
  // position 0 is the oldest sound kept.
  EXPECT_EQ(expected, 151u);  // the oldest kept is the 151st
  EXPECT_EQ(history.position(), 0u);
}

// With the oldest sound current, adding at the limit drops that sound. The new sound must still
// become current at the end. Then 99 steps back reach 2, which is now the oldest.
TEST(SoundHistory, AtTheLimitTheCurrentSoundStaysPutWhenTheOldestGoes) {
  SoundHistory history;
  for (std::uint32_t state = 1; state <= 100; ++state) history.add(state);
  for (int i = 0; i < 99; ++i) history.stepBack();
  EXPECT_EQ(history.current(), 1u);
  history.add(101);  // 1 is dropped, 101 is current
  EXPECT_EQ(history.current(), 101u);
  for (int i = 0; i < 99; ++i) history.stepBack();
  EXPECT_EQ(history.current(), 2u);
  EXPECT_FALSE(history.canStepBack());
}

}  // namespace
}  // namespace corvane
