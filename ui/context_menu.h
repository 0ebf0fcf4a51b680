// The right button's menu: every command of the window, the voice commands, the history steps, the
// state and About.
#pragma once

#include <optional>
#include <string>

#include "synth/voices.h"
#include "ui/hit_areas.h"
#include "ui/sound_history.h"

namespace corvane {

struct MenuChoice {
  Command command = Command::None;
  std::optional<VoiceId> voice;  // for Command::NextOfVoice
};

// The label of the item that makes more of the current voice: "&More like this (Spring)", or
// without the voice before the first sound.
std::string moreLikeThisLabel(std::optional<VoiceId> currentVoice);

// Opens the menu at window pixel (x, y); what was chosen, or Command::None.
MenuChoice chooseFromContextMenu(int x, int y, const SoundHistory& history, std::optional<VoiceId> currentVoice);

}  // namespace corvane
