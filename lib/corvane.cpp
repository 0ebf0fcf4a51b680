// The C interface of libcorvane over the synthesis: each calling thread renders in a workspace of its
// own, allocated at its first render, and no C++ exception crosses into the caller.
#include "corvane/corvane.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "export/float32_wav.h"
#include "export/pcm16_wav.h"
#include "synth/sound_chain.h"
#include "synth/synth_workspace.h"
#include "synth/voices.h"

#ifndef CORVANE_VERSION
#error "CORVANE_VERSION must be defined by the build"
#endif

namespace {

using corvane::kSampleCount;

// The C header spells these values out as plain numbers, so the build fails if they ever drift
// from the C++ constants.
static_assert(CORVANE_SAMPLE_COUNT == kSampleCount);
static_assert(CORVANE_SAMPLE_RATE == corvane::kSampleRate);
static_assert(CORVANE_PCM16_WAV_SIZE == corvane::kPcm16WavSize);
static_assert(CORVANE_FLOAT32_WAV_SIZE == corvane::kFloat32WavSize);

// This thread's workspace, made at its first use and freed when the thread ends; null when it could
// not be allocated.
corvane::SynthWorkspace* threadWorkspace() noexcept {
  thread_local std::unique_ptr<corvane::SynthWorkspace> workspace;
  // A nothrow new leaves the pointer null on failure, so a later call on the same thread tries the
  // allocation again.
  if (!workspace) workspace.reset(new (std::nothrow) corvane::SynthWorkspace());
  return workspace.get();
}

corvane_sound toCSound(const corvane::RenderedSound& sound) {
  return {sound.state, sound.endState, static_cast<int>(sound.voice)};
}

// Voice numbers run from 0 to kVoiceCount - 1; CORVANE_ANY_VOICE (-1) fails this test and is
// handled by the callers that accept it.
bool isVoice(int voice) { return voice >= 0 && voice < corvane::kVoiceCount; }

}  // namespace

extern "C" {

int corvane_render(std::uint32_t state, double samples[CORVANE_SAMPLE_COUNT], corvane_sound* sound) {
  // Every check comes before any work, so nothing is written to samples or sound when the call
  // fails.
  if (samples == nullptr || sound == nullptr) return CORVANE_ERROR_NULL_POINTER;
  corvane::SynthWorkspace* workspace = threadWorkspace();
  if (workspace == nullptr) return CORVANE_ERROR_OUT_OF_MEMORY;
  // Kept alive to the end of the function, so it spans both renderSound and the copy out of
  // workspace->samples.
  const corvane::BoundWorkspace bound(*workspace);
  const corvane::RenderedSound rendered = corvane::renderSound(state);
  // The samples are read from this thread's workspace after the render and copied into the
  // caller's array of CORVANE_SAMPLE_COUNT doubles.
  std::copy(workspace->samples.begin(), workspace->samples.end(), samples);
  *sound = toCSound(rendered);
  return CORVANE_OK;
}

int corvane_skip(std::uint32_t state, corvane_sound* sound) {
  // A skip is a find for any voice: the first sound of the chain, which is the sound of state
  // itself.
  return corvane_find(state, CORVANE_ANY_VOICE, sound);
}

int corvane_find(std::uint32_t state, int voice, corvane_sound* sound) {
  if (sound == nullptr) return CORVANE_ERROR_NULL_POINTER;
  // A bad voice number is rejected before the workspace is allocated, so a wrong argument never
  // costs memory.
  if (voice != CORVANE_ANY_VOICE && !isVoice(voice)) return CORVANE_ERROR_VOICE;
  corvane::SynthWorkspace* workspace = threadWorkspace();
  if (workspace == nullptr) return CORVANE_ERROR_OUT_OF_MEMORY;
  const corvane::BoundWorkspace bound(*workspace);
  // An empty optional asks the chain for the first sound of any voice.
  std::optional<corvane::VoiceId> wanted;
  if (voice != CORVANE_ANY_VOICE) wanted = static_cast<corvane::VoiceId>(voice);
  const std::optional<corvane::RenderedSound> found = corvane::SoundChain(state, wanted).next();
  // An empty result from next() means the voice did not come up.
  if (!found) return CORVANE_ERROR_NOT_FOUND;
  *sound = toCSound(*found);
  return CORVANE_OK;
}

int corvane_wav_size(corvane_format format) {
  // There is no default case, so a value outside the enum falls out of the switch to the format
  // error.
  switch (format) {
    case CORVANE_FORMAT_PCM16: return CORVANE_PCM16_WAV_SIZE;
    case CORVANE_FORMAT_FLOAT32: return CORVANE_FLOAT32_WAV_SIZE;
  }
  return CORVANE_ERROR_FORMAT;
}

int corvane_wav(const double samples[CORVANE_SAMPLE_COUNT], corvane_format format, unsigned char* out,
                std::size_t capacity) {
  if (samples == nullptr || out == nullptr) return CORVANE_ERROR_NULL_POINTER;
  const int size = corvane_wav_size(format);
  // A negative size is the format error, passed straight on.
  if (size < 0) return size;
  // A PCM16 file needs 88,244 bytes, so a capacity of 88,243 fails here and nothing is written.
  if (capacity < static_cast<std::size_t>(size)) return CORVANE_ERROR_CAPACITY;
  const std::span<const double, kSampleCount> sound(samples, kSampleCount);
  std::byte* const bytes = reinterpret_cast<std::byte*>(out);
  // Any format other than PCM16 that gets this far is FLOAT32, since corvane_wav_size has already
  // rejected every other value.
  if (format == CORVANE_FORMAT_PCM16) {
    corvane::encodePcm16Wav(sound, std::span<std::byte, corvane::kPcm16WavSize>(bytes, corvane::kPcm16WavSize));
  } else {
    corvane::encodeFloat32Wav(sound, std::span<std::byte, corvane::kFloat32WavSize>(bytes, corvane::kFloat32WavSize));
  }
  return size;
}

int corvane_voice_count(void) { return corvane::kVoiceCount; }

const char* corvane_voice_name(int voice) {
  // An out-of-range number, CORVANE_ANY_VOICE included, gives NULL.
  if (!isVoice(voice)) return nullptr;
  // The names are string literals: their views end in a terminating zero.
  return corvane::voiceName(static_cast<corvane::VoiceId>(voice)).data();
}

int corvane_voice_from_name(const char* name) {
  if (name == nullptr) return CORVANE_ERROR_NULL_POINTER;
  const std::optional<corvane::VoiceId> voice = corvane::voiceFromName(name);
  // On success the voice number itself is returned; it is never negative, so it cannot be mistaken
  // for an error code.
  return voice ? static_cast<int>(*voice) : CORVANE_ERROR_VOICE;
}

const char* corvane_version(void) { return CORVANE_VERSION; }

const char* corvane_strerror(int code) {
  switch (code) {
    case CORVANE_OK: return "no error";
    case CORVANE_ERROR_NULL_POINTER: return "a required pointer is null";
    case CORVANE_ERROR_CAPACITY: return "the output buffer is too small";
    case CORVANE_ERROR_FORMAT: return "unknown file format";
    case CORVANE_ERROR_VOICE: return "unknown voice";
    case CORVANE_ERROR_OUT_OF_MEMORY: return "out of memory for the thread's workspace";
    case CORVANE_ERROR_NOT_FOUND: return "the voice did not come up in 1,001 sounds in a row";
  }
  // Every code not listed, positive ones included, gets this text, so the result is never null.
  return "unknown error code";
}

}  // extern "C"
