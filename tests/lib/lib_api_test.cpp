// The C interface's contract: return codes for every bad input, the voice names both ways, the WAV
// sizes, and the draw-only calls agreeing with rendering.
#include <corvane/corvane.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Starts with all-zero samples and a file buffer large enough for any format. Each bad call gets
// fresh buffers, so one call's writes cannot hide behind another's.
struct Buffers {
  std::vector<double> samples = std::vector<double>(CORVANE_SAMPLE_COUNT);
  std::vector<unsigned char> file = std::vector<unsigned char>(CORVANE_WAV_MAX_SIZE);
};

// run makes one invalid call against the buffers and returns its code. expected is the code that
// call must give.
struct BadCall {
  const char* call;
  int (*run)(Buffers&);
  int expected;
};

const BadCall kBadCalls[] = {
    {"render into null samples",
     [](Buffers&) { corvane_sound s; return corvane_render(1, nullptr, &s); }, CORVANE_ERROR_NULL_POINTER},
    {"render with null sound", [](Buffers& b) { return corvane_render(1, b.samples.data(), nullptr); },
     CORVANE_ERROR_NULL_POINTER},
    {"skip with null sound", [](Buffers&) { return corvane_skip(1, nullptr); }, CORVANE_ERROR_NULL_POINTER},
    {"find with null sound", [](Buffers&) { return corvane_find(1, 0, nullptr); }, CORVANE_ERROR_NULL_POINTER},
    {"find voice 12", [](Buffers&) { corvane_sound s; return corvane_find(1, 12, &s); }, CORVANE_ERROR_VOICE},
    {"find voice -2", [](Buffers&) { corvane_sound s; return corvane_find(1, -2, &s); }, CORVANE_ERROR_VOICE},
    {"wav of null samples",
     [](Buffers& b) { return corvane_wav(nullptr, CORVANE_FORMAT_PCM16, b.file.data(), b.file.size()); },
     CORVANE_ERROR_NULL_POINTER},
    {"wav into null output",
     [](Buffers& b) { return corvane_wav(b.samples.data(), CORVANE_FORMAT_PCM16, nullptr, 1 << 20); },
     CORVANE_ERROR_NULL_POINTER},
    {"pcm16 wav one byte short",
     [](Buffers& b) {
       // One byte under the exact PCM16 size must be refused, while exactly that size is accepted,
       // as WavSizesAndHeaders shows.
       return corvane_wav(b.samples.data(), CORVANE_FORMAT_PCM16, b.file.data(), CORVANE_PCM16_WAV_SIZE - 1);
     },
     CORVANE_ERROR_CAPACITY},
    {"float32 wav in a pcm16-sized buffer",
     [](Buffers& b) {
       // The float32 file needs 176458 bytes, which does not fit in the 88244 that PCM16 needs.
       return corvane_wav(b.samples.data(), CORVANE_FORMAT_FLOAT32, b.file.data(), CORVANE_PCM16_WAV_SIZE);
     },
     CORVANE_ERROR_CAPACITY},
    {"wav of format 2",
     [](Buffers& b) {
       return corvane_wav(b.samples.data(), static_cast<corvane_format>(2), b.file.data(), b.file.size());
     },
     CORVANE_ERROR_FORMAT},
    {"wav size of format -1", [](Buffers&) { return corvane_wav_size(static_cast<corvane_format>(-1)); },
     CORVANE_ERROR_FORMAT},
    {"voice from null name", [](Buffers&) { return corvane_voice_from_name(nullptr); }, CORVANE_ERROR_NULL_POINTER},
    {"voice from unknown name", [](Buffers&) { return corvane_voice_from_name("Spring"); }, CORVANE_ERROR_VOICE},
    {"voice name in other case", [](Buffers&) { return corvane_voice_from_name("springvoice"); },
     CORVANE_ERROR_VOICE},
};

TEST(LibraryApi, BadInputsGiveTheirCodeAndWriteNothing) {
  for (const BadCall& bad : kBadCalls) {
    Buffers buffers;
    // The 0xA5 fill makes any write visible, because a write of zeros would otherwise leave a
    // zeroed buffer unchanged.
    std::memset(buffers.file.data(), 0xA5, buffers.file.size());
    EXPECT_EQ(bad.run(buffers), bad.expected) << bad.call;
    EXPECT_EQ(buffers.samples, std::vector<double>(CORVANE_SAMPLE_COUNT)) << bad.call;
    EXPECT_EQ(buffers.file, std::vector<unsigned char>(CORVANE_WAV_MAX_SIZE, 0xA5)) << bad.call;
  }
}

TEST(LibraryApi, EveryCodeIsWorded) {
  std::vector<std::string> texts;
  // The loop assumes the codes run contiguously from CORVANE_ERROR_NOT_FOUND up to CORVANE_OK.
  // Each code must have its own text, and that text must differ from the fallback given for an
  // unknown code such as -100.
  for (int code = CORVANE_ERROR_NOT_FOUND; code <= CORVANE_OK; ++code) texts.push_back(corvane_strerror(code));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_NE(texts[i], corvane_strerror(-100)) << "code " << CORVANE_ERROR_NOT_FOUND + static_cast<int>(i);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]);
  }
  // 1 lies just above CORVANE_OK, so it must get the same fallback text as -100.
  EXPECT_STREQ(corvane_strerror(1), corvane_strerror(-100));
}

TEST(LibraryApi, VoiceNamesRoundTrip) {
  ASSERT_EQ(corvane_voice_count(), 12);
  for (int voice = 0; voice < corvane_voice_count(); ++voice) {
    const char* name = corvane_voice_name(voice);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(corvane_voice_from_name(name), voice) << name;
  }
  EXPECT_STREQ(corvane_voice_name(0), "FmMatrixVoice");
  // An index just outside 0 to 11 on either side gives null rather than a name.
  EXPECT_EQ(corvane_voice_name(-1), nullptr);
  EXPECT_EQ(corvane_voice_name(12), nullptr);
}

TEST(LibraryApi, WavSizesAndHeaders) {
  Buffers buffers;
  EXPECT_EQ(corvane_wav_size(CORVANE_FORMAT_PCM16), 88244);
  EXPECT_EQ(corvane_wav_size(CORVANE_FORMAT_FLOAT32), 176458);
  // Exactly the file's size is enough.
  ASSERT_EQ(corvane_wav(buffers.samples.data(), CORVANE_FORMAT_PCM16, buffers.file.data(), 88244), 88244);
  EXPECT_EQ(std::memcmp(buffers.file.data(), "RIFF", 4), 0);
  ASSERT_EQ(corvane_wav(buffers.samples.data(), CORVANE_FORMAT_FLOAT32, buffers.file.data(), buffers.file.size()),
            176458);
  // Offset 20 comes after "RIFF", the size, "WAVE", "fmt " and the chunk size, four bytes each, so
  // it is the low byte of the format field.
  EXPECT_EQ(buffers.file[20], 3);  // IEEE float format tag
}

// Skip and find take the same draws as a render: same voice, same end state; find passes over the
// sounds of other voices along the chain.
TEST(LibraryApi, DrawOnlyCallsAgreeWithRendering) {
  Buffers buffers;
  std::uint32_t state = 0x6DF7DDCEu;
  // Each pass starts from the previous render's end state, so six consecutive sounds of one chain
  // are checked.
  for (int i = 0; i < 6; ++i) {
    corvane_sound rendered{}, skipped{};
    ASSERT_EQ(corvane_render(state, buffers.samples.data(), &rendered), CORVANE_OK);
    ASSERT_EQ(corvane_skip(state, &skipped), CORVANE_OK);
    // A render reports the start state it was given, and skip must reach the same voice and end
    // state from it.
    EXPECT_EQ(rendered.state, state);
    EXPECT_EQ(skipped.voice, rendered.voice);
    EXPECT_EQ(skipped.end_state, rendered.end_state);

    corvane_sound found{};
    ASSERT_EQ(corvane_find(state, rendered.voice, &found), CORVANE_OK);
    EXPECT_EQ(found.state, state);
    corvane_sound other{};
    // The modulo wraps voice 11 to 0, so otherVoice always differs from the rendered voice.
    const int otherVoice = (rendered.voice + 1) % corvane_voice_count();
    ASSERT_EQ(corvane_find(state, otherVoice, &other), CORVANE_OK);
    EXPECT_EQ(other.voice, otherVoice);
    // The start state renders rendered.voice, so a sound of a different voice must come from a
    // later state along the chain.
    EXPECT_NE(other.state, state);
    state = rendered.end_state;
  }
}

// The version string built into the library must equal the project version the test was compiled
// with.
TEST(LibraryApi, VersionIsTheProjects) { EXPECT_STREQ(corvane_version(), CORVANE_PROJECT_VERSION); }

}  // namespace
