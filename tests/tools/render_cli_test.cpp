// corvane-render as users run it: the real program, its output lines, files and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/sample_format.h"
#include "file_content.h"
#include "run_program.h"
#include "scratch_directory.h"
#include "synth/sample_buffer.h"
#include "synth/sound_chain.h"
#include "synth/voices.h"

namespace corvane::testing {
namespace {

// The file the program should write for state, encoded here in the test's own process.
std::string expectedFile(std::uint32_t state, SampleFormat format) {
  // Only the samples left in sampleBuffer are used; the returned sound is discarded.
  renderSound(state);
  std::vector<std::byte> bytes;
  encodeSound(format, sampleBuffer, bytes);
  // The encoded bytes become a string so they compare directly with fileContent.
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Upper-case with a 0x prefix and eight digits, matching how the program prints states: for
// example, 1 gives "0x00000001".
std::string hex(std::uint32_t state) {
  char text[12];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(state));
  return text;
}

// "corvane-6a99b44c.wav": worked out here independently of the program.
std::string defaultName(std::uint32_t state, const char* extension = ".wav") {
  char name[32];
  std::snprintf(name, sizeof name, "corvane-%08x%s", static_cast<unsigned>(state), extension);
  return name;
}

// The stdout line expected for each sound written: state, voice name and path, separated by
// spaces.
std::string lineFor(const RenderedSound& sound, const std::string& path) {
  return hex(sound.state) + " " + std::string(voiceName(sound.voice)) + " " + path + "\n";
}

// True only when the text ends in its one newline; empty text fails.
bool isOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

class RenderCliTest : public ::testing::Test {
 protected:
  // Every run starts in the test's scratch directory, so relative outputs and default names land
  // there. runLimited also caps the size of any file the program writes.
  ProgramResult run(const std::vector<std::string>& args) { return runProgram(withProgram(args), work_.path()); }
  ProgramResult runLimited(int blocks, const std::vector<std::string>& args) {
    return runWithFileSizeLimit(blocks, withProgram(args), work_.path());
  }
  static std::vector<std::string> withProgram(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {CORVANE_RENDER_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }
  // Each test gets a new scratch directory; names() lists what the program left in it.
  ScratchDirectory work_;
};

TEST_F(RenderCliTest, BadUsageIsNamedOnOneLineWithStatus2AndWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qz"}, "unknown option '-z'"},
      {{"-s"}, "option '-s' needs a value"},
      {{"-n", "3", "--state"}, "option '--state' needs a value"},
      {{"--output"}, "option '--output' needs a value"},
      {{"-f"}, "option '-f' needs a value"},
      {{"--voice"}, "option '--voice' needs a value"},
      {{"--force=yes"}, "option '--force' takes no value"},
      {{"-s", "abc"}, "state 'abc' is not a number"},
      {{"-s", "12abc"}, "state '12abc' is not a number"},
      {{"-s", "-1"}, "state '-1' is not a number"},
      {{"-s", "0x"}, "state '0x' is not a number"},
      {{"-s", ""}, "state '' is not a number"},
      {{"-s", "1.5"}, "state '1.5' is not a number"},
      {{"-s", "4294967296"}, "state '4294967296' does not fit in 32 bits"},
      {{"--state=0x100000000"}, "state '0x100000000' does not fit in 32 bits"},
      {{"-s", "99999999999999999999999"}, "does not fit in 32 bits"},
      {{"-n", "0"}, "count must be at least 1"},
      {{"-n", "-3"}, "count '-3' is not a positive whole number"},
      {{"--count=many"}, "count 'many' is not a positive whole number"},
      {{"-n", "2.5"}, "count '2.5' is not a positive whole number"},
      {{"-n", "4294967296"}, "count '4294967296' is too large"},
      {{"-f", "mp3"}, "unknown format 'mp3'"},
      {{"--format=PCM16"}, "unknown format 'PCM16'"},
      {{"--voice", "Kazoo"}, "unknown voice 'Kazoo'"},
      {{"--voice=springvoice"}, "unknown voice 'springvoice'"},
      {{"-o", ""}, "output path is empty"},
      {{"-j", "0"}, "jobs must be at least 1"},
      {{"--jobs=two"}, "jobs 'two' is not a positive whole number"},
      {{"-j", "257"}, "jobs '257' is too large (at most 256)"},
      {{"-j"}, "option '-j' needs a value"},
      {{"--offset", "-1"}, "offset '-1' is not a whole number"},
      {{"--offset=18446744073709551616"}, "offset '18446744073709551616' is too large"},
      {{"--manifest", ""}, "manifest path is empty"},
      {{"-s", "1", "extra.wav"}, "unexpected argument 'extra.wav'"},
      {{"-s", "1", "--", "extra.wav"}, "unexpected argument 'extra.wav'"},
      // Good options before the bad one do not start a render.
      {{"-s", "1", "-o", "sound.wav", "-n", "0"}, "count must be at least 1"},
  };
  // Each bad usage must exit with status 2, print one line that names the problem, print nothing
  // on stdout and create no file.
  for (const Case& c : cases) {
    std::string shown;
    // Brackets make empty arguments, such as -s "", visible in the failure trace.
    for (const auto& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    const ProgramResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(isOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(work_.names().empty());
  }
}

TEST_F(RenderCliTest, OutputThatCannotBeWrittenFailsWithStatus1AndNoFile) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string problem;
    int fileSizeBlocks;  // 0: no limit
    bool fileInTheWay;   // sound.wav exists beforehand
  };
  // The /proc paths cannot be created or written. The size limit makes writing fail with "File too
  // large", the way a full disk would.
  const Case cases[] = {
      {"missing parent that cannot be created", {"-s", "1", "-o", "/proc/corvane-render-test/sub/x.wav"},
       "cannot create directory '/proc/corvane-render-test/sub'", 0, false},
      {"directory for several that cannot be created", {"-s", "1", "-n", "2", "-o", "/proc/corvane-render-test"},
       "cannot create directory '/proc/corvane-render-test'", 0, false},
      {"directory that cannot be written", {"-s", "1", "-o", "/proc/corvane-render-test.wav"},
       "cannot write '/proc/corvane-render-test.wav'", 0, false},
      {"full disk", {"-s", "1", "-o", "sound.wav"}, "cannot write 'sound.wav': File too large", 50, false},
      {"full disk, default name", {"-s", "1", "-f", "f64"}, "cannot write 'corvane-00000001.f64'", 50, false},
      {"several sounds where a file is in the way of the directory", {"-s", "1", "-n", "2", "-o", "sound.wav"},
       "cannot create directory 'sound.wav'", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The placeholder must exist before the run, so that the program meets a file where it wants a
    // directory.
    if (c.fileInTheWay) std::ofstream(work_ / "sound.wav") << "precious";
    const ProgramResult r = c.fileSizeBlocks > 0 ? runLimited(c.fileSizeBlocks, c.args) : run(c.args);
    // The program must end by exiting, not by a signal, even when the size limit stops its write.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(isOneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // No case may leave the refused file behind in /proc.
    EXPECT_FALSE(std::filesystem::exists("/proc/corvane-render-test.wav"));
    if (c.fileInTheWay) {
      EXPECT_EQ(fileContent(work_ / "sound.wav"), "precious");
      // The placeholder is checked and then removed, so that the next case starts from an empty
      // directory.
      std::filesystem::remove(work_ / "sound.wav");
    }
    EXPECT_TRUE(work_.names().empty());
  }
}

TEST_F(RenderCliTest, AnExistingFileIsKeptUnlessForced) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  // Covers both an explicit output name and the default name, which the program works out itself.
  const Case cases[] = {
      {{"-s", "1", "-o", "mine.wav"}, "mine.wav"},
      {{"-s", "1"}, "corvane-00000001.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(work_ / c.file) << "precious";
    const ProgramResult kept = run(c.args);
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(isOneLine(kept.err)) << kept.err;
    EXPECT_NE(kept.err.find("'" + c.file + "' already exists"), std::string::npos) << kept.err;
    EXPECT_EQ(fileContent(work_ / c.file), "precious");
    // The refused run adds nothing next to the kept file.
    EXPECT_EQ(work_.names(), std::set<std::string>{c.file});

    std::vector<std::string> forced = c.args;
    forced.push_back("--force");
    const ProgramResult replaced = run(forced);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // With --force, the placeholder is replaced by the real 16-bit sound of state 1.
    EXPECT_EQ(fileContent(work_ / c.file), expectedFile(1, SampleFormat::Pcm16));
    EXPECT_EQ(work_.names(), std::set<std::string>{c.file});
    // Removed so that the next case again meets only its own placeholder.
    std::filesystem::remove(work_ / c.file);
  }
}

TEST_F(RenderCliTest, OneSoundGoesToItsDefaultNameInTheCurrentDirectory) {
  struct Case {
    SampleFormat format;
    std::string name;
  };
  // Pcm16 and Float32 both end in .wav; only F64 takes .f64. State 0x6A99B44C is a CrossModVoice
  // sound.
  const Case cases[] = {
      {SampleFormat::Pcm16, "corvane-6a99b44c.wav"},
      {SampleFormat::Float32, "corvane-6a99b44c.wav"},
      {SampleFormat::F64, "corvane-6a99b44c.f64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is given in lower-case hex but printed back upper-case, which checks that it was
    // parsed and not just echoed.
    const ProgramResult r = run({"--state", "0x6a99b44c", "--format", std::string(sampleFormatName(c.format))});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0x6A99B44C CrossModVoice " + c.name + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(fileContent(work_ / c.name), expectedFile(0x6A99B44C, c.format));
    EXPECT_EQ(work_.names(), std::set<std::string>{c.name});
    std::filesystem::remove(work_ / c.name);
  }
}

TEST_F(RenderCliTest, EachNextSoundStartsWhereThePreviousLeftTheGenerator) {
  // 1788458060 is 0x6A99B44C in decimal, so decimal states are read too. The missing parents
  // new/sounds are created.
  const ProgramResult r = run({"-s", "1788458060", "-n", "3", "-f", "f64", "-o", "new/sounds"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string expectedLines;
  std::uint32_t state = 1788458060;
  for (int i = 0; i < 3; ++i) {
    const RenderedSound sound = renderSound(state);
    const std::string name = defaultName(state, ".f64");
    expectedLines += lineFor(sound, "new/sounds/" + name);
    EXPECT_EQ(fileContent(work_ / "new" / "sounds" / name), expectedFile(state, SampleFormat::F64)) << name;
    // Each sound's end state is the next sound's start, as in the program's chain.
    state = sound.endState;
  }
  EXPECT_EQ(r.out, expectedLines);
  EXPECT_EQ(ScratchDirectory::namesIn(work_ / "new" / "sounds").size(), 3u);
}

TEST_F(RenderCliTest, AVoiceFilterWritesOnlyThatVoiceAndPassesOverTheOthersInOrder) {
  const ProgramResult r = run({"-s", "5", "-n", "3", "--voice", "SpringVoice", "-o", "springs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string expectedLines;
  std::uint32_t state = 5;
  int rendered = 0;
  // Sounds of other voices are still rendered, since each one moves the state on, but only Spring
  // sounds count toward the three that are kept.
  for (int kept = 0; kept < 3;) {
    const RenderedSound sound = renderSound(state);
    state = sound.endState;
    ++rendered;
    if (sound.voice != VoiceId::Spring) continue;
    ++kept;
    expectedLines += lineFor(sound, "springs/" + defaultName(sound.state));
  }
  // Guards the test itself: from state 5, the chain must pass over other voices before reaching
  // three Spring sounds.
  EXPECT_GT(rendered, 3) << "the filter had nothing to pass over from this state";
  EXPECT_EQ(r.out, expectedLines);
  EXPECT_EQ(ScratchDirectory::namesIn(work_ / "springs").size(), 3u);
}

TEST_F(RenderCliTest, ARunStopsAtTheFirstFileItCannotWrite) {
  // The names of the second and third sounds are worked out in advance, so that a file can block
  // the second.
  const std::uint32_t second = renderSound(1).endState;
  const std::string secondName = defaultName(second);
  const std::string thirdName = defaultName(renderSound(second).endState);
  std::filesystem::create_directory(work_ / "out");
  std::ofstream(work_ / "out" / secondName) << "precious";

  // The first sound is written, the second collides with the placeholder, and the run stops before
  // the third.
  const ProgramResult r = run({"-s", "1", "-n", "3", "-o", "out"});
  EXPECT_EQ(r.exitCode, 1);
  // Only the sound actually written is reported on stdout.
  EXPECT_EQ(r.out, lineFor(renderSound(1), "out/corvane-00000001.wav"));
  EXPECT_NE(r.err.find("already exists"), std::string::npos) << r.err;
  EXPECT_EQ(fileContent(work_ / "out" / "corvane-00000001.wav"), expectedFile(1, SampleFormat::Pcm16));
  EXPECT_EQ(fileContent(work_ / "out" / secondName), "precious");
  EXPECT_FALSE(std::filesystem::exists(work_ / "out" / thirdName));
}

TEST_F(RenderCliTest, AnOutputDirectoryForOneSoundTakesTheDefaultName) {
  std::filesystem::create_directory(work_ / "existing");
  // An existing directory, and a path ending in a slash that does not exist yet, are both taken as
  // directories. The sound then gets its default name inside.
  for (const std::string output : {"existing", "created/"}) {
    SCOPED_TRACE(output);
    const ProgramResult r = run({"-s", "1", "-o", output});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::filesystem::path written = std::filesystem::path(output) / "corvane-00000001.wav";
    EXPECT_EQ(r.out, lineFor(renderSound(1), written.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(work_ / written));
  }
}

TEST_F(RenderCliTest, WithoutAStateTheClockChoosesAndTheRunSaysWhich) {
  const ProgramResult r = run({"-o", "sounds/"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string prefix = "corvane-render: state ";
  const std::string suffix = " taken from the clock\n";
  // Without -s, the state comes from the clock and is reported on stderr in this exact wording.
  ASSERT_TRUE(r.err.starts_with(prefix) && r.err.ends_with(suffix)) << r.err;
  const std::string said = r.err.substr(prefix.size(), r.err.size() - prefix.size() - suffix.size());
  const auto state = static_cast<std::uint32_t>(std::stoul(said, nullptr, 16));
  // Parsing the reported state back and reformatting it checks that it uses the 0x%08X form.
  EXPECT_EQ(said, hex(state));
  EXPECT_EQ(r.out, lineFor(renderSound(state), "sounds/" + defaultName(state)));
  EXPECT_EQ(fileContent(work_ / "sounds" / defaultName(state)), expectedFile(state, SampleFormat::Pcm16));

  // -q silences both streams but still writes the one sound.
  const ProgramResult quiet = run({"-q", "-o", "quiet/"});
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(ScratchDirectory::namesIn(work_ / "quiet").size(), 1u);
}

TEST_F(RenderCliTest, HelpAndVersionPrintAndWriteNoSound) {
  const ProgramResult help = run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: corvane-render", 0), 0u) << help.out;
  // The help text must mention each of these long options.
  for (const char* option : {"--state", "--count", "--offset", "--jobs", "--output", "--format", "--voice", "--manifest", "--force", "--quiet"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");

  // --version wins over -s and even over an unknown option after it: it prints, exits with 0 and
  // renders nothing.
  const ProgramResult version = run({"-s", "1", "--version", "--bogus"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "corvane-render " CORVANE_VERSION "\n");
  EXPECT_TRUE(work_.names().empty());
}

}  // namespace
}  // namespace corvane::testing
