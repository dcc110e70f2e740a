#pragma once

#include <memory>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsDevice.h"

namespace testing_support {

// A vibration motor that remembers what it was asked for.
class RecordingHaptics final : public engine::HapticsDevice {
public:
    struct Request {
        int milliseconds;
        float strength;
    };

    // Installs a recorder on `haptics` and returns it; the haptics service owns it.
    static RecordingHaptics& InstallOn(engine::Haptics& haptics) {
        auto recorder = std::make_unique<RecordingHaptics>();
        RecordingHaptics& installed = *recorder;
        haptics.SetDevice(std::move(recorder));
        return installed;
    }

    void Rumble(int milliseconds, float strength) override {
        rumbles.push_back({milliseconds, strength});
    }

    std::vector<Request> rumbles;
};

}  // namespace testing_support
