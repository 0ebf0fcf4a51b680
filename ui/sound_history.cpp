// The states of the last sounds of this run, in memory only, and where the user stands among them.
#include "ui/sound_history.h"

namespace corvane {

void SoundHistory::add(std::uint32_t state) {
  if (count_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  states_[(first_ + count_) % kCapacity] = state;
  ++count_;
  position_ = count_ - 1;
}

std::optional<std::uint32_t> SoundHistory::stepBack() {
  if (!canStepBack()) return std::nullopt;
  --position_;
  return at(position_);
}

std::optional<std::uint32_t> SoundHistory::stepForward() {
  if (!canStepForward()) return std::nullopt;
  ++position_;
  return at(position_);
}

std::optional<std::uint32_t> SoundHistory::current() const {
  if (count_ == 0) return std::nullopt;
  return at(position_);
}

}  // namespace corvane
