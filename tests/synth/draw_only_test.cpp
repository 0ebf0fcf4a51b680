// The draw-only pass: the generator jump, and skipSample against the draws and end states of the
// reference sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw_control.h"
#include "reference_digests.h"
#include "synth/pipeline.h"
#include "synth/sound_line.h"
#include "synth_fixture.h"

namespace corvane::testing {
namespace {

using DrawOnlyTest = SynthTest;

TEST(RandomSourceSkipTest, EqualsThatManyDraws) {
  for (const std::uint64_t count : {0ull, 1ull, 2ull, 3ull, 1000ull, 44102ull, 123457ull}) {
    RandomSource stepped;
    stepped.seed(0xDEADBEEFu);
    for (std::uint64_t i = 0; i < count; ++i) stepped.next();
    RandomSource jumped;
    jumped.seed(0xDEADBEEFu);
    jumped.skip(count);
    EXPECT_EQ(jumped.state(), stepped.state()) << count;
  }
  // The generator's period is 2^32: a full turn comes back to the start.
  RandomSource r;
  r.seed(12345u);
  r.skip(1ull << 32);
  EXPECT_EQ(r.state(), 12345u);
}

struct DrawRecord {
  std::string kind;  // "sound": generateSample; "voice": the voice alone
  std::uint32_t state = 0;
  std::string voice;
  long long draws = 0;
  std::uint32_t endState = 0;
};

// The manifest's sounds and voices from tests/data/draw_counts.tsv, then the fingerprinted sounds.
std::vector<DrawRecord> drawRecords() {
  std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/tests/data/draw_counts.tsv");
  std::vector<DrawRecord> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    DrawRecord r;
    std::string state, endState;
    fields >> r.kind >> state >> r.voice >> r.draws >> endState;
    r.state = static_cast<std::uint32_t>(std::stoul(state, nullptr, 16));
    r.endState = static_cast<std::uint32_t>(std::stoul(endState, nullptr, 16));
    records.push_back(r);
  }
  for (const Digest& d : digestTable()) records.push_back({"sound", d.state, d.voice, d.draws, d.endState});
  return records;
}

TEST_F(DrawOnlyTest, EndsEveryReferenceSoundAndVoiceWhereItsDrawsDo) {
  const std::vector<DrawRecord> records = drawRecords();
  ASSERT_GE(records.size(), 1000u);
  int voicesAlone = 0;
  for (const DrawRecord& r : records) {
    // The record holds together: its draws lead from its state to its end state.
    ASSERT_EQ(advance(r.state, r.draws), r.endState) << stateText(r.state);
    randomSource.seed(r.state);
    if (r.kind == "sound") {
      EXPECT_EQ(voiceName(skipSample()), r.voice) << stateText(r.state);
    } else {
      const auto voice = voiceFromName(r.voice);
      ASSERT_TRUE(voice) << r.voice;
      voiceSkipRoutine(*voice)();
      ++voicesAlone;
    }
    EXPECT_EQ(randomSource.state(), r.endState) << r.kind << ' ' << r.voice << ' ' << stateText(r.state);
  }
  EXPECT_EQ(voicesAlone, kVoiceCount);
}

TEST_F(DrawOnlyTest, AgreesWithGenerationAndLeavesTheSoundAlone) {
  // Both halves of every voice choice in the chain from one state, compared with real generation.
  std::uint32_t state = 7u;
  for (int i = 0; i < 40; ++i) {
    randomSource.seed(state);
    const VoiceId generated = generateSample();
    const std::uint32_t end = randomSource.state();
    const std::vector<double> sound(sampleBuffer.begin(), sampleBuffer.end());
    randomSource.seed(state);
    EXPECT_EQ(skipSample(), generated) << stateText(state);
    EXPECT_EQ(randomSource.state(), end) << stateText(state);
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), sampleBuffer.begin()));
    state = end;
  }
}

}  // namespace
}  // namespace corvane::testing
