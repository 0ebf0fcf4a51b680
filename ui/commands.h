// What a press on each command area, a menu item or a key does.
#pragma once

#include <optional>

#include "synth/sound_line.h"  // soundLine: the line Generate prints
#include "synth/voices.h"
#include "ui/hit_areas.h"
#include "ui/sound_history.h"

namespace corvane {

// Runs one command on the user-interface thread; `voice` is the voice Command::NextOfVoice makes, and
// is ignored by the others. Returns false when the program should end.
bool runCommand(Command command, std::optional<VoiceId> voice = std::nullopt);

// The sounds made in this run, for the menu.
const SoundHistory& soundHistory();

// The voice of the sound shown now; nothing before the first sound.
std::optional<VoiceId> currentVoice();

}  // namespace corvane
