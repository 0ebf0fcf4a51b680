// What a press on each command area, a menu item or a key does.
#pragma once

#include "synth/sound_line.h"  // soundLine: the line Generate prints
#include "ui/hit_areas.h"
#include "ui/sound_history.h"

namespace corvane {

// Runs one command on the user-interface thread. Returns false when the program should end.
bool runCommand(Command command);

// The sounds made in this run, for the menu.
const SoundHistory& soundHistory();

}  // namespace corvane
