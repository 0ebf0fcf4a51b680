// Two-pole resonant high-pass and low-pass filters whose memory lives in a bank of numbered slots.
#pragma once

#include <array>

namespace corvane {

inline constexpr int kFilterSlots = 30;

// Slot s is element s of each array. A slot does not know which filter used it last:
// high-pass and low-pass calls on one slot continue from each other's history.
struct FilterBank {
  std::array<double, kFilterSlots> x1{};  // previous input
  std::array<double, kFilterSlots> x2{};  // input before that
  std::array<double, kFilterSlots> y1{};  // previous output
  std::array<double, kFilterSlots> y2{};  // output before that
};

extern FilterBank filterBank;

// The bank that filters on this thread use: filterBank unless the thread has bound a workspace of
// its own (synth/synth_workspace.h).
extern thread_local constinit FilterBank* threadFilterBank;
inline FilterBank& activeFilters() { return *threadFilterBank; }

// Zeroes every slot of this thread's bank.
void clearFilterBank();

// The coefficients of one filter call. They depend on cutoff and resonance alone, so a pass at a
// fixed cutoff and resonance computes them once (each costs a tangent and one or two divisions).
struct FilterCoefficients {
  double a0;        // of the input and of the input before last
  double x1Factor;  // of the previous input
  double y1Factor;  // subtracted, times the previous output
  double y2Factor;  // subtracted, times the output before that
};

// cutoff is a fraction of the Nyquist frequency, clamped to 0..1; resonance 0 is Butterworth
// damping and 1 none.
FilterCoefficients highPassCoefficients(double cutoff, double resonance);
FilterCoefficients lowPassCoefficients(double cutoff, double resonance);

// One sample through `slot` of bank `b`: the five terms summed left to right, then the slot's state
// shifted. Per-sample loops pass activeFilters() read once: a thread-local read may cost a call.
inline double runFilter(FilterBank& b, int slot, double input, const FilterCoefficients& c) {
  const double out = c.a0 * input + c.x1Factor * b.x1[slot] + c.a0 * b.x2[slot] - c.y1Factor * b.y1[slot] -
                     c.y2Factor * b.y2[slot];
  b.x2[slot] = b.x1[slot];
  b.x1[slot] = input;
  b.y2[slot] = b.y1[slot];
  b.y1[slot] = out;
  return out;
}
inline double runFilter(int slot, double input, const FilterCoefficients& c) {
  return runFilter(activeFilters(), slot, input, c);
}

// One sample through the filter on `slot`, with coefficients from this call's arguments.
inline double highPass(FilterBank& b, int slot, double input, double cutoff, double resonance) {
  return runFilter(b, slot, input, highPassCoefficients(cutoff, resonance));
}
inline double lowPass(FilterBank& b, int slot, double input, double cutoff, double resonance) {
  return runFilter(b, slot, input, lowPassCoefficients(cutoff, resonance));
}
inline double highPass(int slot, double input, double cutoff, double resonance) {
  return highPass(activeFilters(), slot, input, cutoff, resonance);
}
inline double lowPass(int slot, double input, double cutoff, double resonance) {
  return lowPass(activeFilters(), slot, input, cutoff, resonance);
}

}  // namespace corvane
