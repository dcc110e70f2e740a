/*
 * Drives a world frame by frame with a constant time step and keeps statistics on what each frame
 * cost. Every way of stepping ends in StepOne, which times the world's step and files the cost in
 * a histogram. CostReport later reads the mean and worst from running totals and the 99th
 * percentile from the histogram.
 */
#include "engine/platform/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/runtime/World.h"

namespace engine {

// The comparison also fails for a value that is not a number, which then gets the default.
HeadlessHost::HeadlessHost(World& world, float frameSeconds)
    : world_(world), frameSeconds_(frameSeconds > 0.0f ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessHost::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        StepOne();
}

int HeadlessHost::FramesIn(float seconds) const {
    // 1 s at 1/60 s is 60.0000024 frames in floats; that rounding error is no extra frame.
    double frames = std::ceil(static_cast<double>(seconds) / frameSeconds_ * (1.0 - 1e-6));
    // Catches zero, negative and not-a-number durations alike.
    if (!(frames > 0.0)) return 0;
    // Clamped before the cast, because converting a double beyond int's range is undefined.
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
    // The last frame may have fulfilled the condition, so it is asked once more; with maxFrames of
    // 0 this is the only check.
    return done();
}

void HeadlessHost::StepOne() {
    auto start = std::chrono::steady_clock::now();
    world_.Step(frameSeconds_);
    std::chrono::duration<double, std::milli> cost = std::chrono::steady_clock::now() - start;
    ++costBuckets_[BucketOf(cost.count())];
    ++frames_;
    totalMs_ += cost.count();
    worstMs_ = std::max(worstMs_, cost.count());
}

std::size_t HeadlessHost::BucketOf(double ms) {
    // Costs up to the first edge go to bucket 0, which also keeps the logarithm away from zero.
    if (!(ms > kFirstBucketMs)) return 0;
    // Bucket edges grow geometrically: 0.00103 ms gives 1.49, so bucket 1, whose upper edge is
    // 0.0010404 ms.
    double bucket = std::floor(std::log(ms / kFirstBucketMs) / std::log(kBucketRatio));
    return static_cast<std::size_t>(std::min(bucket, static_cast<double>(kBuckets - 1)));
}

double HeadlessHost::UpperEdgeOf(std::size_t bucket) {
    return kFirstBucketMs * std::pow(kBucketRatio, static_cast<double>(bucket + 1));
}

FrameCostReport HeadlessHost::CostReport() const {
    FrameCostReport report;
    if (frames_ == 0) return report;
    report.frames = frames_;
    report.meanMs = totalMs_ / frames_;
    report.worstMs = worstMs_;
    // Nearest rank: the cost that 99 % of the frames stay within.
    auto rank = static_cast<std::uint64_t>(std::ceil(0.99 * frames_));
    std::uint64_t seen = 0;
    // Walks up from the cheapest bucket until enough frames are covered: of 250 frames the rank is
    // 248, so the two slowest may lie above the result.
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += costBuckets_[bucket];
        if (seen >= rank) {
            // A bucket's edge can lie above every measured cost, so the worst one caps it.
            report.percentile99Ms = std::min(UpperEdgeOf(bucket), worstMs_);
            break;
        }
    }
    return report;
}

}  // namespace engine
