// What the SHA-256 back ends share: the hex spelling and the std::byte overload.
#include <cstdio>

#include "sha256.h"

namespace corvane::testing {

std::string hexOf(std::span<const unsigned char, 32> digest) {
  std::string hex;
  for (const unsigned char b : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

std::string sha256Hex(std::span<const std::byte> bytes) {
  return sha256Hex({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

}  // namespace corvane::testing
