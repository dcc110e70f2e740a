#pragma once

#include "engine/platform/HeadlessHost.h"

namespace sim {

// What an autoplay run needs of the host it plays on: frames of a fixed 1/60 s of game time,
// one at a time, so the same seed plays the same game on every host.
class AutoplayHost {
public:
    static constexpr float kFrameSeconds = engine::HeadlessHost::kDefaultFrameSeconds;

    virtual ~AutoplayHost() = default;
    // Runs one frame; false when the host can run no more (its window was closed).
    virtual bool StepFrame() = 0;
    // What the frames cost on the wall clock so far, for the summary. A figure the host does
    // not measure is not a number.
    virtual engine::FrameCostReport CostReport() const = 0;
};

// Plays on a headless host at its fixed frame time.
class HeadlessAutoplayHost final : public AutoplayHost {
public:
    explicit HeadlessAutoplayHost(engine::HeadlessHost& host) : host_(host) {}

    bool StepFrame() override {
        host_.StepFrames(1);
        return true;
    }
    engine::FrameCostReport CostReport() const override { return host_.CostReport(); }

private:
    engine::HeadlessHost& host_;
};

}  // namespace sim
