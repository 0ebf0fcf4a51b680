// Every sound of the reference table, rendered from its state: the voice, the draws, the end state and
// the SHA-256 of both the raw doubles and the 16-bit WAV. The table lives in the repository, so these
// run in any clone. Slices of the table are separate tests, so that CTest runs them side by side.
#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/sample_format.h"
#include "sha256.h"
#include "synth_fixture.h"
#include "tools/render/render_sound.h"

namespace corvane::testing {
namespace {

struct Digest {
  int line = 0;  // in the file, for failure messages
  std::uint32_t state = 0;
  std::string voice;
  long long draws = 0;
  std::uint32_t endState = 0;
  std::string sha256F64;
  std::string sha256Wav;
};

constexpr std::size_t kTableSize = 1000;
constexpr int kSlices = 20;
constexpr std::size_t kSliceSize = kTableSize / kSlices;

std::uint32_t parseState(const std::string& text) {
  std::uint32_t value = 0;
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const auto [end, error] = std::from_chars(text.data() + (hex ? 2 : 0), text.data() + text.size(), value, 16);
  if (!hex || error != std::errc{} || end != text.data() + text.size()) {
    ADD_FAILURE() << "not a state: " << text;
  }
  return value;
}

// The table, read once per process; a line that does not parse fails the test that reads it.
const std::vector<Digest>& digestTable() {
  static const std::vector<Digest> table = [] {
    std::vector<Digest> rows;
    std::ifstream in(CORVANE_REFERENCE_DIGESTS);
    EXPECT_TRUE(in) << "cannot read " << CORVANE_REFERENCE_DIGESTS;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (line.empty() || line.starts_with("#")) continue;
      std::istringstream fields(line);
      std::string state, endState;
      Digest d;
      d.line = number;
      fields >> state >> d.voice >> d.draws >> endState >> d.sha256F64 >> d.sha256Wav;
      EXPECT_FALSE(fields.fail()) << "malformed line: " << line;
      d.state = parseState(state);
      d.endState = parseState(endState);
      rows.push_back(d);
    }
    return rows;
  }();
  return table;
}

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
