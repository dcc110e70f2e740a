#pragma once

#include <functional>

#include "engine/platform/FrameCostHistogram.h"

namespace engine {

class World;

// Steps a world at a fixed frame time without a window. The wall clock is measured for the
// report and never reaches the world, so runs stay deterministic.
class HeadlessHost {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessHost(World& world, float frameSeconds = kDefaultFrameSeconds);

    float frameSeconds() const { return frameSeconds_; }
    void StepFrames(int frames);
    // Whole frames covering `seconds`, rounded up.
    int FramesIn(float seconds) const;
    void StepSeconds(float seconds);
    // Steps until `done` holds, checking before every frame, for at most `maxFrames`; returns
    // whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    FrameCostReport CostReport() const { return costs_.Report(); }

private:
    void StepOne();

    World& world_;
    float frameSeconds_;
    FrameCostHistogram costs_;
};

}  // namespace engine
