// About Corvane: the version, the licence, and how to make the current sound again.
#include "ui/about.h"

#include "synth/sound_line.h"

namespace corvane {

std::string aboutText(std::optional<std::uint32_t> currentState) {
  // The version is joined at compile time, so CORVANE_VERSION has to be a string literal.
  std::string text = "Corvane " CORVANE_VERSION
                     "\nRandom one-shot percussive and tonal sounds.\n\n"
                     "Return or N: a new sound. Shift+Return: more like this one (its voice).\n"
                     "Left, Right: back and forward. Space: play. Ctrl+S: save.\n"
                     "Up, Down: playback volume, in 3 dB steps. M: mute. Files are never affected.\n\n"
                     "Copyright (c) 2026 The Corvane developers.\nReleased under the MIT License.";
  // The corvane-render line is added only when a state is given. Before the first sound, the text
  // ends with the licence.
  if (currentState) {
    text += "\n\nThis command makes the current sound again, bit for bit:\ncorvane-render -s " +
            stateText(*currentState);
  }
  return text;
}

}  // namespace corvane
