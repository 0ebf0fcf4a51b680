// About Corvane: the version, the licence, and how to make the current sound again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

inline constexpr const char* kAboutCaption = "About Corvane";

// The text of the About box; the corvane-render line only once there is a sound.
std::string aboutText(std::optional<std::uint32_t> currentState);

}  // namespace corvane
