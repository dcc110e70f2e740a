#pragma once

namespace game {
class AudioManager;
}

namespace content {

// Synthesises every clip of the sound player: short, punchy and each one easy to tell apart.
void AssignSounds(game::AudioManager& audio);

}  // namespace content
