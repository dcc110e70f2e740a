/*
 * Sorts each cost into a logarithmic bucket as it arrives, keeping a running count, sum and
 * maximum beside the buckets. The report then walks the counts upward to find its percentiles.
 */
#include "engine/platform/FrameCostHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameCostHistogram::Add(double ms) {
    ++buckets_[BucketOf(ms)];
    ++frames_;
    totalMs_ += ms;
    worstMs_ = std::max(worstMs_, ms);
}

std::size_t FrameCostHistogram::BucketOf(double ms) {
    // Negated so that NaN lands in bucket 0 too, before any logarithm is cast to an index.
    if (!(ms > kFirstBucketMs)) return 0;
    double bucket = std::floor(std::log(ms / kFirstBucketMs) / std::log(kBucketRatio));
    return static_cast<std::size_t>(std::min(bucket, static_cast<double>(kBuckets - 1)));
}

double FrameCostHistogram::UpperEdgeOf(std::size_t bucket) {
    return kFirstBucketMs * std::pow(kBucketRatio, static_cast<double>(bucket + 1));
}

double FrameCostHistogram::Percentile(double share) const {
    // With 10 frames, a share of 0.99 gives 9.9 and so rank 10, the slowest frame.
    auto rank = static_cast<std::uint64_t>(std::ceil(share * frames_));
    std::uint64_t seen = 0;
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets_[bucket];
        if (seen >= rank) return std::min(UpperEdgeOf(bucket), worstMs_);
    }
    return worstMs_;
}

FrameCostReport FrameCostHistogram::Report() const {
    FrameCostReport report;
    if (frames_ == 0) return report;
    report.frames = frames_;
    report.meanMs = totalMs_ / frames_;
    report.worstMs = worstMs_;
    report.percentile90Ms = Percentile(0.90);
    report.percentile99Ms = Percentile(0.99);
    return report;
}

}  // namespace engine
