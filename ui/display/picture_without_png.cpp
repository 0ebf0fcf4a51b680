// Builds without libpng write no pictures.
#include "ui/display/picture.h"

namespace corvane {

bool picturesAvailable() { return false; }

std::error_code writeDisplayPicture(const std::filesystem::path&, ExistingFile) {
  return std::make_error_code(std::errc::not_supported);
}

}  // namespace corvane
