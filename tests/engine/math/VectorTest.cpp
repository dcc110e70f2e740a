/*
 * Exercises the 2D and 3D vector helpers against hand-worked values, using Near to compare
 * component by component. Several rows feed zero or tiny vectors, where dividing by a length could
 * give NaN; Near fails on NaN, so these rows also guard against that. The signed-angle test
 * borrows Euler to make its turns, which ties the sign conventions of the two together.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "tests/engine/math/MathExpect.h"

using engine::Vector2;
using engine::Vector3;
using math_expect::Near;

namespace {

TEST(VectorTest, LerpClampsTAndLerpUnclampedDoesNot) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(3, -2, 7);
    struct Case {
        float t;
        Vector3 clamped;
        Vector3 unclamped;
    };
    // b - a is (2, -4, 4), so t = 1.5 gives (1 + 3, 2 - 6, 3 + 6) unclamped and b clamped.
    const Case cases[] = {
        {-0.5f, a, {0, 4, 1}},
        {0.5f, {2, 0, 5}, {2, 0, 5}},
        {1.5f, b, {4, -4, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(engine::Lerp(a, b, c.t), c.clamped));
        EXPECT_TRUE(Near(engine::LerpUnclamped(a, b, c.t), c.unclamped));
    }
    EXPECT_TRUE(Near(engine::Lerp(Vector2(0, 0), Vector2(4, -8), 3.0f), Vector2(4, -8)));
}

TEST(VectorTest, NormalizedIsZeroBelowTheEpsilon) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The cut-off lies between 9e-6 and 1e-4 and applies to the length: three parts of 4e-6 make
    // 6.9e-6, still zero.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, -1e-4f, 0}, {0, -1, 0}},       {{0, 0, 0}, {0, 0, 0}},
        {{9e-6f, 0, 0}, {0, 0, 0}},   {{4e-6f, 4e-6f, 4e-6f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(math_expect::Text(c.v));
        // Tighter than the default 1e-4, which would accept {9e-6, 0, 0} returned unscaled as
        // zero.
        EXPECT_TRUE(Near(engine::Normalized(c.v), c.expected, 1e-6f));
    }
    EXPECT_TRUE(Near(engine::Normalized(Vector2(0, -2)), Vector2(0, -1)));
    EXPECT_TRUE(Near(engine::Normalized(Vector2(1e-6f, 0)), Vector2(0, 0)));
}

TEST(VectorTest, ClampMagnitudeShortensOnlyLongVectors) {
    struct Case {
        Vector3 v;
        float max;
        Vector3 expected;
    };
    // {3, 0, 4} is 5 long: a limit of 5 leaves it alone and 2.5 halves it.
    const Case cases[] = {
        {{3, 0, 4}, 10, {3, 0, 4}},   {{3, 0, 4}, 5, {3, 0, 4}}, {{3, 0, 4}, 2.5f, {1.5f, 0, 2}},
        {{0, -10, 0}, 1, {0, -1, 0}}, {{1, 1, 1}, 0, {0, 0, 0}}, {{0, 0, 0}, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << math_expect::Text(c.v) << " to " << c.max);
        EXPECT_TRUE(Near(engine::ClampMagnitude(c.v, c.max), c.expected));
    }
}

TEST(VectorTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_TRUE(Near(engine::MoveTowards(Vector3(0, 0, 0), Vector3(0, 0, 10), 4.0f), {0, 0, 4}));
    EXPECT_TRUE(Near(engine::MoveTowards(Vector3(0, 0, 9), Vector3(0, 0, 10), 4.0f), {0, 0, 10}));
    // No distance and no step: a direction worked out here would be 0 / 0.
    EXPECT_TRUE(Near(engine::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 0.0f), {1, 1, 1}));
}

TEST(VectorTest, SignedAngleIsPositiveForTurnsTheEulerYAngleMakes) {
    const Vector3 up(0, 1, 0);
    const Vector3 from(0, 0, 1);
    // The turns stop short of 180 either way, where both signs would be right.
    for (float degrees : {-170.0f, -90.0f, -15.0f, 0.0f, 30.0f, 90.0f, 179.0f}) {
        SCOPED_TRACE(degrees);
        Vector3 to = engine::Euler(0, degrees, 0) * from;
        EXPECT_NEAR(engine::SignedAngle(from, to, up), degrees, 1e-3f);
        EXPECT_NEAR(engine::Angle(from, to), std::fabs(degrees), 1e-3f);
    }
    EXPECT_EQ(engine::Angle(Vector3(0, 0, 0), from), 0.0f);
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The vector projected onto need not be unit length: 8 / 4 * {0, 2, 0} = {0, 4, 0}.
    EXPECT_TRUE(Near(engine::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(engine::Project({3, 4, 5}, {0, 0, 0}), {0, 0, 0}));
    EXPECT_TRUE(Near(engine::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(engine::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}));
}

}  // namespace
