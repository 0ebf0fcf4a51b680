// generateSample over the same states, built with the C library's sin, cos, tan and pow instead of
// the correctly rounded ones: the baseline for GenerateSample/16states.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "fixed_states.h"

namespace corvane_libm {
int generateWithCLibrary(std::uint32_t state);  // the baseline library's own generateSample
}  // namespace corvane_libm

namespace corvane {
namespace {

void generateFixedStatesWithCLibrary(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::uint32_t s : kBenchStates) {
      benchmark::DoNotOptimize(corvane_libm::generateWithCLibrary(s));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBenchStates.size()));
}
BENCHMARK(generateFixedStatesWithCLibrary)->Name("GenerateSample/16states/CLibrary")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
