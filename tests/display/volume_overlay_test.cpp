// The volume overlay: where it draws, in which colours, its figure and its lit cells.
#include "ui/display/volume_overlay.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::testing {
namespace {

constexpr Rgb kDark{2, 5, 3};
constexpr Rgb kLit{10, 106, 30};
constexpr Rgb kUnlit{0, 78, 15};

std::unique_ptr<BackBuffer> darkPicture() {
  auto image = std::make_unique<BackBuffer>();
  for (int y = 0; y < BackBuffer::height; ++y) {
    for (int x = 0; x < BackBuffer::width; ++x) setPixel(*image, x, y, kDark);
  }
  return image;
}

// Lit pixels in the middle row of the bar's cells: 7 per lit cell.
int litCellPixels(const BackBuffer& image) {
  int lit = 0;
  for (int x = 0; x < BackBuffer::width; ++x) lit += pixelAt(image, x, 206) == kLit && x >= 122 ? 1 : 0;
  return lit;
}

TEST(VolumeOverlay, FiguresInDecibelsOrMute) {
  EXPECT_EQ(volumeFigure({0, false}), "0 dB");
  EXPECT_EQ(volumeFigure({2, false}), "-6 dB");
  EXPECT_EQ(volumeFigure({15, false}), "-45 dB");
  EXPECT_EQ(volumeFigure({3, true}), "MUTE");
}

TEST(VolumeOverlay, DrawsBelowTheTraceOnTheScreenInTheTracesGreens) {
  const struct {
    VolumeLevel level;
    int litCells;
  } cases[] = {{{0, false}, 16}, {{2, false}, 14}, {{15, false}, 1}, {{15, true}, 0}, {{0, true}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(volumeFigure(c.level));
    auto image = darkPicture();
    drawVolumeOverlay(*image, c.level);
    int changed = 0;
    for (int y = 0; y < BackBuffer::height; ++y) {
      for (int x = 0; x < BackBuffer::width; ++x) {
        const Rgb p = pixelAt(*image, x, y);
        if (p == kDark) continue;
        ++changed;
        // Below the trace's rows (75 to 195) and inside the dark screen of the art.
        ASSERT_TRUE(y >= 199 && y <= 212 && x >= 46 && x <= 265) << x << ", " << y;
        ASSERT_TRUE(p == kLit || p == kUnlit) << x << ", " << y;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(litCellPixels(*image), 7 * c.litCells);
  }
}

}  // namespace
}  // namespace corvane::testing
