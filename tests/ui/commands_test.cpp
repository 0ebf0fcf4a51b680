// The line Generate prints (the state in eight upper-case hex digits and the voice's name) and the
// text of the About box.
#include "ui/commands.h"

#include "ui/about.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(SoundLine, StateInEightUpperCaseHexDigitsThenTheVoice) {
  EXPECT_EQ(soundLine(0x0000ABCDu, VoiceId::FmMatrix), "0x0000ABCD FmMatrixVoice");
  EXPECT_EQ(soundLine(0u, VoiceId::SweptOsc), "0x00000000 SweptOscVoice");
  EXPECT_EQ(soundLine(0xFFFFFFFFu, VoiceId::Spring), "0xFFFFFFFF SpringVoice");
}

TEST(AboutText, NamesTheLicenceAndTheRenderLineOfTheCurrentSound) {
  const std::string withSound = aboutText(0x6A99B44Cu);
  EXPECT_NE(withSound.find("MIT License"), std::string::npos);
  EXPECT_NE(withSound.find("\ncorvane-render -s 0x6A99B44C"), std::string::npos) << withSound;
  const std::string withoutSound = aboutText(std::nullopt);
  EXPECT_EQ(withoutSound.find("corvane-render"), std::string::npos) << withoutSound;
  EXPECT_EQ(withSound.rfind(withoutSound, 0), 0u);  // the same text, with the line added
}

}  // namespace
}  // namespace corvane
