#include "synth/random_source.h"

namespace corvane {

RandomSource randomSource{};
thread_local constinit RandomSource* threadRandomSource = &randomSource;

void RandomSource::skip(std::uint64_t count) {
  // count steps of x -> a*x + c form one affine map; square the one-step map for each bit of count.
  std::uint32_t stepMul = kMultiplier;
  std::uint32_t stepAdd = kIncrement;
  std::uint32_t mul = 1u;
  std::uint32_t add = 0u;
  for (; count > 0; count >>= 1) {
    if (count & 1u) {
      mul = stepMul * mul;
      add = stepMul * add + stepAdd;
    }
    stepAdd = stepMul * stepAdd + stepAdd;
    stepMul = stepMul * stepMul;
  }
  state_ = mul * state_ + add;
}

void skipDraws(std::uint64_t count) { activeRandom().skip(count); }

}  // namespace corvane
