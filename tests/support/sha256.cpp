/*
 * Hashes a byte span with nettle in a single update, then spells each of the 32 digest bytes as
 * two lower-case hex digits. The std::byte overload reinterprets its bytes and forwards to the
 * first.
 */
#include "sha256.h"

#include <nettle/sha2.h>

#include <cstdio>

namespace corvane::testing {

std::string sha256Hex(std::span<const unsigned char> bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  unsigned char digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  std::string hex;
  for (const unsigned char b : digest) {
    char pair[3];
    // A buffer of size 3 holds the two digits plus the terminator.
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

std::string sha256Hex(std::span<const std::byte> bytes) {
  return sha256Hex({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

}  // namespace corvane::testing
