#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/HeadlessHost.h"
#include "engine/runtime/World.h"

namespace sim {

struct SimOptions {
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    // Empty keeps every file in memory.
    std::filesystem::path dataFolder;
    bool echoLog = false;
};

// A headless world stepped at fixed frame times, so tests read like
// "after 2 seconds the ball has reached the bat".
class SimWorld {
public:
    explicit SimWorld(const SimOptions& options = {});

    engine::World& world() { return world_; }
    engine::Scene& scene() { return world_.scene(); }
    engine::HeadlessHost& host() { return host_; }

    void StepFrames(int frames) { host_.StepFrames(frames); }
    // Real seconds, rounded up to whole frames.
    void StepSeconds(float seconds) { host_.StepSeconds(seconds); }
    // Steps until `done` holds, for at most `maxSeconds`; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);

    engine::GameObject& Create(std::string name, const engine::Vector3& position = {},
                               engine::Transform* parent = nullptr);

private:
    engine::World world_;
    engine::HeadlessHost host_;
};

}  // namespace sim
