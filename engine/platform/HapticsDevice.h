#pragma once

namespace engine {

// A vibration motor: the phone's, a game controller's, or a recorder in tests.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    // Milliseconds above 0; strength in (0, 1].
    virtual void Rumble(int milliseconds, float strength) = 0;
};

}  // namespace engine
