// Reading a digests file: one sound a line, as fingerprints (state, voice, draws consumed, end state,
// SHA-256 of the f64 output and of the 16-bit WAV), tab-separated, '#' starting a comment line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::testing {

struct SoundDigest {
  std::uint32_t state = 0;
  std::string voice;
  long long draws = 0;
  std::uint32_t endState = 0;
  std::string sha256F64;
  std::string sha256Wav;
};

// The digests in the file, or none when it cannot be read.
std::vector<SoundDigest> readDigests(const std::filesystem::path& path);

}  // namespace corvane::testing
