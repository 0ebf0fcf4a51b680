// SHA-256 through Windows' own cryptography primitives (bcrypt), for the tests that run under Wine:
// Debian has no nettle for MinGW-w64.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>

#include "sha256.h"

namespace corvane::testing {

std::string sha256Hex(std::span<const unsigned char> bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32] = {};
  bool ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0 &&
            BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
  // BCryptHashData takes at most 4 GiB a call.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    ok = BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + done), chunk, 0) >= 0;
    done += chunk;
  }
  ok = ok && BCryptFinishHash(hash, digest, sizeof digest, 0) >= 0;
  if (hash != nullptr) BCryptDestroyHash(hash);
  if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok ? hexOf(digest) : std::string("(no SHA-256 from bcrypt)");
}

}  // namespace corvane::testing
