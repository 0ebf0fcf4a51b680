// The correctly rounded functions against the C library's, on the arguments the voices pass: those
// logged while the 16 benchmark states render, and the math cases of the tests (which hold every
// voice argument where glibc rounds wrongly: hard cases, several of which take the accurate path).
// The springs' float arguments also go to the functions that round to float. The time per item is the
// time per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixed_states.h"
#include "math_path.h"
#include "synth/math/cr_math.h"
#include "synth/math/single_rounding.h"

// The argument log of the baseline build, whose namespace is corvane_logged.
#define corvane corvane_logged
#include "c_library_math/math_argument_log.h"
#undef corvane

namespace corvane {
namespace {

using corvane_logged::MathFunction;

struct Arguments {
  std::vector<double> x;
  std::vector<double> y;
};

const char* functionName(MathFunction f) {
  static const char* const names[] = {"sin", "cos", "tan", "pow"};
  return names[static_cast<int>(f)];
}

Arguments voiceArguments(MathFunction function) {
  const std::vector<double> logged =
      corvane_logged::loggedArguments(function, kBenchStates.data(), static_cast<int>(kBenchStates.size()));
  Arguments args;
  const std::size_t step = function == MathFunction::Pow ? 2 : 1;
  for (std::size_t i = 0; i + step <= logged.size(); i += step) {
    args.x.push_back(logged[i]);
    args.y.push_back(step == 2 ? logged[i + 1] : 0.0);
  }
  return args;
}

Arguments mathCaseArguments(MathFunction function) {
  std::ifstream in(CORVANE_MATH_CASES);
  Arguments args;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, x, y;
    std::getline(fields, name, '\t');
    std::getline(fields, x, '\t');
    std::getline(fields, y, '\t');
    if (name != functionName(function)) continue;
    args.x.push_back(std::strtod(x.c_str(), nullptr));
    args.y.push_back(y == "-" ? 0.0 : std::strtod(y.c_str(), nullptr));
  }
  return args;
}

double cSin(double x, double) { return std::sin(x); }
double cCos(double x, double) { return std::cos(x); }
double cTan(double x, double) { return std::tan(x); }
double cPow(double x, double y) { return std::pow(x, y); }
double crPow2(double x, double y) { return crPow(x, y); }
double crSin2(double x, double) { return crSin(x); }
double crCos2(double x, double) { return crCos(x); }
double crTan2(double x, double) { return crTan(x); }
double cSinSingle(double x, double) { return static_cast<float>(std::sin(x)); }
double cPowSingle(double x, double y) { return static_cast<float>(std::pow(x, y)); }
double crSinSingle(double x, double) { return static_cast<float>(crSin(x)); }
double crPowSingle(double x, double y) { return static_cast<float>(crPow(x, y)); }
double crSinToSingle2(double x, double) { return crSinToSingle(x); }
double crPowToSingle2(double x, double y) { return crPowToSingle(x, y); }
bool sinFast(double x, double) {
  float unused;
  return crmath::sinToSingleFast(x, unused);
}
bool powFast(double x, double y) {
  float unused;
  return crmath::powToSingleFast(x, y, unused);
}

using Function = double (*)(double, double);

void calls(benchmark::State& state, Function f, const Arguments* args) {
  const std::size_t n = args->x.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(f(args->x[i], args->y[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// The same on one fast path of the correctly rounded functions; the path chosen at start-up comes back.
void callsOnPath(benchmark::State& state, Function f, const Arguments* args, bool fused) {
  onMathPath(state, fused, [&] { calls(state, f, args); });
}

// The logged arguments the springs pass: those that are floats (x, and y for pow).
Arguments floatArguments(const Arguments& all) {
  Arguments floats;
  for (std::size_t i = 0; i < all.x.size(); ++i) {
    if (static_cast<float>(all.x[i]) != all.x[i] || static_cast<float>(all.y[i]) != all.y[i]) continue;
    floats.x.push_back(all.x[i]);
    floats.y.push_back(all.y[i]);
  }
  return floats;
}

// The rounding to float: the correctly rounded double rounded, the functions that round to float
// directly (with the share of calls their fast path leaves to the double as a counter), and the C
// library's function rounded.
void registerSingleRounding(const std::string& name, const Arguments* args, Function roundedDouble, Function toSingle,
                            bool (*fast)(double, double), Function cLibrary) {
  std::size_t fallbacks = 0;
  for (std::size_t i = 0; i < args->x.size(); ++i) fallbacks += fast(args->x[i], args->y[i]) ? 0 : 1;
  const double fallbackShare =
      args->x.empty() ? 0.0 : static_cast<double>(fallbacks) / static_cast<double>(args->x.size());
  benchmark::RegisterBenchmark((name + "/CorrectlyRoundedDouble").c_str(), calls, roundedDouble, args);
  for (const bool fused : {false, true}) {
    const std::string path = fused ? "/Fused" : "/Generic";
    benchmark::RegisterBenchmark((name + "/CorrectlyRoundedDouble" + path).c_str(), callsOnPath, roundedDouble, args,
                                 fused);
    benchmark::RegisterBenchmark((name + "/ToSingle" + path).c_str(), [=](benchmark::State& state) {
      callsOnPath(state, toSingle, args, fused);
      state.counters["fallbacks"] = fallbackShare;
    });
  }
  benchmark::RegisterBenchmark((name + "/ToSingle").c_str(), [=](benchmark::State& state) {
    calls(state, toSingle, args);
    state.counters["fallbacks"] = fallbackShare;
  });
  benchmark::RegisterBenchmark((name + "/CLibrary").c_str(), calls, cLibrary, args);
}

const bool registered = [] {
  struct Pair {
    MathFunction function;
    Function correctlyRounded;
    Function cLibrary;
  };
  const Pair pairs[] = {{MathFunction::Sin, crSin2, cSin}, {MathFunction::Cos, crCos2, cCos},
                        {MathFunction::Tan, crTan2, cTan}, {MathFunction::Pow, crPow2, cPow}};
  for (const Pair& p : pairs) {
    const std::string name = std::string("Math/") + functionName(p.function);
    const auto* voices = new Arguments(voiceArguments(p.function));  // lives as long as the program
    const auto* cases = new Arguments(mathCaseArguments(p.function));
    benchmark::RegisterBenchmark((name + "/Voices/CorrectlyRounded").c_str(), calls, p.correctlyRounded, voices);
    benchmark::RegisterBenchmark((name + "/Voices/CorrectlyRounded/Generic").c_str(), callsOnPath, p.correctlyRounded,
                                 voices, false);
    benchmark::RegisterBenchmark((name + "/Voices/CorrectlyRounded/Fused").c_str(), callsOnPath, p.correctlyRounded,
                                 voices, true);
    benchmark::RegisterBenchmark((name + "/Voices/CLibrary").c_str(), calls, p.cLibrary, voices);
    benchmark::RegisterBenchmark((name + "/MathCases/CorrectlyRounded").c_str(), calls, p.correctlyRounded, cases);
    benchmark::RegisterBenchmark((name + "/MathCases/CLibrary").c_str(), calls, p.cLibrary, cases);
    if (p.function == MathFunction::Sin) {
      registerSingleRounding("Math/sin/Single/SpringArguments", new Arguments(floatArguments(*voices)), crSinSingle,
                             crSinToSingle2, sinFast, cSinSingle);
    } else if (p.function == MathFunction::Pow) {
      registerSingleRounding("Math/pow/Single/SpringArguments", new Arguments(floatArguments(*voices)), crPowSingle,
                             crPowToSingle2, powFast, cPowSingle);
    }
  }
  return true;
}();

}  // namespace
}  // namespace corvane
