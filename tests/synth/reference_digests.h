// The table of reference fingerprints in tests/data/reference: one sound a line, with its state, voice,
// draws, end state and the SHA-256 of its doubles and of its 16-bit WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::testing {

struct Digest {
  int line = 0;  // in the file, for failure messages
  std::uint32_t state = 0;
  std::string voice;
  long long draws = 0;
  std::uint32_t endState = 0;
  std::string sha256F64;
  std::string sha256Wav;
};

// The table, read once per process; a line that does not parse fails the test that reads it.
const std::vector<Digest>& digestTable();

}  // namespace corvane::testing
