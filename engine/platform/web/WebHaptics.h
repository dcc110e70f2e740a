#pragma once

#include <memory>

#include "engine/platform/HapticsDevice.h"

namespace engine {

// The phone's vibrator through the browser's navigator.vibrate. It has no strength: every
// request buzzes for its length.
class WebHaptics final : public HapticsDevice {
public:
    // Null where the browser cannot vibrate (most desktops, Safari).
    static std::unique_ptr<WebHaptics> Open();

    void Rumble(int milliseconds, float strength) override;
};

}  // namespace engine
