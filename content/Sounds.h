#pragma once

#include <vector>

#include "game/audio/AudioManager.h"

namespace content {

// Synthesises every clip of the sound player: short, punchy and each one easy to tell apart.
// Returns every clip it made, for the scene's checks.
std::vector<game::AudioManager::Clip> AssignSounds(game::AudioManager& audio);

}  // namespace content
