// corvane-render on several threads, from an offset, and split into shards: every way of cutting a
// batch gives the files and lines of one plain run, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_content.h"
#include "run_program.h"
#include "scratch_directory.h"
#include "synth/sample_buffer.h"
#include "tools/render/batch_renderer.h"

namespace corvane::testing {
namespace {

// Every file under dir by its path relative to dir, with its content.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(dir).generic_string()] = fileContent(entry.path());
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One run in a directory of its own, so that runs naming the same output paths can be compared.
struct SeparateRun {
  ScratchDirectory dir;
  ProgramResult result;
  explicit SeparateRun(std::vector<std::string> args) {
    args.insert(args.begin(), CORVANE_RENDER_EXE);
    result = runProgram(args, dir.path());
  }
  std::map<std::string, std::string> files() const { return filesUnder(dir.path()); }
};

// In process: workers render into workspaces of their own while this thread uses the program's.
TEST(BatchRendererTest, HandsBackEverySoundInOrderAsThisThreadWouldRenderIt) {
  std::vector<RenderedSound> planned;
  SoundChain chain(0x6A99B44Cu, std::nullopt);
  for (int i = 0; i < 12; ++i) planned.push_back(*chain.next());

  BatchRenderer renderer(3, SampleFormat::F64, /*keepSamples=*/true);
  std::size_t requested = 0;
  for (std::size_t taken = 0; taken < planned.size(); ++taken) {
    while (requested < planned.size() && renderer.hasRoom()) renderer.request(planned[requested++]);
    // Meanwhile this thread renders the same sound with the program's own records.
    const RenderedSound alone = renderSound(planned[taken].state);
    std::vector<std::byte> expected;
    encodeSound(SampleFormat::F64, sampleBuffer, expected);

    const BatchRenderer::Result& result = renderer.oldest();
    EXPECT_EQ(result.sound.state, planned[taken].state);
    EXPECT_EQ(result.sound.index, taken);
    EXPECT_EQ(alone.voice, result.sound.voice);
    EXPECT_EQ(alone.endState, result.sound.endState);
    EXPECT_TRUE(result.encoded == expected) << taken;
    EXPECT_TRUE(*result.samples == sampleBuffer) << taken;
    renderer.releaseOldest();
  }
}

TEST(BatchRendererTest, WindowHoldsThirtyTwoSoundsPerWorkerWithinItsMemory) {
  constexpr std::size_t kSound = sizeof(SampleBuffer);
  const struct {
    int threads;
    std::size_t resultBytes;
    std::size_t window;
  } cases[] = {
      {1, 88'244, 32},
      {2, 88'244, 64},
      {0, 88'244, 32},                                                // at least one worker
      {8, kSound + kSound, BatchRenderer::kWindowBytes / (2 * kSound)},  // f64 with pictures: memory bounds it
      {64, 88'244, BatchRenderer::kWindowBytes / 88'244},
      {512, kSound, 1024},                                            // never fewer than two per worker
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BatchRenderer::windowFor(c.threads, c.resultBytes), c.window) << c.threads << " " << c.resultBytes;
  }
  EXPECT_EQ(BatchRenderer(2, SampleFormat::Pcm16).capacity(), 64u);
}

TEST(RenderParallelTest, AnyNumberOfJobsWritesTheFilesAndLinesOfOne) {
  const std::vector<std::vector<std::string>> batches = {
      {"-s", "0x6A99B44C", "-n", "16", "-f", "f64", "-o", "pack"},
      {"-s", "5", "-n", "4", "--voice", "SpringVoice", "-o", "springs", "--picture", "pictures"},
      {"-s", "1", "-n", "3", "--manifest", "pack/metadata.jsonl", "-o", "pack"},
  };
  for (const auto& batch : batches) {
    std::vector<std::string> one = batch;
    one.insert(one.end(), {"-j", "1"});
    const SeparateRun reference(one);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.err;
    for (const char* jobs : {"2", "3", "8"}) {
      std::vector<std::string> several = batch;
      several.insert(several.end(), {"--jobs", jobs});
      const SeparateRun run(several);
      SCOPED_TRACE(batch[1] + " with " + jobs + " jobs");
      ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
      EXPECT_EQ(run.result.out, reference.result.out);
      EXPECT_EQ(run.result.err, reference.result.err);
      EXPECT_TRUE(run.files() == reference.files());
    }
  }
}

TEST(RenderParallelTest, AnOffsetGivesTheSameSoundsAsTheLongerRun) {
  const struct {
    std::vector<std::string> chain;  // the run's first state and voice filter
    int offset;
    int count;
  } cases[] = {
      {{"-s", "0x2545F491"}, 7, 4},
      {{"-s", "0x2545F491"}, 0, 3},
      {{"-s", "9", "--voice", "NoiseSweepVoice"}, 3, 2},  // the offset counts sounds of that voice
  };
  for (const auto& c : cases) {
    std::vector<std::string> whole = c.chain;
    whole.insert(whole.end(), {"-n", std::to_string(c.offset + c.count), "-o", "pack"});
    std::vector<std::string> tail = c.chain;
    tail.insert(tail.end(), {"--offset", std::to_string(c.offset), "-n", std::to_string(c.count), "-o", "pack"});
    const SeparateRun wholeRun(whole);
    const SeparateRun tailRun(tail);
    SCOPED_TRACE(c.chain.back() + " from " + std::to_string(c.offset));
    ASSERT_EQ(wholeRun.result.exitCode, 0) << wholeRun.result.err;
    ASSERT_EQ(tailRun.result.exitCode, 0) << tailRun.result.err;

    const std::vector<std::string> wholeLines = linesOf(wholeRun.result.out);
    const std::vector<std::string> expected(wholeLines.begin() + c.offset, wholeLines.end());
    EXPECT_EQ(linesOf(tailRun.result.out), expected);
    const auto tailFiles = tailRun.files();
    EXPECT_EQ(tailFiles.size(), static_cast<std::size_t>(c.count));
    const auto wholeFiles = wholeRun.files();
    for (const auto& [name, content] : tailFiles) {
      ASSERT_TRUE(wholeFiles.count(name)) << name;
      EXPECT_TRUE(wholeFiles.at(name) == content) << name;
    }
  }
}

TEST(RenderParallelTest, TheManifestListsEverySoundWrittenWithItsPlaceInTheChain) {
  ScratchDirectory work;
  auto run = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {CORVANE_RENDER_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, work.path());
  };
  // Beside the sounds, as the audio-folder layout expects: names relative to the manifest.
  const auto jsonl =
      run({"-s", "3", "-n", "3", "--voice", "SpringVoice", "--offset", "1", "-o", "pack", "--manifest", "pack/metadata.jsonl"});
  ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
  const std::vector<std::string> printed = linesOf(jsonl.out);
  const std::vector<std::string> listed = linesOf(fileContent(work.path() / "pack/metadata.jsonl"));
  ASSERT_EQ(listed.size(), 3u);
  long long lastIndex = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto entry = nlohmann::json::parse(listed[i]);
    const std::string name = entry.at("file_name");
    const std::string state = entry.at("state");
    EXPECT_EQ(entry.at("voice"), "SpringVoice");
    EXPECT_EQ(printed[i], state + " SpringVoice pack/" + name);
    EXPECT_TRUE(std::filesystem::exists(work.path() / "pack" / name)) << name;
    // The index is the sound's place among all the chain's sounds, so it regenerates from -s alone.
    const long long index = entry.at("index");
    EXPECT_GT(index, lastIndex);
    lastIndex = index;
    const auto alone = run({"-s", "3", "--offset", std::to_string(index), "-q", "-o", "alone.wav", "--force"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_TRUE(fileContent(work.path() / "alone.wav") == fileContent(work.path() / "pack" / name)) << name;
  }

  // CSV when the name says so; a name with a comma is quoted. Elsewhere than the sounds, the names
  // lead there.
  const auto csv = run({"-s", "3", "-n", "2", "-o", "a,b", "--manifest", "lists/sounds.csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> rows = linesOf(fileContent(work.path() / "lists/sounds.csv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "file_name,state,voice,index");
  EXPECT_EQ(rows[1].substr(0, 26), "\"../a,b/corvane-00000003.w");
  EXPECT_NE(rows[2].find(",1"), std::string::npos) << rows[2];

  // An existing manifest is kept unless forced, and nothing is rendered.
  const auto again = run({"-s", "4", "-o", "other", "--manifest", "lists/sounds.csv"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.err.find("already exists"), std::string::npos) << again.err;
  EXPECT_FALSE(std::filesystem::exists(work.path() / "other"));
  EXPECT_EQ(linesOf(fileContent(work.path() / "lists/sounds.csv")), rows);
}

// The recipe of the manual: shards of M sounds at offsets k*M, run by GNU parallel, make one batch.
TEST(RenderParallelTest, FourShardsThroughGnuParallelEqualOneRun) {
  ASSERT_EQ(std::system("parallel --version >/dev/null 2>&1"), 0) << "GNU parallel is not installed";
  const std::string program = CORVANE_RENDER_EXE;
  const SeparateRun whole({"-s", "0xC0FFEE", "-n", "20", "-j", "1", "-o", "pack"});
  ASSERT_EQ(whole.result.exitCode, 0) << whole.result.err;

  ScratchDirectory shards;
  const ProgramResult run = runProgram(
      {"/usr/bin/env", "parallel", "--will-cite", "--keep-order", "--halt", "now,fail=1", "-j", "4", program + " -s 0xC0FFEE --offset {} -n 5 -j 1 -o pack",
       ":::", "0", "5", "10", "15"},
      shards.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, whole.result.out);
  EXPECT_TRUE(filesUnder(shards.path()) == whole.files());
  EXPECT_EQ(filesUnder(shards.path()).size(), 20u);
}

}  // namespace
}  // namespace corvane::testing
