/*
 * Builds the text of a run's manifest in memory, one line per sound. The constructor chooses CSV
 * or JSON Lines from the manifest's extension and records the manifest's absolute, normalized
 * folder. Each add appends one line for one sound, naming its file relative to that folder.
 * Nothing is written to disk here: the caller writes text() to path() when the run ends.
 */
#include "tools/render/sound_manifest.h"

#include <cstdio>

#include "synth/sound_line.h"

namespace corvane {

namespace {

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// Quoted only where a field needs it: a comma, a quote or a line break.
std::string csvField(std::string_view text) {
  // A field with none of these characters is returned as it stands, without quotes.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside the field is doubled, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

SoundManifest::SoundManifest(const std::filesystem::path& path)
    : path_(path),
      folder_(std::filesystem::absolute(path).lexically_normal().parent_path()),
      csv_(path.extension() == ".csv") {
  // Only CSV gets a header line; JSON Lines starts empty.
  if (csv_) text_ = "file_name,state,voice,index\n";
}

void SoundManifest::add(const std::filesystem::path& soundPath, const RenderedSound& sound) {
  const std::filesystem::path relative =
      std::filesystem::absolute(soundPath).lexically_normal().lexically_relative(folder_);
  // lexically_relative returns an empty path when the two paths cannot be related, for example on
  // different roots; the sound path is then shown as given.
  const std::filesystem::path& shown = relative.empty() ? soundPath : relative;
  const std::u8string name8 = shown.generic_u8string();
  const std::string name(name8.begin(), name8.end());
  const std::string state = stateText(sound.state);
  const std::string voice(voiceName(sound.voice));
  const std::string index = std::to_string(sound.index);
  if (csv_) {
    // Only the file name goes through csvField; state, voice and index are written as they are.
    text_ += csvField(name) + ',' + state + ',' + voice + ',' + index + '\n';
  } else {
    text_ += "{\"file_name\": " + jsonString(name) + ", \"state\": \"" + state + "\", \"voice\": \"" + voice +
             "\", \"index\": " + index + "}\n";
  }
}

}  // namespace corvane
