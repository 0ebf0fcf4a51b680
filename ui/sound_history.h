// The states of the last sounds of this run, in memory only, and where the user stands among them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace corvane {

class SoundHistory {
 public:
  static constexpr std::size_t kCapacity = 100;

  // A newly generated sound: added at the end (the oldest goes once 100 are kept) and made current,
  // wherever the user stood before.
  void add(std::uint32_t state);

  // Moves one sound back or forward; the state of the sound now current, or nothing at either end.
  std::optional<std::uint32_t> stepBack();
  std::optional<std::uint32_t> stepForward();

  bool canStepBack() const { return count_ > 0 && position_ > 0; }
  bool canStepForward() const { return count_ > 0 && position_ + 1 < count_; }

  // The state of the sound shown now; nothing before the first sound.
  std::optional<std::uint32_t> current() const;

  std::size_t size() const { return count_; }
  std::size_t position() const { return position_; }  // 0 is the oldest sound kept

 private:
  std::uint32_t at(std::size_t index) const { return states_[(first_ + index) % kCapacity]; }

  std::array<std::uint32_t, kCapacity> states_{};
  std::size_t first_ = 0;     // ring index of the oldest state
  std::size_t count_ = 0;
  std::size_t position_ = 0;  // index of the current sound, from the oldest
};

}  // namespace corvane
