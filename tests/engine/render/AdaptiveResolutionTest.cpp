/*
 * Checks how AdaptiveResolution turns frame times into a render scale, using made-up times instead
 * of a clock. Each table row starts a new object at a given scale, Play feeds it runs of equal
 * frames in order, and the last scale is compared. The rows pin down an uneven pace: one slow
 * window takes off 0.1, while a rise needs three fast windows in a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/render/AdaptiveResolution.h"

namespace {

using engine::AdaptiveResolution;

// A run of frames that all take the same time.
struct Frames {
    int count;
    double ms;
};

float Play(AdaptiveResolution& resolution, std::initializer_list<Frames> runs) {
    // With no runs Update is never called, so this returns the start as the constructor bounded
    // it; the rows with an empty list need that.
    float scale = resolution.scale();
    for (const Frames& run : runs) {
        for (int i = 0; i < run.count; ++i)
            scale = resolution.Update(run.ms);
    }
    return scale;
}

TEST(AdaptiveResolutionTest, FollowsTheFrameTimeWithinItsBoundsWithoutFlickering) {
    constexpr int kWindow = AdaptiveResolution::kWindowFrames;
    // Averaged over its row's twenty frames, one hitch gives 32.6 ms, more than the 25 ms that
    // costs a step elsewhere.
    constexpr double kHitch = 500.0;
    struct Row {
        const char* name;
        float start;
        // Only a view of a backing array that lives as long as rows; a Row copied out of this test
        // would dangle.
        std::initializer_list<Frames> frames;
        float scale;
    } rows[] = {
        {"fast frames at the top stay there", 1.0f, {{10 * kWindow, 4.0}}, 1.0f},
        {"a slow window costs one step", 1.0f, {{kWindow, 25.0}}, 0.9f},
        {"not before the window is full", 1.0f, {{kWindow - 1, 25.0}}, 1.0f},
        {"slow windows go down a step each", 1.0f, {{3 * kWindow, 25.0}}, 0.7f},
        {"never below the floor", 1.0f, {{50 * kWindow, 80.0}}, 0.5f},
        {"a hitch among fast frames costs nothing", 0.8f, {{10, 8.0}, {1, kHitch}, {9, 8.0}}, 0.8f},
        {"frames just under the slow line hold", 0.8f, {{20 * kWindow, 14.5}}, 0.8f},
        {"room to spare raises a step after three windows", 0.5f, {{3 * kWindow, 5.0}}, 0.6f},
        {"but not after two", 0.5f, {{3 * kWindow - 1, 5.0}}, 0.5f},
        {"and climbs back to the top", 0.5f, {{30 * kWindow, 4.0}}, 1.0f},
        // 11 ms at 0.8 would be about 14 ms at 0.9: under the slow line, but without room.
        {"no step up that the next window would take back", 0.8f, {{20 * kWindow, 11.0}}, 0.8f},
        {"a slow window starts the count again",
         0.7f,
         {{2 * kWindow, 5.0}, {kWindow, 20.0}, {2 * kWindow, 5.0}},
         0.6f},
        {"a start out of bounds is held to them", 3.0f, {}, 1.0f},
        {"a start that is not a number is the top",
         std::numeric_limits<float>::quiet_NaN(),
         {},
         1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdaptiveResolution resolution(row.start);
        // Steps of 0.1 are not exact in float, hence a tolerance far smaller than a step.
        EXPECT_NEAR(Play(resolution, row.frames), row.scale, 1e-4f);
    }
}

// NaN compares false with everything, so a bare "slower than" check would miss it.
TEST(AdaptiveResolutionTest, ATimeThatIsNotANumberCountsAsAHitch) {
    AdaptiveResolution resolution(1.0f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NEAR(Play(resolution, {{AdaptiveResolution::kWindowFrames, nan}}), 0.9f, 1e-4f);
    // Play returned Update's result; this reads the stored scale.
    EXPECT_TRUE(std::isfinite(resolution.scale()));
}

}  // namespace
