// MainWindow: the borderless, shaped 400 × 300 window at (100, 100).
#include "ui/main_window.h"

#include <array>
#include <cstddef>

#include "platform/window.h"
#include "ui/display/back_buffer.h"
#include "ui/display/icon_image.h"
#include "ui/display/window_shape.h"
#include "ui/draw_display.h"
#include "ui/hit_areas.h"

namespace corvane {

namespace {

// SDL2 takes one icon image; window managers scale it for taskbars and switchers.
constexpr int kWindowIconSize = 128;

// The outline's shapes in the platform's terms.
constexpr auto kOutlinePolygon = [] {
  // Built at compile time by an immediately invoked constexpr lambda, so the platform's outline
  // keeps the shape polygon's points in order and its size follows the polygon's.
  std::array<platform::OutlinePoint, kWindowShapePolygon.size()> points{};
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = {kWindowShapePolygon[i].x, kWindowShapePolygon[i].y};
  return points;
}();
constexpr auto kOutlineEllipses = [] {
  // Each ellipse is passed as its bounding box, in left, top, right, bottom order.
  std::array<platform::OutlineBox, kWindowShapeEllipses.size()> boxes{};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ShapeBox& b = kWindowShapeEllipses[i];
    boxes[i] = {b.left, b.top, b.right, b.bottom};
  }
  return boxes;
}();

}  // namespace

bool openMainWindow() {
  RgbaImage icon;
  platform::MainWindowSettings settings{};
  // Without an icon image (a build without libpng never loads one), settings.icon keeps its
  // default. The pixels it points to belong to the local icon and live only until this function
  // returns.
  if (loadIconImage(kWindowIconSize, icon)) {
    settings.icon = {icon.rgba.data(), icon.width, icon.height};
  }
  settings.title = "Corvane";
  settings.x = kMainWindowX;
  settings.y = kMainWindowY;
  settings.width = kWindowWidth;
  settings.height = kWindowHeight;
  settings.insideShape = insideWindowShape;
  settings.outlinePolygon = kOutlinePolygon;
  settings.outlineEllipses = kOutlineEllipses;
  settings.draggable = dragsWindow;
  settings.repaint = drawDisplay;
  // On failure the window is never shown, and runProgram reports platform::windowSystemError.
  if (!platform::createMainWindow(settings)) return false;
  platform::showMainWindow();
  return true;
}

}  // namespace corvane
