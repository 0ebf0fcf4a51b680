// Arguments that the voices pass to sin, cos, tan and pow while rendering 24 sounds, each with its
// correctly rounded result (every one where glibc or MinGW-w64 rounds wrongly, and a random sample),
// and arguments that are hard for tan's fast path.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "synth/math/cr_math.h"

namespace corvane {
namespace {

struct MathCase {
  std::string function;
  double x = 0;
  double y = 0;
  double expected = 0;
};

double parseHex(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::vector<MathCase> readCases(const char* path, const std::string& function) {
  std::ifstream in(path);
  std::vector<MathCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, x, y, result;
    std::getline(fields, name, '\t');
    std::getline(fields, x, '\t');
    std::getline(fields, y, '\t');
    std::getline(fields, result, '\t');
    if (name != function) continue;
    cases.push_back({name, parseHex(x), y == "-" ? 0.0 : parseHex(y), parseHex(result)});
  }
  return cases;
}

double evaluate(const MathCase& c) {
  if (c.function == "sin") return crSin(c.x);
  if (c.function == "cos") return crCos(c.x);
  if (c.function == "tan") return crTan(c.x);
  return crPow(c.x, c.y);
}

void expectEveryCaseCorrectlyRounded(const std::vector<MathCase>& cases) {
  int wrong = 0;
  for (const MathCase& c : cases) {
    const double got = evaluate(c);
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(c.expected)) continue;
    if (++wrong <= 10) {
      char text[160];
      std::snprintf(text, sizeof text, "%s(%a, %a) = %a, expected %a", c.function.c_str(), c.x, c.y, got, c.expected);
      ADD_FAILURE() << text;
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << cases.size();
}

class MathCasesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MathCasesTest, EveryCaseIsCorrectlyRounded) {
  const std::vector<MathCase> cases = readCases(CORVANE_MATH_CASES, GetParam());
  ASSERT_GT(cases.size(), 10'000u) << "cases missing from " << CORVANE_MATH_CASES;
  expectEveryCaseCorrectlyRounded(cases);
}

INSTANTIATE_TEST_SUITE_P(Functions, MathCasesTest, ::testing::Values("sin", "cos", "tan", "pow"));

// Arguments next to midpoints of doubles and at the edges of the fast paths, which must leave to the
// accurate path whatever their rounding tests cannot decide: each file with the function it holds.
struct HardCaseFile {
  const char* path;
  const char* function;
};

class HardCasesTest : public ::testing::TestWithParam<HardCaseFile> {};

TEST_P(HardCasesTest, EveryCaseIsCorrectlyRounded) {
  const std::vector<MathCase> cases = readCases(GetParam().path, GetParam().function);
  ASSERT_FALSE(cases.empty()) << "cases missing from " << GetParam().path;
  expectEveryCaseCorrectlyRounded(cases);
}

INSTANTIATE_TEST_SUITE_P(Files, HardCasesTest,
                         ::testing::Values(HardCaseFile{CORVANE_TAN_HARD_CASES, "tan"},
                                           HardCaseFile{CORVANE_POW_HARD_CASES, "pow"}),
                         [](const ::testing::TestParamInfo<HardCaseFile>& info) {
                           return std::string(info.param.function);
                         });

}  // namespace
}  // namespace corvane
