// SHA-256 through nettle.
#include "sha256.h"

#include <nettle/sha2.h>

namespace corvane::testing {

// Hashes the whole span in one update, then passes the 32-byte digest to hexOf for its lower-case
// hex spelling.
std::string sha256Hex(std::span<const unsigned char> bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  unsigned char digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  return hexOf(digest);
}

}  // namespace corvane::testing
