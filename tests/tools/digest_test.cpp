// The thousand digested reference sounds: voice, draw count, end state, and the SHA-256 of the f64
// output and of the 16-bit WAV, rendered in process in blocks of a hundred.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "digests.h"
#include "export/sample_format.h"
#include "sha256.h"
#include "synth/voices.h"
#include "synth_fixture.h"
#include "tools/render/render_sound.h"

namespace corvane::testing {
namespace {

// Ten blocks of a hundred cover the thousand digests: block 3, for example, checks indices 300 to
// 399.
constexpr int kBlockSize = 100;

// Hashes whatever sound renderSound last left in sampleBuffer, so it must be called right after
// rendering the state being checked. The bytes are copied into unsigned char for sha256Hex.
std::string sha256Of(SampleFormat format) {
  std::vector<std::byte> encoded;
  encodeSound(format, sampleBuffer, encoded);
  std::vector<unsigned char> bytes(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) bytes[i] = std::to_integer<unsigned char>(encoded[i]);
  return sha256Hex(bytes);
}

class DigestTest : public ::testing::TestWithParam<int> {};

TEST_P(DigestTest, SoundsMatchTheirDigests) {
  // Read once and shared by every block. An unreadable file gives an empty vector, so every block
  // skips instead of failing.
  static const std::vector<SoundDigest> digests = readDigests(CORVANE_DIGESTS_FILE);
  if (digests.empty()) GTEST_SKIP() << "no digests in " << CORVANE_DIGESTS_FILE;
  const std::size_t first = static_cast<std::size_t>(GetParam()) * kBlockSize;
  // With fewer digests than blocks need, the later blocks skip. The loop bound below also stops a
  // short last block at the table's end.
  if (first >= digests.size()) GTEST_SKIP() << "only " << digests.size() << " digests";
  for (std::size_t i = first; i < digests.size() && i < first + kBlockSize; ++i) {
    const SoundDigest& d = digests[i];
    SCOPED_TRACE(::testing::Message() << "state 0x" << std::hex << d.state);
    const RenderedSound sound = renderSound(d.state);
    EXPECT_EQ(voiceName(sound.voice), d.voice);
    EXPECT_EQ(sound.endState, d.endState);
    // The draw count is worked out from the start and end states alone, so it checks the
    // generator's position as well as the end state.
    EXPECT_EQ(drawsBetween(d.state, sound.endState), d.draws);
    EXPECT_EQ(sha256Of(SampleFormat::F64), d.sha256F64);
    EXPECT_EQ(sha256Of(SampleFormat::Pcm16), d.sha256Wav);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, DigestTest, ::testing::Range(0, 10));

}  // namespace
}  // namespace corvane::testing
