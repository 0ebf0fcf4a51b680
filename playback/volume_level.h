// The playback volume: 0 dB down to -45 dB in 3 dB steps, or muted, and how it scales a device value.
// It changes only what the sound device is given; the sample, saved files and printed lines never see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvane {

inline constexpr int kVolumeStepDecibels = 3;
inline constexpr int kQuietestVolumeStep = 15;  // -45 dB

struct VolumeLevel {
  int step = 0;  // 0 is 0 dB; each step is 3 dB quieter, down to kQuietestVolumeStep
  bool muted = false;

  constexpr int decibels() const { return -kVolumeStepDecibels * step; }
  friend constexpr bool operator==(VolumeLevel, VolumeLevel) = default;
};

// Up: unmutes first, then 3 dB louder up to 0 dB.
constexpr VolumeLevel louder(VolumeLevel level) {
  if (level.muted) return {level.step, false};
  return {level.step > 0 ? level.step - 1 : 0, false};
}

// Down: 3 dB quieter; one step below -45 dB mutes (and Up then gives -45 dB back).
constexpr VolumeLevel quieter(VolumeLevel level) {
  if (level.muted) return level;
  if (level.step >= kQuietestVolumeStep) return {kQuietestVolumeStep, true};
  return {level.step + 1, false};
}

// M: mutes, or gives back the level held before.
constexpr VolumeLevel withMuteToggled(VolumeLevel level) { return {level.step, !level.muted}; }

// 10^(-3k/20) for step k, each the double nearest the exact value, written out so that every platform
// (and the page, which asks the WebAssembly build for them) multiplies by the same numbers.
inline constexpr std::array<double, kQuietestVolumeStep + 1> kVolumeGains{
    1.0,
    0.70794578438413791,
    0.50118723362727224,
    0.35481338923357547,
    0.25118864315095801,
    0.17782794100389229,
    0.12589254117941673,
    0.089125093813374551,
    0.063095734448019331,
    0.044668359215096314,
    0.031622776601683791,
    0.022387211385683396,
    0.015848931924611134,
    0.011220184543019634,
    0.0079432823472428155,
    0.005623413251903491,
};

// The factor a level applies: 1 at 0 dB, 0 when muted. A step outside the table counts as muted.
constexpr double volumeGain(VolumeLevel level) {
  if (level.muted || level.step < 0 || level.step > kQuietestVolumeStep) return 0.0;
  return kVolumeGains[static_cast<std::size_t>(level.step)];
}

// A 0 dB device value at another level: the value times the gain (one double multiplication), then
// truncated toward zero as the 16-bit conversion truncates. At 0 dB the value comes back unchanged;
// the product never exceeds the value's magnitude, so no limit is needed.
constexpr std::int16_t scaleByVolume(std::int16_t value, double gain) {
  return static_cast<std::int16_t>(static_cast<double>(value) * gain);
}

}  // namespace corvane
