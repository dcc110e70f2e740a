#include "engine/platform/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/runtime/World.h"

namespace engine {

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
    return done();
}

void HeadlessHost::StepOne() {
    auto start = std::chrono::steady_clock::now();
    world_.Step(frameSeconds_);
    std::chrono::duration<float, std::milli> cost = std::chrono::steady_clock::now() - start;
    frameCostsMs_.push_back(cost.count());
}

FrameCostReport HeadlessHost::CostReport() const {
    FrameCostReport report;
    if (frameCostsMs_.empty()) return report;
    std::vector<float> sorted = frameCostsMs_;
    std::sort(sorted.begin(), sorted.end());
    report.frames = static_cast<int>(sorted.size());
    report.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    report.worstMs = sorted.back();
    // Nearest rank: the cost that 99 % of the frames stay within.
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * sorted.size()));
    report.percentile99Ms = sorted[rank - 1];
    return report;
}

}  // namespace engine
