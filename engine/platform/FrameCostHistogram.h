#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// What the frames cost in wall-clock time, for reports only.
struct FrameCostReport {
    int frames = 0;
    double meanMs = 0.0;
    double worstMs = 0.0;
    // Nearest rank: the costs that 90 % and 99 % of the frames stay within. A mean hides the
    // slow frames a player feels; these show them.
    double percentile90Ms = 0.0;
    double percentile99Ms = 0.0;
};

// Collects frame costs for a FrameCostReport. They are kept as a histogram, so a run of any
// length costs the same memory: buckets 2 % wide from 1 microsecond, the last one taking
// everything above about 10 s. A percentile reads as its bucket's upper edge, at most 2 % above
// the true cost, and never above the worst frame.
class FrameCostHistogram {
public:
    void Add(double ms);
    FrameCostReport Report() const;

private:
    static constexpr double kFirstBucketMs = 0.001;
    static constexpr double kBucketRatio = 1.02;
    static constexpr std::size_t kBuckets = 820;
    static std::size_t BucketOf(double ms);
    static double UpperEdgeOf(std::size_t bucket);
    double Percentile(double share) const;

    std::array<std::uint32_t, kBuckets> buckets_{};
    int frames_ = 0;
    double totalMs_ = 0.0;
    double worstMs_ = 0.0;
};

}  // namespace engine
