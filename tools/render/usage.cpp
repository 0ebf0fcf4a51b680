/*
 * Prints the command-line help and the version line of corvane-render to a given stream. The help
 * is fixed text, apart from the voice names, which are listed from the voice table.
 */
#include "tools/render/usage.h"

#include "synth/voices.h"

namespace corvane {

// The option lines describe what parseRenderArguments accepts and what runRender does with it. The
// shard line means that with M = 100, shard 0 uses --offset 0 and shard 1 uses --offset 100, and
// together they cover one unbroken stretch of the chain.
void printUsage(std::ostream& out) {
  out << "Usage: corvane-render [OPTION]...\n"
         "Writes Corvane sounds without a window. Each sound is made from a 32-bit generator state,\n"
         "and the same state always gives the same samples.\n"
         "\n"
         "  -s, --state=STATE    generator state before the first sound, decimal or 0x hex,\n"
         "                       0 to 4294967295 (default: taken from the clock)\n"
         "  -n, --count=COUNT    number of sounds to write (default 1); each next sound starts\n"
         "                       from the state the previous one left\n"
         "      --offset=K       begin with sound K of the chain from STATE, counting from 0\n"
         "                       (with --voice, the K-th sound of that voice); the sounds before\n"
         "                       it are passed over without being synthesised\n"
         "  -j, --jobs=N         render on N threads (default: one per core); the files and\n"
         "                       lines are the same for any N\n"
         "  -o, --output=PATH    the file for one sound, or the directory for several (created\n"
         "                       if missing); default: corvane-XXXXXXXX.wav in the current\n"
         "                       directory, XXXXXXXX being the state\n"
         "  -f, --format=FORMAT  pcm16   16-bit WAV, the file the desktop program saves (default)\n"
         "                       float32 32-bit float WAV\n"
         "                       f64     the 44,100 samples as little-endian doubles (.f64)\n"
         "      --voice=NAME     write only sounds of voice NAME; the states of the sounds in\n"
         "                       between are passed over as presses of Generate would pass them,\n"
         "                       without being synthesised\n"
         "      --picture=PATH   also write a PNG picture of each sound as the window shows it:\n"
         "                       the file for one sound, or the directory for several\n"         "      --manifest=FILE  also list the sounds written, one line each: file_name, state,\n"
         "                       voice, index in the chain; JSON Lines, or CSV when FILE ends\n"
         "                       in .csv (metadata.jsonl beside the sounds makes an audio dataset)\n"
         "      --force          replace existing files (they are kept otherwise)\n"
         "  -q, --quiet          print nothing but errors\n"
         "      --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "\n"
         "Voices:";
  // Prints four names to a line: i = 0 and i = 4 open a new indented line, and the others follow
  // after a space. Six voices would give lines of four and two.
  for (int i = 0; i < kVoiceCount; ++i) out << (i % 4 == 0 ? "\n  " : " ") << voiceName(static_cast<VoiceId>(i));
  out << "\n\n"
         "Each sound written prints one line: 0xSTATE VoiceName path\n"
         "Shards of one batch: -s STATE --offset k*M -n M for k = 0, 1, ... on any machines.\n"
         "On a terminal, runs of several sounds show their progress on standard error.\n"
         "Exit status: 0 on success, 1 when a file cannot be written, 2 for bad usage,\n"
         "128 plus the signal when interrupted: 130 for Ctrl-C (every file written is complete).\n";
}

// CORVANE_VERSION is joined to the literals around it at compile time, so it has to expand to a
// string literal.
void printVersion(std::ostream& out) { out << "corvane-render " CORVANE_VERSION "\n"; }

}  // namespace corvane
