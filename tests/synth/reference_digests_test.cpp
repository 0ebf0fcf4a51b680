// Every sound of the reference table, rendered from its state: the voice, the draws, the end state and
// the SHA-256 of both the raw doubles and the 16-bit WAV. The table lives in the repository, so these
// run in any clone. Slices of the table are separate tests, so that CTest runs them side by side.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export/sample_format.h"
#include "reference_digests.h"
#include "sha256.h"
#include "synth/sound_chain.h"
#include "synth_fixture.h"

namespace corvane::testing {
namespace {

constexpr std::size_t kTableSize = 1000;
constexpr int kSlices = 20;
constexpr std::size_t kSliceSize = kTableSize / kSlices;

TEST(ReferenceDigestTableTest, HoldsEverySoundTheSlicesCheck) {
  EXPECT_EQ(digestTable().size(), kTableSize) << CORVANE_REFERENCE_DIGESTS;
}

class ReferenceDigestTest : public SynthTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReferenceDigestTest, SoundsMatchTheirFingerprints) {
  const std::vector<Digest>& table = digestTable();
  const std::size_t first = static_cast<std::size_t>(GetParam()) * kSliceSize;
  ASSERT_LE(first + kSliceSize, table.size());
  std::vector<std::byte> encoded;
  for (std::size_t i = first; i < first + kSliceSize; ++i) {
    const Digest& d = table[i];
    SCOPED_TRACE(::testing::Message() << "line " << d.line << ", state 0x" << std::hex << std::uppercase << d.state);
    const RenderedSound sound = renderSound(d.state);
    EXPECT_EQ(voiceName(sound.voice), d.voice);
    EXPECT_EQ(sound.endState, d.endState);
    EXPECT_EQ(drawsBetween(d.state, sound.endState), d.draws);
    encodeSound(SampleFormat::F64, sampleBuffer, encoded);
    EXPECT_EQ(sha256Hex(encoded), d.sha256F64);
    encodeSound(SampleFormat::Pcm16, sampleBuffer, encoded);
    EXPECT_EQ(sha256Hex(encoded), d.sha256Wav);
  }
}

INSTANTIATE_TEST_SUITE_P(Slices, ReferenceDigestTest, ::testing::Range(0, kSlices));

}  // namespace
}  // namespace corvane::testing
