#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers every one-shot, so tests and headless runs can tell what would
// have been heard.
class NullAudioBackend final : public AudioBackend {
public:
    void Play(const OneShot& oneShot) override { plays_.push_back(oneShot); }
    void StopAll() override { ++stops_; }

    const std::vector<OneShot>& plays() const { return plays_; }
    // How many plays used the clip of this name.
    int CountOf(std::string_view clipName) const;
    // How many times everything was silenced.
    int stops() const { return stops_; }

private:
    std::vector<OneShot> plays_;
    int stops_ = 0;
};

}  // namespace engine
