// Which fast path the correctly rounded functions take: the one with fused multiply-adds where the
// processor has them, else the generic one. Both round correctly, so both give the same bits.
#pragma once

#include <atomic>

// The fused path exists on x86 with GCC or Clang (MinGW included); WebAssembly and other targets
// always take the generic one. Only functions marked CORVANE_FUSED_TARGET may use fma, and they run
// only after the processor was found to have it.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define CORVANE_FUSED_PATH 1
#define CORVANE_FUSED_TARGET __attribute__((target("fma")))
#else
#define CORVANE_FUSED_PATH 0
#define CORVANE_FUSED_TARGET
#endif

namespace corvane::crmath {

// Chosen once at start-up: on where the processor has FMA, unless the environment variable
// CORVANE_MATH_PATH is "generic". Read before start-up is done, it is off: the generic path.
extern std::atomic<bool> fusedPathOn;
inline bool fusedPathActive() { return fusedPathOn.load(std::memory_order_relaxed); }

// Whether this build and processor can take the fused path.
bool fusedPathAvailable();

// For tests and benchmarks: takes the fused path if asked and available, else the generic one.
// Returns whether the fused path is now taken.
bool selectFusedPath(bool fused);

}  // namespace corvane::crmath
