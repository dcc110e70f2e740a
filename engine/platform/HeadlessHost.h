#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

class World;

// What the frames cost in wall-clock time, for reports only.
struct FrameCostReport {
    int frames = 0;
    double meanMs = 0.0;
    double worstMs = 0.0;
    double percentile99Ms = 0.0;
};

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

    FrameCostReport CostReport() const;

private:
    // The costs are kept as a histogram, so a run of any length costs the same memory: buckets
    // 2 % wide from 1 microsecond, the last one taking everything above about 10 s. A
    // percentile reads as its bucket's upper edge, at most 2 % above the true cost.
    static constexpr double kFirstBucketMs = 0.001;
    static constexpr double kBucketRatio = 1.02;
    static constexpr std::size_t kBuckets = 820;
    static std::size_t BucketOf(double ms);
    static double UpperEdgeOf(std::size_t bucket);

    void StepOne();

    World& world_;
    float frameSeconds_;
    std::array<std::uint32_t, kBuckets> costBuckets_{};
    int frames_ = 0;
    double totalMs_ = 0.0;
    double worstMs_ = 0.0;
};

}  // namespace engine
