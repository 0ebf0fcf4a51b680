// A long soak of the correctly rounded functions, run by hand, never by ctest:
//   math_soak [COUNT [SEED [FUNCTION]]]   (COUNT arguments per function, 10^8 by default)
// Every argument goes through both fast paths, which must give the same bits. The reference is
// the C library's long double function rounded to double wherever that value lies clearly away
// from a rounding midpoint of the doubles (its error is a few units of the 64-bit format, the
// margin 2^-58 relative, 32 of them); otherwise, and for one argument in 1,024 as a check of that
// shortcut, MPFR decides. Every disagreement is confirmed by MPFR before it counts as wrong.
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "synth/math/cr_math.h"
#include "tests/math/mpfr_double.h"
#include "tests/math/random_doubles.h"

namespace corvane {
namespace {

// One drawn argument pair; the trigonometric entries ignore y.
struct Arguments {
  double x;
  double y;
};

// Every function gets the same two-argument signatures, so soak handles sin, cos, tan and pow
// alike: the two paths to compare, a long double reference for the shortcut, and MPFR as the final
// judge.
struct Function {
  const char* name;
  double (*fused)(double, double);
  double (*generic)(double, double);
  long double (*wide)(long double, long double);
  double (*oracle)(Mpfr&, double, double);
};

// Captureless lambdas convert to the plain function pointers in Function; the one-argument
// functions drop their second parameter.
const Function kFunctions[] = {
    {"sin", [](double x, double) { return crmath::sinFused(x); },
     [](double x, double) { return crmath::sinGeneric(x); }, [](long double x, long double) { return sinl(x); },
     [](Mpfr& m, double x, double) { return m.unary(mpfr_sin, x); }},
    {"cos", [](double x, double) { return crmath::cosFused(x); },
     [](double x, double) { return crmath::cosGeneric(x); }, [](long double x, long double) { return cosl(x); },
     [](Mpfr& m, double x, double) { return m.unary(mpfr_cos, x); }},
    {"tan", [](double x, double) { return crmath::tanFused(x); },
     [](double x, double) { return crmath::tanGeneric(x); }, [](long double x, long double) { return tanl(x); },
     [](Mpfr& m, double x, double) { return m.unary(mpfr_tan, x); }},
    {"pow", [](double x, double y) { return crmath::powFused(x, y); },
     [](double x, double y) { return crmath::powGeneric(x, y); },
     [](long double x, long double y) { return powl(x, y); },
     [](Mpfr& m, double x, double y) { return m.pow(x, y); }},
};

// Same rule as the tests: identical bits, or NaN against NaN, so signed zeros must match.
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (a != a && b != b);
}

// The double nearest the long double `wide`, when it is surely the correctly rounded value.
bool clearlyRounded(long double wide, double& rounded) {
  // Results that are not normal, and the largest double, are refused and left to MPFR. For the
  // largest double, nextafter toward infinity gives infinity, so no upper midpoint could be
  // formed.
  rounded = static_cast<double>(wide);
  if (!std::isnormal(rounded) || std::fabs(rounded) == std::numeric_limits<double>::max()) return false;
  // The midpoints to the neighbouring doubles are computed in long double, where they can differ
  // from the doubles on either side.
  const long double below = (static_cast<long double>(rounded) + std::nextafter(rounded, -INFINITY)) / 2;
  const long double above = (static_cast<long double>(rounded) + std::nextafter(rounded, INFINITY)) / 2;
  // For a value near 1.5, the midpoints lie 2^-53 either side of rounded. wide is accepted only if
  // it stays more than about 1.5 * 2^-58 from both of them, which leaves the central part of the
  // rounding interval.
  const long double margin = fabsl(wide) * 0x1p-58L;
  return wide - below > margin && above - wide > margin;
}

// A named way of drawing arguments; its name labels the report line.
struct Generator {
  const char* name;
  std::function<Arguments(RandomDoubles&)> draw;
};

// The double nearest pi/2.
constexpr double kHalfPi = 0x1.921fb54442d18p0;

std::vector<Generator> trigonometricGenerators() {
  return {
      {"any double", [](RandomDoubles& g) { return Arguments{g.anyDouble(), 0}; }},
      {"2^-30 to 2^24", [](RandomDoubles& g) { return Arguments{g.spread(-30, 24), 0}; }},
      {"the voices' ranges", [](RandomDoubles& g) {
         // Each of the three ranges is picked with roughly equal odds.
         switch (g.next() % 3) {
           case 0: return Arguments{g.uniform(0.0, kHalfPi), 0};  // filters' tan
           case 1: return Arguments{g.uniform(-20.0, 20.0), 0};
           default: return Arguments{g.uniform(0.0, 65536.0), 0};  // oscillators' phases
         }
       }},
      {"near multiples of pi/2", [](RandomDoubles& g) {
         // k is a whole number in [2^e, 2^(e+1)) with e from 0 to 63, so the argument lands within
         // 16 ulps of k times kHalfPi at scales up to 2^64.
         const double k = std::floor(std::ldexp(g.uniform(1.0, 2.0), static_cast<int>(g.next() % 64)));
         return Arguments{g.nudge(k * kHalfPi, 16), 0};
       }},
      {"near the table's edges", [](RandomDoubles& g) {
         // k is odd, up to 799,999, and kHalfPi/1024 is about pi/2048. So for k = 1 the argument
         // falls within 4 ulps of pi/2048, and larger k give the other odd multiples.
         const double k = 2.0 * static_cast<double>(g.next() % 400'000) + 1.0;
         return Arguments{g.nudge(k * (kHalfPi / 1024.0), 4), 0};
       }},
  };
}

std::vector<Generator> powerGenerators() {
  return {
      {"any doubles", [](RandomDoubles& g) { return Arguments{std::fabs(g.anyDouble()), g.anyDouble()}; }},
      {"results over the whole range", [](RandomDoubles& g) {
         // x = 0 and x = 1 are redrawn, because log x would be -inf or 0 and the division below
         // would fail.
         double x = 1.0;
         while (x == 1.0 || x == 0.0) x = std::fabs(g.spread(-1074, 1023));
         // y ln x falls in [-760, 720), so results run from below half the smallest subnormal
         // (about e^-745) to past overflow (about e^709.8).
         return Arguments{x, g.uniform(-760.0, 720.0) / std::log(x)};
       }},
      {"the voices' arguments", [](RandomDoubles& g) {
         switch (g.next() % 4) {
           case 0: return Arguments{0.5, g.uniform(0.0, 60.0)};  // envelopes
           // Fixed bases with exponents in [0, 1), giving results between the base and 1.
           case 1: return Arguments{0.0007, g.uniform(0.0, 1.0)};
           case 2: return Arguments{0.003, g.uniform(0.0, 1.0)};
           default: {  // the spring: floats
             // Both values are rounded to float before being widened, so the arguments are exactly
             // floats.
             const float x = static_cast<float>(g.uniform(0.0, 1.0));
             const float y = static_cast<float>(g.uniform(1.0, 2.197));
             return Arguments{x, y};
           }
         }
       }},
      {"x near 1", [](RandomDoubles& g) {
         double x = 1.0;
         while (x == 1.0) x = g.nudge(1.0, 1 << (g.next() % 21));
         return Arguments{x, g.uniform(-760.0, 720.0) / std::log(x)};
       }},
      {"negative bases, whole exponents",
       [](RandomDoubles& g) { return Arguments{-std::fabs(g.spread(-12, 12)), std::floor(g.uniform(-1100.0, 1100.0))}; }},
  };
}

// Counts for one generator: byOracle counts the arguments MPFR decided, and shortcutWrong counts
// cases where clearlyRounded accepted a value that MPFR then contradicted.
struct Tally {
  long long checked = 0;
  long long byOracle = 0;
  long long pathsDiffer = 0;
  long long wrong = 0;
  long long shortcutWrong = 0;
};

void report(const char* function, const char* generator, const Tally& t, double seconds) {
  std::printf("%-4s %-32s %12lld arguments, %10lld by MPFR, paths differ %lld, wrong %lld, "
              "shortcut wrong %lld, %.1f s\n",
              function, generator, t.checked, t.byOracle, t.pathsDiffer, t.wrong, t.shortcutWrong, seconds);
  // Flushing makes each line appear as soon as it is done, even when stdout goes to a pipe or
  // file.
  std::fflush(stdout);
}

// count is split evenly across the generators, and any remainder is dropped. For example, 10^8
// over five generators gives 2 * 10^7 each. seed++ gives each generator its own stream, which can
// be replayed from the command line.
bool soak(const Function& f, const std::vector<Generator>& generators, long long count, std::uint64_t seed) {
  Mpfr mpfr;
  bool clean = true;
  const long long perGenerator = count / static_cast<long long>(generators.size());
  for (const Generator& generator : generators) {
    RandomDoubles g(seed++);
    Tally t;
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < perGenerator; ++i) {
      const Arguments a = generator.draw(g);
      const double fused = f.fused(a.x, a.y);
      const double generic = f.generic(a.x, a.y);
      ++t.checked;
      // A difference between the paths is counted, but the argument still goes on to the
      // correctness check.
      if (!same(fused, generic)) ++t.pathsDiffer;
      double expected;
      const bool shortcut = clearlyRounded(f.wide(a.x, a.y), expected);
      // MPFR is asked when the shortcut refused, for i = 0, 1024, 2048 and so on to check the
      // shortcut itself, or when either path disagrees with the shortcut. So no result is counted
      // wrong without MPFR.
      if (!shortcut || (i & 1023) == 0 || !same(fused, expected) || !same(generic, expected)) {
        ++t.byOracle;
        const double oracle = f.oracle(mpfr, a.x, a.y);
        // Only arguments the shortcut accepted can count here.
        if (shortcut && !same(expected, oracle)) ++t.shortcutWrong;
        if (!same(fused, oracle) || !same(generic, oracle)) {
          // Every fault is counted, but only the first five of each generator are printed.
          if (++t.wrong <= 5) {
            std::printf("WRONG %s(%a, %a): fused %a, generic %a, MPFR %a\n", f.name, a.x, a.y, fused, generic,
                        oracle);
          }
        }
      }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    report(f.name, generator.name, t, elapsed.count());
    // Shortcut misses do not make the run unclean; only wrong results and path differences do.
    clean = clean && t.wrong == 0 && t.pathsDiffer == 0;
  }
  return clean;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  using namespace corvane;
  // Base 0 accepts decimal, hex (0x) and octal; text that is not a number gives 0 and so ends in
  // the usage message.
  const long long count = argc > 1 ? std::strtoll(argv[1], nullptr, 0) : 100'000'000LL;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 20261213u;
  const std::string only = argc > 3 ? argv[3] : "";
  if (count <= 0) {
    std::fprintf(stderr, "usage: math_soak [COUNT [SEED [FUNCTION]]]\n");
    return 2;
  }
  if (!crmath::fusedPathAvailable()) std::printf("no FMA here: the fused names run the generic path\n");
  bool clean = true;
  for (const Function& f : kFunctions) {
    // FUNCTION must equal a name exactly; an empty string means every function.
    if (!only.empty() && only != f.name) continue;
    const bool power = std::string(f.name) == "pow";
    // soak is called before && clean, so a failure earlier does not skip the later functions.
    clean = soak(f, power ? powerGenerators() : trigonometricGenerators(), count, seed) && clean;
  }
  std::printf(clean ? "soak: clean\n" : "soak: FAULTS FOUND\n");
  // Exit status 0 means clean, 1 means faults, and 2 (above) means bad usage.
  return clean ? 0 : 1;
}
