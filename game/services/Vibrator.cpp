/*
 * Sends a pulse to the device's haptics after checking the player's switch and what this frame
 * already sent.
 */
#include "game/services/Vibrator.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/World.h"
#include "game/core/GameData.h"

namespace game {

void Vibrator::Awake() {
    gameData = FindObjectOfType<GameData>();
}

void Vibrator::Vibrate(const Pulse& pulse) {
    if (!gameData->Vibration()) return;
    const std::int64_t frame = time().frameCount();
    // Within one frame, 0.55 after 0.3 still goes out; 0.3 after 0.55 is dropped.
    if (frame == lastFrame_ && pulse.strength <= lastStrength_) return;
    lastFrame_ = frame;
    lastStrength_ = pulse.strength;
    world().platform().haptics().Vibrate(pulse.milliseconds, pulse.strength);
}

}  // namespace game
