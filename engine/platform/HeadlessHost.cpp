/*
 * Runs a world frame by frame at one fixed step. Every way of running ends in StepOne, which times
 * the world's step on the steady clock and adds the cost to the histogram.
 */
#include "engine/platform/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/runtime/World.h"

namespace engine {

// A zero, negative or NaN frame time becomes the default, so FramesIn never divides by zero.
HeadlessHost::HeadlessHost(World& world, float frameSeconds)
    : world_(world), frameSeconds_(frameSeconds > 0.0f ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        StepOne();
}

int HeadlessHost::FramesIn(float seconds) const {
    // 1 s at 1/60 s is 60.0000024 frames in floats; that rounding error is no extra frame.
    double frames = std::ceil(static_cast<double>(seconds) / frameSeconds_ * (1.0 - 1e-6));
    if (!(frames > 0.0)) return 0;
    // The cap keeps the cast within int, even for an infinite time.
    return static_cast<int>(std::min(frames, double{std::numeric_limits<int>::max()}));
}

void HeadlessHost::StepSeconds(float seconds) {
    StepFrames(FramesIn(seconds));
}

bool HeadlessHost::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepOne();
    }
    // A condition met by the very last frame still counts.
    return done();
}

void HeadlessHost::StepOne() {
    auto start = std::chrono::steady_clock::now();
    world_.Step(frameSeconds_);
    std::chrono::duration<double, std::milli> cost = std::chrono::steady_clock::now() - start;
    costs_.Add(cost.count());
}

}  // namespace engine
