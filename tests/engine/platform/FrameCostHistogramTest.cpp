#include "engine/platform/FrameCostHistogram.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Costs {
    const char* name;
    // Frames costing each amount (ms), in the order added.
    std::vector<std::pair<int, double>> frames;
    double p90;
    double p99;
    double worst;
};

// A percentile may read up to one bucket (2 %) above the cost it stands for.
void ExpectWithinBucket(double reported, double cost) {
    EXPECT_GE(reported, cost * 0.999);
    EXPECT_LE(reported, cost * 1.021);
}

TEST(FrameCostHistogramTest, PercentilesAreTheCostsThatShareOfFramesStaysWithin) {
    const Costs runs[] = {
        // A quiet run with a few peaks: the mean (2.08 ms) hides what p90 and p99 show.
        {"peaks", {{89, 1.0}, {10, 10.0}, {1, 100.0}}, 10.0, 10.0, 100.0},
        // The worst 1 % of 200 frames is two frames, which p99 leaves out: it is the third.
        {"three slow", {{197, 4.0}, {1, 20.0}, {1, 25.0}, {1, 30.0}}, 4.0, 20.0, 30.0},
        // Fewer than 100 frames: the nearest rank of 99 % is the worst frame itself.
        {"short", {{9, 2.0}, {1, 50.0}}, 2.0, 50.0, 50.0},
        // Order does not matter, and the top bucket's edge never passes the worst frame.
        {"slow first", {{1, 15000.0}, {99, 0.5}}, 0.5, 0.5, 15000.0},
        {"sub-microsecond", {{100, 0.0001}}, 0.0001, 0.0001, 0.0001},
    };
    for (const Costs& run : runs) {
        SCOPED_TRACE(run.name);
        engine::FrameCostHistogram histogram;
        int frames = 0;
        double total = 0.0;
        for (auto [count, ms] : run.frames) {
            for (int i = 0; i < count; ++i)
                histogram.Add(ms);
            frames += count;
            total += count * ms;
        }
        engine::FrameCostReport report = histogram.Report();
        EXPECT_EQ(report.frames, frames);
        EXPECT_NEAR(report.meanMs, total / frames, 1e-9);
        EXPECT_EQ(report.worstMs, run.worst);
        ExpectWithinBucket(report.percentile90Ms, run.p90);
        ExpectWithinBucket(report.percentile99Ms, run.p99);
        EXPECT_LE(report.percentile99Ms, report.worstMs);
    }
}

TEST(FrameCostHistogramTest, AnEmptyRunReportsNothing) {
    engine::FrameCostReport report = engine::FrameCostHistogram().Report();
    EXPECT_EQ(report.frames, 0);
    EXPECT_EQ(report.meanMs, 0.0);
    EXPECT_EQ(report.percentile99Ms, 0.0);
}

}  // namespace
