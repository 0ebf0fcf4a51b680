// generateSample over a fixed list of states: a mix of voices and post-filters, one second of sound each.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "fixed_states.h"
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

}  // namespace
}  // namespace corvane
