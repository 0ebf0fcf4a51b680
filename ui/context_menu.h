// The right button's menu: every command of the window, the history steps, the state and About.
#pragma once

#include "ui/hit_areas.h"
#include "ui/sound_history.h"

namespace corvane {

// Opens the menu at window pixel (x, y); the command chosen, or Command::None.
Command chooseFromContextMenu(int x, int y, const SoundHistory& history);

}  // namespace corvane
