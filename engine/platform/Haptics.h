#pragma once

#include <memory>

#include "engine/platform/HapticsDevice.h"

namespace engine {

class Log;

// Vibration. Goes to the device the host found (SDL's haptic device, such as a phone's
// vibrator); without one, as on most desktops, a request is logged and counted.
class Haptics {
public:
    explicit Haptics(Log& log);
    ~Haptics();

    // Durations of zero or less and strengths of zero or less are ignored; strengths above 1
    // are 1.
    void Vibrate(int milliseconds, float strength = 1.0f);
    int requests() const { return requests_; }

    // Null goes back to logging.
    void SetDevice(std::unique_ptr<HapticsDevice> device);
    HapticsDevice* device() const { return device_.get(); }

private:
    Log& log_;
    std::unique_ptr<HapticsDevice> device_;
    int requests_ = 0;
};

}  // namespace engine
