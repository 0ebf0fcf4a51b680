// The safe file writer and Save's WAV writer on Windows, with names beyond any ANSI code page: the file
// appears under its exact name, complete or not at all, and a failed write keeps the old file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "export/safe_file.h"
#include "export/sample_format.h"
#include "export/wav_writer.h"
#include "file_content.h"
#include "scratch_directory.h"
#include "synth/sample_buffer.h"

namespace corvane::testing {
namespace {

// Latin, Greek, CJK and a character outside the Basic Multilingual Plane (a surrogate pair in UTF-16).
const std::filesystem::path kWideNames[] = {
    L"Kl\u00e4nge \u00e9t\u00e9.wav",
    L"\u03ba\u03c1\u03bf\u03cd\u03c3\u03b7.wav",
    L"\u97f3\u58f0 \u30c6\u30b9\u30c8.wav",
    L"drum \U0001F941.wav",
};

// Names in the folder as UTF-16, so that no conversion to the ANSI code page can hide a wrong name.
std::set<std::wstring> wideNamesIn(const std::filesystem::path& dir) {
  std::set<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().wstring());
  return names;
}

std::string currentSoundAsWav() {
  std::vector<std::byte> out;
  encodeSound(SampleFormat::Pcm16, sampleBuffer, out);
  return {reinterpret_cast<const char*>(out.data()), out.size()};
}

class WindowsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSampleBuffer();
    for (int i = 0; i < kSampleCount; ++i) sampleBuffer[i] = 0.75 - i * 1e-5;
  }
  ScratchDirectory dir_;
};

TEST_F(WindowsFilesTest, WideNamesAreWrittenReplacedAndKeptExactly) {
  for (const auto& name : kWideNames) {
    SCOPED_TRACE(::testing::PrintToString(name.wstring()));
    const std::filesystem::path target = dir_.path() / name;
    EXPECT_FALSE(writeFileSafely(target, bytesOf("first"), ExistingFile::Keep));
    EXPECT_EQ(writeFileSafely(target, bytesOf("second"), ExistingFile::Keep), std::errc::file_exists);
    EXPECT_EQ(fileContent(target), "first");
    EXPECT_FALSE(writeFileSafely(target, bytesOf("third"), ExistingFile::Replace));
    EXPECT_EQ(fileContent(target), "third");
    EXPECT_EQ(wideNamesIn(dir_.path()), std::set<std::wstring>{name.wstring()});
    std::filesystem::remove(target);
  }
}

TEST_F(WindowsFilesTest, SaveWritesTheWavUnderAWideNameInAWideFolder) {
  const std::filesystem::path folder = dir_.path() / L"\u0421\u044d\u043c\u043f\u043b\u044b";
  std::filesystem::create_directory(folder);
  for (const auto& name : kWideNames) {
    std::error_code error = std::make_error_code(std::errc::io_error);
    ASSERT_TRUE(writeWav(folder / name, error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(fileContent(folder / name), currentSoundAsWav());
  }
  std::set<std::wstring> expected;
  for (const auto& name : kWideNames) expected.insert(name.wstring());
  EXPECT_EQ(wideNamesIn(folder), expected);
}

TEST_F(WindowsFilesTest, AFailedSaveReportsItAndLeavesNothingBehind) {
  const std::filesystem::path targets[] = {
      dir_.path() / L"\u6b20\u843d" / L"sound.wav",  // a folder that does not exist
      dir_.path() / L"a\u00e9b?.wav",                 // a character Windows names never hold
  };
  for (const auto& target : targets) {
    std::error_code error;
    EXPECT_FALSE(writeWav(target, error));
    EXPECT_TRUE(error);
  }
  EXPECT_TRUE(wideNamesIn(dir_.path()).empty());
}

TEST_F(WindowsFilesTest, AReadOnlyTargetIsNotReplacedAndKeepsItsContent) {
  const std::filesystem::path target = dir_.path() / kWideNames[2];
  writeText(target, "precious");
  std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  std::error_code error;
  EXPECT_FALSE(writeWav(target, error));
  EXPECT_EQ(error, std::errc::permission_denied) << error.message();
  EXPECT_EQ(fileContent(target), "precious");
  EXPECT_EQ(wideNamesIn(dir_.path()), std::set<std::wstring>{kWideNames[2].wstring()});
  std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace corvane::testing
