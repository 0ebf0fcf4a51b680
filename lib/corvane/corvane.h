/* libcorvane: Corvane's random one-shot sounds for C, C++ and any language that can call C.
 *
 * Every sound is named by a 32-bit generator state: the same state gives the same 44,100 samples,
 * bit for bit, on every platform. Rendering a state leaves the state the generator ends in, and the
 * next sound starts there, as presses of Generate in a row do.
 *
 * Every function may be called from any number of threads at once: each thread works on a
 * workspace of its own, allocated at its first call and freed when the thread ends.
 *
 * Functions that can fail return an int: CORVANE_OK (0) or a non-negative result on success, a
 * negative CORVANE_ERROR_... code on failure; corvane_strerror() words the code. A null pointer, a
 * buffer that is too small or a value out of range is reported, never a crash, and nothing is
 * written to an output on failure.
 */
#ifndef CORVANE_CORVANE_H
#define CORVANE_CORVANE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(CORVANE_STATIC)
#  if defined(CORVANE_BUILDING_LIBRARY)
#    define CORVANE_API __declspec(dllexport)
#  else
#    define CORVANE_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define CORVANE_API __attribute__((visibility("default")))
#else
#  define CORVANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One second of mono sound: 44,100 samples at 44,100 Hz, each within -1..1. */
#define CORVANE_SAMPLE_COUNT 44100
#define CORVANE_SAMPLE_RATE 44100

/* Sizes of the WAV files corvane_wav() writes. */
#define CORVANE_PCM16_WAV_SIZE 88244
#define CORVANE_FLOAT32_WAV_SIZE 176458
/* Large enough for a file of any format. */
#define CORVANE_WAV_MAX_SIZE CORVANE_FLOAT32_WAV_SIZE

/* corvane_find() takes any voice. */
#define CORVANE_ANY_VOICE (-1)

/* Return codes. */
#define CORVANE_OK 0
#define CORVANE_ERROR_NULL_POINTER (-1)     /* a required pointer was NULL */
#define CORVANE_ERROR_CAPACITY (-2)         /* the output buffer is too small */
#define CORVANE_ERROR_FORMAT (-3)           /* not a corvane_format */
#define CORVANE_ERROR_VOICE (-4)            /* not a voice number or voice name */
#define CORVANE_ERROR_OUT_OF_MEMORY (-5)    /* the thread's workspace could not be allocated */
#define CORVANE_ERROR_NOT_FOUND (-6)        /* corvane_find(): the voice did not come up in time */

/* A sound's identity: the state it was made from, the voice chosen for it (0 to
 * corvane_voice_count() - 1, see corvane_voice_name()) and the state it left the generator in,
 * from which the next sound of the chain starts. */
typedef struct corvane_sound {
  uint32_t state;
  uint32_t end_state;
  int voice;
} corvane_sound;

/* File formats of corvane_wav(). */
typedef enum corvane_format {
  CORVANE_FORMAT_PCM16 = 0,   /* 16-bit PCM WAV, CORVANE_PCM16_WAV_SIZE bytes: the file Save writes */
  CORVANE_FORMAT_FLOAT32 = 1  /* 32-bit IEEE-float WAV, CORVANE_FLOAT32_WAV_SIZE bytes */
} corvane_format;

/* Makes the sound of `state`: writes its CORVANE_SAMPLE_COUNT samples to `samples` and its identity
 * to `sound`. Returns CORVANE_OK, CORVANE_ERROR_NULL_POINTER or CORVANE_ERROR_OUT_OF_MEMORY. */
CORVANE_API int corvane_render(uint32_t state, double samples[CORVANE_SAMPLE_COUNT], corvane_sound *sound);

/* What corvane_render(state) would give as `sound`, from the random draws alone: no sample is
 * computed, so it costs a few hundred draws. Returns CORVANE_OK, CORVANE_ERROR_NULL_POINTER or
 * CORVANE_ERROR_OUT_OF_MEMORY. */
CORVANE_API int corvane_skip(uint32_t state, corvane_sound *sound);

/* The first sound of the chain from `state` (that sound included) whose voice is `voice`, or the
 * first sound when `voice` is CORVANE_ANY_VOICE, found with the draws alone. The next sound of the
 * chain starts from sound->end_state. Returns CORVANE_OK, CORVANE_ERROR_NULL_POINTER,
 * CORVANE_ERROR_VOICE, CORVANE_ERROR_OUT_OF_MEMORY, or CORVANE_ERROR_NOT_FOUND when 1,001 sounds in
 * a row pass without the voice (every voice comes with at least one chance in 19 per sound, so this
 * does not happen by chance). */
CORVANE_API int corvane_find(uint32_t state, int voice, corvane_sound *sound);

/* The size in bytes of a file in `format`, or CORVANE_ERROR_FORMAT. */
CORVANE_API int corvane_wav_size(corvane_format format);

/* Writes the samples as a mono 44,100 Hz WAV file in `format` to `out`, which holds `capacity`
 * bytes. Values beyond -1..1 are limited to full scale in the 16-bit file and kept in the float one;
 * a value that is not a number is written as 0. Returns the file's size in bytes (see
 * corvane_wav_size()), or CORVANE_ERROR_NULL_POINTER, CORVANE_ERROR_FORMAT or
 * CORVANE_ERROR_CAPACITY. */
CORVANE_API int corvane_wav(const double samples[CORVANE_SAMPLE_COUNT], corvane_format format, unsigned char *out,
                            size_t capacity);

/* How many voices there are (12). */
CORVANE_API int corvane_voice_count(void);

/* The name of a voice, such as "FmMatrixVoice", or NULL when `voice` is out of range. The names are
 * those corvane-render prints and takes with --voice. */
CORVANE_API const char *corvane_voice_name(int voice);

/* The voice of a name (exact, case-sensitive), or CORVANE_ERROR_VOICE, or
 * CORVANE_ERROR_NULL_POINTER. */
CORVANE_API int corvane_voice_from_name(const char *name);

/* The library's version, such as "0.2.0". */
CORVANE_API const char *corvane_version(void);

/* A short English sentence for a return code; a text for unknown codes too, never NULL. */
CORVANE_API const char *corvane_strerror(int code);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_CORVANE_H */
