// The manifest of a run: one line per sound written, as JSON Lines or CSV. Named metadata.jsonl
// beside the sounds, it makes the folder an audio dataset in the common audio-folder layout.
#pragma once

#include <filesystem>
#include <string>

#include "synth/sound_chain.h"

namespace corvane {

class SoundManifest {
 public:
  // CSV (with a header line) when path ends in ".csv", JSON Lines otherwise. File names are written
  // relative to the manifest's folder.
  explicit SoundManifest(const std::filesystem::path& path);

  // {"file_name": "corvane-6a99b44c.wav", "state": "0x6A99B44C", "voice": "CrossModVoice", "index": 0}
  void add(const std::filesystem::path& soundPath, const RenderedSound& sound);
  const std::string& text() const { return text_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path folder_;  // absolute, for relative file names
  bool csv_;
  std::string text_;
};

}  // namespace corvane
