// The choice between the fused and the generic fast path, made once from the processor's features.
#include "synth/math/fused_path.h"

#include <cstdlib>
#include <string_view>

namespace corvane::crmath {

namespace {

bool processorHasFma() {
#if CORVANE_FUSED_PATH
  __builtin_cpu_init();  // needed before start-up is done (it may run before libgcc's own call)
  return __builtin_cpu_supports("fma") != 0;
#else
  return false;
#endif
}

bool genericAskedFor() {
  const char* value = std::getenv("CORVANE_MATH_PATH");
  return value != nullptr && std::string_view(value) == "generic";
}

}  // namespace

std::atomic<bool> fusedPathOn{processorHasFma() && !genericAskedFor()};

bool fusedPathAvailable() { return processorHasFma(); }

bool selectFusedPath(bool fused) {
  const bool on = fused && fusedPathAvailable();
  fusedPathOn.store(on, std::memory_order_relaxed);
  return on;
}

}  // namespace corvane::crmath
