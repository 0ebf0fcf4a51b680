// Runs a benchmark on one fast path of the correctly rounded functions, then puts back the path
// chosen at start-up.
#pragma once

#include <benchmark/benchmark.h>

#include "synth/math/fused_path.h"

namespace corvane {

template <class Run>
void onMathPath(benchmark::State& state, bool fused, Run run) {
  const bool before = corvane::crmath::fusedPathActive();
  if (corvane::crmath::selectFusedPath(fused) != fused) {
    state.SkipWithError("no FMA on this processor");
  } else {
    run();
  }
  corvane::crmath::selectFusedPath(before);
}

}  // namespace corvane
