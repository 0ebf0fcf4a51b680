/*
 * Parses a digests file into SoundDigest records, one for each line that is neither empty nor
 * starts with '#'. A stream that cannot be opened yields no lines and so an empty vector.
 */
#include "digests.h"

#include <fstream>
#include <sstream>

namespace corvane::testing {

std::vector<SoundDigest> readDigests(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<SoundDigest> digests;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string state, endState;
    SoundDigest d;
    fields >> state >> d.voice >> d.draws >> endState >> d.sha256F64 >> d.sha256Wav;
    // Base 0 accepts both 0x-prefixed hex and plain decimal states; text with no number at all
    // throws std::invalid_argument.
    d.state = static_cast<std::uint32_t>(std::stoul(state, nullptr, 0));
    d.endState = static_cast<std::uint32_t>(std::stoul(endState, nullptr, 0));
    digests.push_back(d);
  }
  return digests;
}

}  // namespace corvane::testing
