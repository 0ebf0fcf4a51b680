// The volume overlay: a figure in a small built-in pixel font and a bar of cells.
#include "ui/display/volume_overlay.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {
namespace {

constexpr Rgb kLitColour{10, 106, 30};   // the brightest green the trace draws
constexpr Rgb kUnlitColour{0, 78, 15};   // the baseline's green
// Top row of both parts: glyphs at scale 2 cover rows 199 to 212, and cells start two rows lower
// and cover rows 201 to 210.
constexpr int kTop = 199;
// The widest figure, "-45 dB", is six advances long: its last glyph starts at 46 + 5 × 12 = 106
// and ends at column 115, clear of the bar at 122.
constexpr int kFigureLeft = 46;
constexpr int kGlyphScale = 2;           // 5 x 7 glyphs drawn as 10 x 14 pixels
// Five pixel columns plus one blank column, so neighbouring letters stand 2 pixels apart at scale
// 2.
constexpr int kGlyphAdvance = 6 * kGlyphScale;
constexpr int kBarLeft = 122;
constexpr int kCellWidth = 7;
// Cells are 7 pixels wide and start every 9 pixels, leaving 2 blank pixels between them.
constexpr int kCellAdvance = 9;
constexpr int kCellTop = kTop + 2;
constexpr int kCellHeight = 10;
// One cell per volume step from 0 dB down to the quietest step.
constexpr int kCellCount = kQuietestVolumeStep + 1;

struct Glyph {
  char character;
  std::array<std::uint8_t, 7> rows;  // top row first; bit 4 is the leftmost pixel
};

// Only the characters a figure uses.
constexpr std::array<Glyph, 18> kGlyphs{{
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
}};

// A linear search over the table; returns nullptr for a character the table lacks.
const Glyph* glyphFor(char character) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

void fillBox(BackBuffer& image, int left, int top, int width, int height, Rgb colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) setPixel(image, x, y, colour);
  }
}

// The pen moves one advance for every character, even one without a glyph, so an unknown character
// leaves a blank gap. Set bits become kGlyphScale-square boxes in kLitColour, drawn over the image
// without clearing what lies behind them.
void drawText(BackBuffer& image, std::string_view text, int left, int top) {
  for (const char character : text) {
    if (const Glyph* glyph = glyphFor(character)) {
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
          // Column 0 tests bit 4 and column 4 tests bit 0, following the rows'
          // leftmost-pixel-at-bit-4 layout.
          if ((glyph->rows[row] >> (4 - column) & 1) == 0) continue;
          fillBox(image, left + column * kGlyphScale, top + row * kGlyphScale, kGlyphScale, kGlyphScale,
                  kLitColour);
        }
      }
    }
    left += kGlyphAdvance;
  }
}

}  // namespace

std::string volumeFigure(VolumeLevel level) {
  if (level.muted) return "MUTE";
  return std::to_string(level.decibels()) + " dB";
}

void drawVolumeOverlay(BackBuffer& image, VolumeLevel level) {
  drawText(image, volumeFigure(level), kFigureLeft, kTop);
  // A step of s leaves kCellCount − s cells lit. At step 0 every cell is lit, at the quietest step
  // exactly one, and when muted none, whatever the step.
  const int lit = level.muted ? 0 : kCellCount - level.step;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const int left = kBarLeft + cell * kCellAdvance;
    if (cell < lit) {
      fillBox(image, left, kCellTop, kCellWidth, kCellHeight, kLitColour);
    } else {
      // An unlit cell is its outline.
      fillBox(image, left, kCellTop, kCellWidth, 1, kUnlitColour);
      fillBox(image, left, kCellTop + kCellHeight - 1, kCellWidth, 1, kUnlitColour);
      fillBox(image, left, kCellTop, 1, kCellHeight, kUnlitColour);
      fillBox(image, left + kCellWidth - 1, kCellTop, 1, kCellHeight, kUnlitColour);
    }
  }
}

}  // namespace corvane
