// corvane-render's batch work in process: several jobs against one, a voice filter against rendering
// its sounds alone, and a far offset. Real time is what counts here: run on an otherwise idle machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "synth/sound_chain.h"
#include "tools/render/render_run.h"

namespace corvane {
namespace {

constexpr std::uint32_t kFirstState = 1;

std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / ("corvane-render-bench-" + std::to_string(kFirstState));
}

RenderOptions batchOptions(std::uint32_t count, std::uint32_t jobs) {
  RenderOptions options;
  options.state = kFirstState;
  options.count = count;
  options.jobs = jobs;
  options.output = benchFolder() / "";
  options.force = true;
  options.quiet = true;
  return options;
}

void render(const RenderOptions& options) {
  std::ostringstream out;
  std::ostringstream err;
  if (runRender(options, out, err) != kExitSuccess) throw std::runtime_error(err.str());
}

// -n 200 with -j 1 or -j 2 (the state.range(0)).
void batchOnJobs(benchmark::State& state) {
  const RenderOptions options = batchOptions(200, static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) render(options);
  state.SetItemsProcessed(state.iterations() * options.count);
}
BENCHMARK(batchOnJobs)->Name("Render/200sounds/jobs")->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// --voice CrossModVoice -n 20 against the same 20 sounds rendered one by one from their states.
void voiceFilter(benchmark::State& state) {
  RenderOptions options = batchOptions(20, 1);
  options.voice = VoiceId::CrossMod;
  for (auto _ : state) render(options);
}
BENCHMARK(voiceFilter)->Name("Render/CrossModVoice20/filtered")->Unit(benchmark::kMillisecond)->UseRealTime();

void voiceSoundsAlone(benchmark::State& state) {
  std::vector<std::uint32_t> states;
  SoundChain chain(kFirstState, VoiceId::CrossMod);
  for (int i = 0; i < 20; ++i) states.push_back(chain.next()->state);
  for (auto _ : state) {
    for (const std::uint32_t s : states) {
      RenderOptions options = batchOptions(1, 1);
      options.state = s;
      render(options);
    }
  }
}
BENCHMARK(voiceSoundsAlone)->Name("Render/CrossModVoice20/alone")->Unit(benchmark::kMillisecond)->UseRealTime();

// --offset 1000000 -n 1
void farOffset(benchmark::State& state) {
  RenderOptions options = batchOptions(1, 1);
  options.offset = 1'000'000;
  for (auto _ : state) render(options);
}
BENCHMARK(farOffset)->Name("Render/offset1000000")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane
