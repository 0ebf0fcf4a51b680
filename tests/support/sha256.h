// SHA-256 of a byte string (nettle), as lower-case hex: how the reference data names file contents.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace corvane::testing {

std::string sha256Hex(std::span<const unsigned char> bytes);
std::string sha256Hex(std::span<const std::byte> bytes);

}  // namespace corvane::testing
