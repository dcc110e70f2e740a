/*
 * Drives a world without a window and checks how many frames each stepping call runs, what time
 * each frame is given and what the cost report says. The host advances the world it was given, so
 * the tests read the results from the world's own clock.
 */
#include "engine/platform/HeadlessHost.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"

using engine::HeadlessHost;

namespace {

engine::WorldOptions Quiet() {
    engine::WorldOptions options;
    options.echoLog = false;
    return options;
}

class HeadlessHostTest : public testing::Test {
protected:
    // Declared before host, which is built from it.
    engine::World world{Quiet()};
    HeadlessHost host{world};
};

TEST_F(HeadlessHostTest, StepSecondsRoundsUpToWholeFrames) {
    struct Case {
        float seconds;
        // At 60 frames a second, 0.01 s is 0.6 of a frame and becomes 1, while 1.01 s is 60.6 and
        // becomes 61; zero and negative times run none.
        int frames;
    } cases[] = {{1.0f, 60}, {0.5f, 30}, {0.01f, 1}, {1.01f, 61}, {0.0f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The cases share one world, so only the difference in frames counts.
        auto before = world.time().frameCount();
        host.StepSeconds(c.seconds);
        EXPECT_EQ(world.time().frameCount() - before, c.frames);
    }
}

TEST_F(HeadlessHostTest, EveryFrameGetsTheFixedFrameTime) {
    HeadlessHost slow(world, 0.05f);
    slow.StepFrames(3);
    EXPECT_EQ(world.time().unscaledDeltaTime(), 0.05f);
    EXPECT_EQ(world.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(world.time().unscaledTime(), 0.15f);
}

TEST_F(HeadlessHostTest, StepUntilStopsOnceTheConditionHolds) {
    auto frames = [&] { return world.time().frameCount(); };
    EXPECT_TRUE(host.StepUntil([&] { return frames() >= 0; }, 10));
    EXPECT_EQ(frames(), 0) << "a condition that already holds costs no frame";

    EXPECT_TRUE(host.StepUntil([&] { return frames() >= 7; }, 10));
    EXPECT_EQ(frames(), 7);

    // The limit of 10 frames runs out here: 7 + 10 = 17.
    EXPECT_FALSE(host.StepUntil([] { return false; }, 10));
    EXPECT_EQ(frames(), 17);
    EXPECT_TRUE(host.StepUntil([&] { return frames() == 20; }, 3)) << "checked after the last";
}

TEST_F(HeadlessHostTest, ReportsTheCostOfEveryFrame) {
    EXPECT_EQ(host.CostReport().frames, 0);
    host.StepFrames(200);
    engine::FrameCostReport report = host.CostReport();
    EXPECT_EQ(report.frames, 200);
    // Real costs differ from machine to machine, so only their order is checked.
    EXPECT_GT(report.worstMs, 0.0);
    EXPECT_LE(report.meanMs, report.worstMs);
    EXPECT_LE(report.percentile99Ms, report.worstMs);
}

}  // namespace
