// generateSample over a fixed list of states: a mix of voices and post-filters, one second of sound each.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "fixed_states.h"
#include "math_path.h"
#include "synth/pipeline.h"
#include "synth/random_source.h"
#include "synth/sample_buffer.h"

namespace corvane {
namespace {

// One iteration makes every sound of the list; the time per sound is the time per item.
void generateFixedStates(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::uint32_t s : kBenchStates) {
      randomSource.seed(s);
      benchmark::DoNotOptimize(generateSample());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBenchStates.size()));
}
BENCHMARK(generateFixedStates)->Name("GenerateSample/16states")->Unit(benchmark::kMillisecond);

// The same on one fast path of the correctly rounded functions (0 generic, 1 fused).
void generateFixedStatesOnPath(benchmark::State& state) {
  onMathPath(state, state.range(0) != 0, [&] { generateFixedStates(state); });
}
BENCHMARK(generateFixedStatesOnPath)->Name("GenerateSample/16states/path")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
