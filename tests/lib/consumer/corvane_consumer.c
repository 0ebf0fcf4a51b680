/* A C program that uses libcorvane as any user would: it renders the sounds of the reference table
 * and checks each one's voice, end state and SHA-256 fingerprints (of the samples and of the WAV).
 *   corvane-consumer DIGESTS_TSV [STRIDE]   (every STRIDE-th sound of the table; default 1: all) */
#include <corvane/corvane.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sha256.h"

static double samples[CORVANE_SAMPLE_COUNT];
static unsigned char sample_bytes[8 * CORVANE_SAMPLE_COUNT];
static unsigned char file[CORVANE_WAV_MAX_SIZE];

/* The samples as little-endian doubles, whatever the host's byte order. */
static void samples_to_bytes(void) {
  int i, b;
  for (i = 0; i < CORVANE_SAMPLE_COUNT; ++i) {
    uint64_t bits;
    memcpy(&bits, &samples[i], sizeof bits);
    for (b = 0; b < 8; ++b) sample_bytes[8 * i + b] = (unsigned char)(bits >> (8 * b));
  }
}

/* Renders one sound and compares it with its line of the table; returns the number of mismatches. */
static int check_sound(int line, unsigned long state, const char *voice, unsigned long end_state,
                       const char *sha256_f64, const char *sha256_wav) {
  corvane_sound sound, skipped;
  char digest[65];
  int failures = 0;
  int code = corvane_render((uint32_t)state, samples, &sound);
  int size;
  if (code != CORVANE_OK) {
    printf("line %d: corvane_render(0x%08lX) failed: %s\n", line, state, corvane_strerror(code));
    return 1;
  }
  if (strcmp(corvane_voice_name(sound.voice), voice) != 0 || sound.end_state != end_state) {
    printf("line %d: 0x%08lX gave %s ending in 0x%08lX, expected %s ending in 0x%08lX\n", line, state,
           corvane_voice_name(sound.voice), (unsigned long)sound.end_state, voice, end_state);
    ++failures;
  }
  code = corvane_skip((uint32_t)state, &skipped);
  if (code != CORVANE_OK || skipped.voice != sound.voice || skipped.end_state != sound.end_state) {
    printf("line %d: corvane_skip(0x%08lX) disagrees with corvane_render\n", line, state);
    ++failures;
  }
  samples_to_bytes();
  sha256_hex(sample_bytes, sizeof sample_bytes, digest);
  if (strcmp(digest, sha256_f64) != 0) {
    printf("line %d: 0x%08lX samples have SHA-256 %s, expected %s\n", line, state, digest, sha256_f64);
    ++failures;
  }
  size = corvane_wav(samples, CORVANE_FORMAT_PCM16, file, sizeof file);
  if (size != CORVANE_PCM16_WAV_SIZE) {
    printf("line %d: corvane_wav gave %d (%s)\n", line, size, corvane_strerror(size));
    return failures + 1;
  }
  sha256_hex(file, (size_t)size, digest);
  if (strcmp(digest, sha256_wav) != 0) {
    printf("line %d: 0x%08lX WAV file has SHA-256 %s, expected %s\n", line, state, digest, sha256_wav);
    ++failures;
  }
  return failures;
}

int main(int argc, char **argv) {
  FILE *table;
  char text[512];
  int line = 0, row = 0, checked = 0, failures = 0;
  const int stride = argc > 2 ? atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || stride < 1) {
    fprintf(stderr, "usage: %s DIGESTS_TSV [STRIDE]\n", argv[0]);
    return 2;
  }
  table = fopen(argv[1], "r");
  if (table == NULL) {
    perror(argv[1]);
    return 2;
  }
  printf("libcorvane %s, %d voices\n", corvane_version(), corvane_voice_count());
  while (fgets(text, sizeof text, table) != NULL) {
    unsigned long state, end_state;
    long long draws;
    char voice[64], sha256_f64[65], sha256_wav[65];
    ++line;
    if (text[0] == '#') continue;
    if (sscanf(text, "%lx %63s %lld %lx %64s %64s", &state, voice, &draws, &end_state, sha256_f64, sha256_wav) !=
        6) {
      printf("line %d does not parse\n", line);
      ++failures;
      continue;
    }
    if (row++ % stride != 0) continue;
    failures += check_sound(line, state, voice, end_state, sha256_f64, sha256_wav);
    ++checked;
  }
  fclose(table);
  if (checked == 0) {
    printf("no sound checked\n");
    return 1;
  }
  printf("%d sounds checked, %d mismatches\n", checked, failures);
  return failures == 0 ? 0 : 1;
}
