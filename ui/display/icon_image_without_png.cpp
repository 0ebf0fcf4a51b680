// Builds without libpng decode no icons; the platform then shows its own.
#include "ui/display/icon_image.h"

namespace corvane {

bool decodePngRgba(std::span<const std::uint8_t>, RgbaImage&) { return false; }

bool loadIconImage(int, RgbaImage&) { return false; }

}  // namespace corvane
