// The device frames of whole play-throughs of generated sounds, compared byte for byte with the
// reference play-throughs.
#include <gtest/gtest.h>

#include <vector>

#include "golden.h"
#include "playback/fill_segment.h"
#include "playback_fixture.h"
#include "synth/filters/filter_bank.h"
#include "synth/pipeline.h"
#include "synth/random_source.h"

namespace corvane::testing {
namespace {

using GoldenFramesTest = PlaybackTest;

// Each entry is reset, seeded and generated on its own, so a failure names its file through the
// trace and does not depend on earlier entries.
TEST_F(GoldenFramesTest, PlayThroughsMatchTheirReferences) {
  const std::vector<GoldenEntry> entries = goldenEntries("frames");
  ASSERT_FALSE(entries.empty());
  for (const GoldenEntry& e : entries) {
    SCOPED_TRACE(e.file);
    clearFilterBank();
    randomSource.seed(e.state);
    generateSample();
    // Playback starts from {0, true}, and the check after the loop expects {0, false}, so the
    // eight fills must carry the sound to its end.
    setPlaybackState({0, true});
    std::vector<std::uint8_t> frames;
    for (int fill = 0; fill < 8; ++fill) {
      // Fills start at segment 2 and wrap around the ring, so fill 0 writes segment 2 %
      // kSegmentCount.
      const int k = (fill + 2) % kSegmentCount;
      fillSegment(k);
      // The segment is copied straight after its fill, before a later fill that wraps back to the
      // same k can overwrite it.
      const std::uint8_t* seg = deviceRing.data() + k * kSegmentBytes;
      frames.insert(frames.end(), seg, seg + kSegmentBytes);
    }
    EXPECT_EQ(playbackState(), (PlaybackState{0, false}));
    const std::vector<unsigned char> expected = readBytes(goldenDir() / e.file);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t b = 0; b < frames.size(); ++b) {
      // For a failing byte b, the message also gives its frame, b / kFrameBytes.
      ASSERT_EQ(frames[b], expected[b]) << "byte " << b << " (frame " << b / kFrameBytes << ")";
    }
  }
}

}  // namespace
}  // namespace corvane::testing
