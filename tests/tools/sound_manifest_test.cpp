// Manifest lines: any file name survives the JSON and CSV quoting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/render/sound_manifest.h"

namespace corvane::testing {
namespace {

// Each name goes through two manifests built the same way: one at "metadata.jsonl", whose text
// must parse as a JSON object, and one at "list.csv", whose text must match a header and row
// exactly.
TEST(SoundManifestTest, FileNamesAreQuotedSoThatTheyReadBackWhole) {
  const RenderedSound sound{0x6A99B44Cu, VoiceId::CrossMod, 0u, 12};
  for (const std::string name : {"plain.wav", "with \"quotes\".wav", "back\\slash.wav", "tab\there.wav",
                                 "comma,name.wav", "ünïcode.wav"}) {
    SCOPED_TRACE(name);
    // A file path is given in full but recorded relative to the manifest's directory. For example,
    // "/data/set/sub/plain.wav" under "/data/set/metadata.jsonl" reads back as "sub/plain.wav".
    SoundManifest jsonl(std::filesystem::path("/data/set/metadata.jsonl"));
    jsonl.add(std::filesystem::path("/data/set/sub") / name, sound);
    const auto entry = nlohmann::json::parse(jsonl.text());
    EXPECT_EQ(entry.at("file_name"), "sub/" + name);
    EXPECT_EQ(entry.at("state"), "0x6A99B44C");
    EXPECT_EQ(entry.at("voice"), "CrossModVoice");
    EXPECT_EQ(entry.at("index"), 12);
    // Together these two checks allow exactly one newline, and only at the very end, so the entry
    // stays on one line even when the name holds a tab.
    EXPECT_EQ(jsonl.text().back(), '\n');
    EXPECT_EQ(jsonl.text().find('\n'), jsonl.text().size() - 1);

    SoundManifest csv(std::filesystem::path("/data/set/list.csv"));
    csv.add(std::filesystem::path("/data/set") / name, sound);
    std::string field = name;
    // The expected field is quoted only when the name holds a comma or a double quote, with each
    // inner quote doubled: with "quotes".wav becomes "with ""quotes"".wav". Tabs, backslashes and
    // non-ASCII letters stay bare.
    if (name.find_first_of(",\"") != std::string::npos) {
      field.clear();
      for (const char c : name) field += c == '"' ? std::string("\"\"") : std::string(1, c);
      field = '"' + field + '"';
    }
    EXPECT_EQ(csv.text(), "file_name,state,voice,index\n" + field + ",0x6A99B44C,CrossModVoice,12\n");
  }
}

}  // namespace
}  // namespace corvane::testing
