#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

Haptics::Haptics(Log& log) : log_(log) {}

Haptics::~Haptics() = default;

void Haptics::Vibrate(int milliseconds, float strength) {
    // Written as a test that a value which is not a number fails too.
    if (milliseconds <= 0 || !(strength > 0.0f)) return;
    strength = std::min(strength, 1.0f);
    ++requests_;
    if (device_) {
        device_->Rumble(milliseconds, strength);
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "vibrate %d ms at %.2f", milliseconds, strength);
    log_.Info(line);
}

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
    device_ = std::move(device);
}

}  // namespace engine
