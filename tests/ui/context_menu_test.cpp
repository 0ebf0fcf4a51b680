// The menu's voice item names the current voice in plain words.
#include "ui/context_menu.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ContextMenu, MoreLikeThisNamesTheCurrentVoiceInPlainWords) {
  EXPECT_EQ(moreLikeThisLabel(VoiceId::Spring), "&More like this (Spring)");
  EXPECT_EQ(moreLikeThisLabel(VoiceId::FmNoiseLoop), "&More like this (FM noise loop)");
  EXPECT_EQ(moreLikeThisLabel(std::nullopt), "&More like this");
}

TEST(ContextMenu, EveryVoiceHasItsOwnTitle) {
  for (int a = 0; a < kVoiceCount; ++a) {
    EXPECT_FALSE(voiceTitle(static_cast<VoiceId>(a)).empty());
    for (int b = a + 1; b < kVoiceCount; ++b) {
      EXPECT_NE(voiceTitle(static_cast<VoiceId>(a)), voiceTitle(static_cast<VoiceId>(b)));
    }
  }
}

}  // namespace
}  // namespace corvane
