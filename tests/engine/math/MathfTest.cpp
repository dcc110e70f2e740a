/*
 * Checks the engine's scalar helpers for interpolation, wrapping, angles, integer conversion and
 * bounded steps against worked values. The tests share no state, so they can run in any order.
 * Tabled inputs run under a SCOPED_TRACE that names the row on failure. Angle and wrap results get
 * a small tolerance for rounding.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

#include <limits>

namespace {

TEST(MathfTest, LerpClampsTAndLerpUnclampedDoesNot) {
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    const Case cases[] = {
        {-1.0f, 2.0f, -2.0f}, {0.0f, 2.0f, 2.0f}, {0.25f, 3.0f, 3.0f},
        {1.0f, 6.0f, 6.0f},   {1.5f, 6.0f, 8.0f}, {10.0f, 6.0f, 42.0f},
    };
    // From 2 to 6 the line is 2 + 4t, so t = 1.5 gives 8 unclamped, while the clamped form stops
    // at 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(engine::Lerp(2.0f, 6.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(engine::LerpUnclamped(2.0f, 6.0f, c.t), c.unclamped);
    }
}

TEST(MathfTest, InverseLerpClampsAndSurvivesAnEmptyRange) {
    EXPECT_FLOAT_EQ(engine::InverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    // With the ends reversed, (3 - 6) / (2 - 6) is 0.75.
    EXPECT_FLOAT_EQ(engine::InverseLerp(6.0f, 2.0f, 3.0f), 0.75f);
    EXPECT_FLOAT_EQ(engine::InverseLerp(2.0f, 6.0f, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::InverseLerp(2.0f, 6.0f, 50.0f), 1.0f);
    // Equal ends would divide zero by zero; the result has to be 0, not NaN.
    EXPECT_EQ(engine::InverseLerp(4.0f, 4.0f, 4.0f), 0.0f);
}

TEST(MathfTest, RepeatWrapsIntoZeroToLength) {
    struct Case {
        float value;
        float length;
        float expected;
    };
    const Case cases[] = {
        {7.0f, 3.0f, 1.0f},
        {-1.0f, 3.0f, 2.0f},
        {6.0f, 3.0f, 0.0f},
        {-6.0f, 3.0f, 0.0f},
        {0.0f, 3.0f, 0.0f},
        {-370.0f, 360.0f, 350.0f},
        {725.0f, 360.0f, 5.0f},
        {2.5f, 0.5f, 0.0f},
        // So close below zero that value + length rounds to length itself: must wrap to 0.
        {-1e-6f, 360.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.length);
        float r = engine::Repeat(c.value, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f);
        // The tolerance would let a tiny negative through where 0 is expected, so the half-open
        // range is checked exactly.
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, c.length);
    }
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    const Case cases[] = {
        {10, 30, 20},  {30, 10, -20},  {350, 10, 20},    {10, 350, -20},
        {0, 180, 180}, {0, 190, -170}, {-720, 30, 30},   {1080, -45, -45},
        {90, 90, 0},   {0, 540, 180},  {-170, 170, -20},
    };
    // An exact half turn comes out positive: 0 to 180 and 0 to 540 both give 180, while 190
    // becomes -170.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        EXPECT_NEAR(engine::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, LerpAngleGoesTheShortWayAndClamps) {
    // The turn from 350 to 10 is +20, so halfway is 360, not wrapped back to 0.
    EXPECT_NEAR(engine::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(engine::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::WrapDegrees(-90.0f), 270.0f, 1e-4f);
}

TEST(MathfTest, SaturatingIntTruncatesAndStopsAtTheIntLimits) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.5, kMost},
        {4e8 * 8, kMost},
        {3.4e38, kMost},
        {-3.4e38, kLeast},
        {std::numeric_limits<double>::infinity(), kMost},
        {-std::numeric_limits<double>::infinity(), kLeast},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Casting an out-of-range double or NaN to int is undefined in C++, so these rows demand a set
    // result: 4e8 * 8 is 3.2e9, past the int maximum, and stops there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::SaturatingInt(c.value), c.expected);
    }
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(engine::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Only 1 is left, so a step of 3 lands on 10, not 12.
    EXPECT_FLOAT_EQ(engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    EXPECT_FLOAT_EQ(engine::PingPong(1.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(engine::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::PingPong(5.0f, 2.0f), 1.0f);
    // The wave repeats every 4, so -1 matches 3, which is 1 on the way back down.
    EXPECT_FLOAT_EQ(engine::PingPong(-1.0f, 2.0f), 1.0f);
}

}  // namespace
