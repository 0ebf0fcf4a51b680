// SHA-256 of a byte string, as lower-case hex: how the reference data names file contents.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace corvane::testing {

std::string sha256Hex(std::span<const unsigned char> bytes);
std::string sha256Hex(std::span<const std::byte> bytes);

// The 32 bytes of a digest as 64 lower-case hex digits.
std::string hexOf(std::span<const unsigned char, 32> digest);

}  // namespace corvane::testing
