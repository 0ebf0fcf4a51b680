/*
 * Maps each VoiceId to its names and to its render and skip routines through one table kept in
 * enum order, so casting an id to int indexes its entry directly. voiceFromName goes the other way
 * by searching that table for an exact name. A second table of 19 slots turns a draw into a voice.
 * Seven voices fill two slots each and five fill one, so each of those seven is picked twice as
 * often as each single-slot voice. Ids must lie inside the enum and draws in 0 to 18, because
 * neither lookup checks its index.
 */
#include "synth/voices.h"

#include <array>

#include "synth/fm/fm_voices.h"
#include "synth/noise/noise_loop.h"
#include "synth/noise/noise_sweep_voice.h"
#include "synth/oscillator/oscillator_voices.h"
#include "synth/oscillator/swept_osc_voice.h"
#include "synth/spring/spring.h"
#include "synth/stacked/stacked_voices.h"

namespace corvane {

namespace {

// name is the identifier-style key that voiceFromName matches, and title is the wording for menus.
// skip takes the same draws as routine but does not synthesise, so a caller can move past a sound
// without its samples.
struct VoiceEntry {
  std::string_view name;
  std::string_view title;
  VoiceRoutine routine;
  VoiceRoutine skip;
};

// In VoiceId order.
constexpr std::array<VoiceEntry, kVoiceCount> kVoices = {{
    {"FmMatrixVoice", "FM matrix", FmMatrixVoice, skipFmMatrixVoice},
    {"FmFoldVoice", "FM fold", FmFoldVoice, skipFmFoldVoice},
    {"SpringVoice", "Spring", SpringVoice, skipSpringVoice},
    {"NoiseLoopVoice", "Noise loop", NoiseLoopVoice, skipNoiseLoopVoice},
    {"FmNoiseLoopVoice", "FM noise loop", FmNoiseLoopVoice, skipFmNoiseLoopVoice},
    {"FmSpringVoice", "FM spring", FmSpringVoice, skipFmSpringVoice},
    {"StackedVoice", "Stacked", StackedVoice, skipStackedVoice},
    {"StackedFilterVoice", "Stacked filter", StackedFilterVoice, skipStackedFilterVoice},
    {"NoiseSweepVoice", "Noise sweep", NoiseSweepVoice, skipNoiseSweepVoice},
    {"TripleOscVoice", "Triple oscillator", TripleOscVoice, skipTripleOscVoice},
    {"CrossModVoice", "Cross modulation", CrossModVoice, skipCrossModVoice},
    {"SweptOscVoice", "Swept oscillator", SweptOscVoice, skipSweptOscVoice},
}};

// The index is the draw value. For example, draws 2 and 3 both give Spring, while draw 0 alone
// gives FmMatrix.
constexpr std::array<VoiceId, 19> kSelection = {
    VoiceId::FmMatrix,    VoiceId::FmFold,        VoiceId::Spring,        VoiceId::Spring,
    VoiceId::NoiseLoop,   VoiceId::NoiseLoop,     VoiceId::FmNoiseLoop,   VoiceId::FmNoiseLoop,
    VoiceId::FmSpring,    VoiceId::FmSpring,      VoiceId::Stacked,       VoiceId::StackedFilter,
    VoiceId::StackedFilter, VoiceId::NoiseSweep,  VoiceId::NoiseSweep,    VoiceId::TripleOsc,
    VoiceId::CrossMod,    VoiceId::SweptOsc,      VoiceId::SweptOsc,
};

}  // namespace

std::string_view voiceName(VoiceId id) { return kVoices[static_cast<int>(id)].name; }

std::string_view voiceTitle(VoiceId id) { return kVoices[static_cast<int>(id)].title; }

std::optional<VoiceId> voiceFromName(std::string_view name) {
  for (int i = 0; i < kVoiceCount; ++i) {
    // The comparison is exact and case-sensitive, and the twelve names are distinct, so at most
    // one entry matches. The loop index is the VoiceId because kVoices is in enum order.
    if (kVoices[i].name == name) return static_cast<VoiceId>(i);
  }
  return std::nullopt;
}

VoiceRoutine voiceRoutine(VoiceId id) { return kVoices[static_cast<int>(id)].routine; }

VoiceRoutine voiceSkipRoutine(VoiceId id) { return kVoices[static_cast<int>(id)].skip; }

// draw must be a randBelow(19) outcome, 0 to 18. Any other value reads outside kSelection.
VoiceId voiceForDraw(int draw) { return kSelection[draw]; }

}  // namespace corvane
