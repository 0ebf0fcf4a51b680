// The 15-bit linear congruential generator behind every random choice, and its three drawing operations.
#pragma once

#include <cstdint>

namespace corvane {

class RandomSource {
 public:
  // Advances the state and returns its bits 16 to 30: 0 to 32,767.
  int next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }
  void seed(std::uint32_t s) { state_ = s; }
  std::uint32_t state() const { return state_; }
  // The state after `count` calls of next(), in O(log count) steps.
  void skip(std::uint64_t count);

  static constexpr std::uint32_t kMultiplier = 214013u;
  static constexpr std::uint32_t kIncrement = 2531011u;

 private:
  std::uint32_t state_ = 1;
};

// The one generator of the program: synthesis and display draw from it alike.
extern RandomSource randomSource;

// The generator that draws on this thread take from: randomSource unless the thread has bound a
// workspace of its own (synth/synth_workspace.h).
extern thread_local constinit RandomSource* threadRandomSource;
inline RandomSource& activeRandom() { return *threadRandomSource; }

// lo + (r * (hi - lo)) / 32767 for one draw r from `random`; both ends reachable, lo may exceed hi.
// Per-sample loops pass activeRandom() read once: a thread-local read may cost a call.
inline double randRange(RandomSource& random, double lo, double hi) {
  const double r = random.next();
  return lo + (r * (hi - lo)) / 32767.0;
}
inline double randUnit(RandomSource& random) { return randRange(random, 0.0, 1.0); }

// The same on this thread's generator.
inline double randRange(double lo, double hi) { return randRange(activeRandom(), lo, hi); }
inline double randUnit() { return randRange(0.0, 1.0); }

// Plain remainder, no rejection: lower outcomes are slightly favoured when n does not divide 32,768.
inline int randBelow(int n) { return activeRandom().next() % n; }

// Takes count draws whose values are not used, without computing each.
void skipDraws(std::uint64_t count);

}  // namespace corvane
