// Reads the table of reference fingerprints.
#include "reference_digests.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace corvane::testing {
namespace {

// The text must start with 0x or 0X and be hex to its end. For example, "0x1F" gives 31. Anything
// else adds a non-fatal failure and returns whatever from_chars stored.
std::uint32_t parseState(const std::string& text) {
  std::uint32_t value = 0;
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const auto [end, error] = std::from_chars(text.data() + (hex ? 2 : 0), text.data() + text.size(), value, 16);
  if (!hex || error != std::errc{} || end != text.data() + text.size()) {
    ADD_FAILURE() << "not a state: " << text;
  }
  return value;
}

}  // namespace

// The static local is built once per process. Its EXPECT failures are charged to whichever test
// first calls digestTable.
const std::vector<Digest>& digestTable() {
  static const std::vector<Digest> table = [] {
    std::vector<Digest> rows;
    std::ifstream in(CORVANE_REFERENCE_DIGESTS);
    EXPECT_TRUE(in) << "cannot read " << CORVANE_REFERENCE_DIGESTS;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      // Blank and comment lines are counted too, so d.line matches the line in the file.
      ++number;
      if (line.empty() || line.starts_with("#")) continue;
      std::istringstream fields(line);
      std::string state, endState;
      Digest d;
      d.line = number;
      // Six whitespace-separated fields are read; fail() turns true if one is missing or draws is
      // not a number.
      fields >> state >> d.voice >> d.draws >> endState >> d.sha256F64 >> d.sha256Wav;
      EXPECT_FALSE(fields.fail()) << "malformed line: " << line;
      d.state = parseState(state);
      d.endState = parseState(endState);
      rows.push_back(d);
    }
    return rows;
  }();
  return table;
}

}  // namespace corvane::testing
