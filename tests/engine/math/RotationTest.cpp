/*
 * Fixes the rotation conventions by applying quaternions to the axis vectors and checking where
 * they land. Angles are in degrees, with x right, y up and z forward. Quaternions are compared
 * through SameRotation, because q and -q are one rotation, and Euler angles through AnglesNear,
 * because 360 and 0 are one angle. Round trips go from angles to a quaternion and back, and
 * degenerate input such as a zero axis or a vertical look direction has its own expected result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "tests/engine/math/MathExpect.h"

using engine::AngleAxis;
using engine::Euler;
using engine::EulerAngles;
using engine::LookRotation;
using engine::Quaternion;
using engine::Vector3;
using math_expect::AnglesNear;
using math_expect::Near;
using math_expect::SameRotation;

namespace {

const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);

// The range is half open, so 360 itself fails and has to be read back as 0. A NaN fails as well,
// since both comparisons are then false.
bool InDegreeRange(const Vector3& angles) {
    for (int i = 0; i < 3; ++i) {
        if (!(angles[i] >= 0.0f && angles[i] < 360.0f)) return false;
    }
    return true;
}

TEST(EulerTest, RoundTripsAwayFromGimbalLock) {
    // x stays strictly between -90 and 90 here, so one set of angles describes the rotation and it
    // must come back, up to whole turns.
    const Vector3 angles[] = {
        {0, 0, 0},     {30, 45, 60},   {10, 200, 300}, {-30, -60, -120}, {80, 10, 350},
        {-85, 170, 5}, {45, 359, 181}, {1, 2, 3},      {89, 90, 90},     {-89, 270, 45},
    };
    for (const Vector3& a : angles) {
        SCOPED_TRACE(math_expect::Text(a));
        Vector3 back = EulerAngles(Euler(a));
        EXPECT_TRUE(InDegreeRange(back)) << math_expect::Text(back);
        EXPECT_TRUE(AnglesNear(back, a));
        EXPECT_TRUE(SameRotation(Euler(back), Euler(a)));
    }
}

TEST(EulerTest, ReadsBackEveryAngleInZeroTo360) {
    struct Case {
        Vector3 given;
        Vector3 readBack;
    };
    const Case cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},
        {{0, 0, -10}, {0, 0, 350}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 750, 0}, {0, 30, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        // Past the pole the same rotation reads back with x nearer level and y, z half a turn on.
        {{120, 30, 0}, {60, 210, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(math_expect::Text(c.given));
        Vector3 back = EulerAngles(Euler(c.given));
        EXPECT_TRUE(InDegreeRange(back)) << math_expect::Text(back);
        EXPECT_TRUE(AnglesNear(back, c.readBack));
    }
}

TEST(EulerTest, AtGimbalLockTheRotationStillRoundTrips) {
    // With x at 90 or -90, y and z turn about the same line, so just their combination survives,
    // and it is read back in y with z at 0. At x = 90 that is y - z: {90, 10, 20} reads back as
    // {90, 350, 0}. At -90 it is y + z, so {-90, 0, 40} gives y = 40.
    const Vector3 angles[] = {{90, 30, 0}, {-90, 0, 40}, {90, 10, 20}, {270, 200, 100}};
    for (const Vector3& a : angles) {
        SCOPED_TRACE(math_expect::Text(a));
        Vector3 back = EulerAngles(Euler(a));
        EXPECT_TRUE(InDegreeRange(back)) << math_expect::Text(back);
        // A plain comparison, so 359.9999 would fail here where AnglesNear would take it.
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        EXPECT_TRUE(SameRotation(Euler(back), Euler(a), 1e-3f));
    }
}

TEST(EulerTest, TurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // {90, 90, 0} shows the order: x takes forward to down and y leaves it there. With y first,
    // forward would go to right and x would leave it there.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},
        {{90, 0, 0}, kForward, -kUp},
        {{0, 0, 90}, kUp, -kRight},
        {{0, -90, 0}, kForward, -kRight},
        // Each of these comes out elsewhere if the turns are applied in another order.
        {{90, 90, 0}, kForward, -kUp},
        {{0, 90, 90}, kUp, kForward},
        {{90, 0, 90}, kRight, kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(math_expect::Text(c.euler));
        EXPECT_TRUE(Near(Euler(c.euler) * c.input, c.expected));
    }
}

TEST(EulerTest, EqualsTurnsAboutForwardThenRightThenUp) {
    const Vector3 angles[] = {{30, 45, 60}, {-70, 120, 15}, {10, -200, 300}, {90, 90, 90}};
    // The three axes fix the whole rotation between them, and comparing turned vectors needs no
    // care over the quaternion's sign.
    const Vector3 vectors[] = {kRight, kUp, kForward, {1, -2, 3}};
    for (const Vector3& a : angles) {
        SCOPED_TRACE(math_expect::Text(a));
        Quaternion composed =
            AngleAxis(a.y, kUp) * AngleAxis(a.x, kRight) * AngleAxis(a.z, kForward);
        for (const Vector3& v : vectors)
            EXPECT_TRUE(Near(Euler(a) * v, composed * v));
    }
}

TEST(AngleAxisTest, TakesAnyLengthOfAxisAndTreatsZeroAsNoTurn) {
    // An axis of length 5 must not change the turn, and a zero axis has no direction to scale, so
    // it gives no turn instead of NaN.
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 5, 0}), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(-30, {0, 0, 0.2f}), Euler(0, 0, -30)));
    EXPECT_TRUE(SameRotation(AngleAxis(45, {0, 0, 0}), Quaternion()));
}

TEST(LookRotationTest, ForwardGoesWhereAskedAndUpStaysUp) {
    const Vector3 directions[] = {kForward,  kRight,      -kForward,
                                  {1, 1, 1}, {-3, -1, 2}, {0, 0.5f, -4}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(math_expect::Text(d));
        Quaternion q = LookRotation(d);
        EXPECT_TRUE(Near(q * kForward, engine::Normalized(d)));
        // No roll: right stays level and up keeps pointing skywards.
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f);
        EXPECT_GT((q * kUp).y, 0.0f);
    }
}

TEST(LookRotationTest, HonoursAGivenUp) {
    Quaternion q = LookRotation(kForward, kRight);
    EXPECT_TRUE(Near(q * kForward, kForward));
    EXPECT_TRUE(Near(q * kUp, kRight));
    EXPECT_TRUE(SameRotation(LookRotation(kRight, kUp), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(LookRotation(-kUp, kForward), Euler(90, 0, 0)));
}

TEST(LookRotationTest, ZeroForwardGivesIdentity) {
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), Quaternion()));
    // A length of 1e-7 already counts as zero, even with an up given.
    EXPECT_TRUE(SameRotation(LookRotation({0, 1e-7f, 0}, kRight), Quaternion()));
}

TEST(LookRotationTest, StraightUpOrDownIsFiniteAndOrthonormal) {
    // With no level right to be had, the head tips over: up turns backwards when looking up.
    struct Case {
        Vector3 direction;
        Vector3 up;
    };
    // The direction {2e-6, 1, 0} is almost vertical. A right built from its tiny tilt, up x
    // forward, would point along -z, yet it must be treated as straight up and keep right on x.
    const Case cases[] = {{kUp, -kForward}, {{0, 3, 0}, -kForward},     {{2e-6f, 1, 0}, -kForward},
                          {-kUp, kForward}, {{0, -0.01f, 0}, kForward}, {{0, -1, 3e-6f}, kForward}};
    for (const Case& c : cases) {
        SCOPED_TRACE(math_expect::Text(c.direction));
        Quaternion q = LookRotation(c.direction);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(std::isfinite(q[i]));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * kForward, engine::Normalized(c.direction)));
        EXPECT_TRUE(Near(q * kUp, c.up));
        EXPECT_TRUE(Near(q * kRight, kRight));
    }
}

TEST(QuaternionLerpTest, ClampsTAndStaysUnitLength) {
    Quaternion a = Euler(0, 10, 0);
    Quaternion b = Euler(0, 70, 0);
    EXPECT_TRUE(SameRotation(engine::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(engine::Lerp(a, b, 2.0f), b));
    // The two quaternions are 30 degrees apart, half the 60 of the turn, so their plain average is
    // cos 15 = 0.966 long. It has to be scaled back to length 1.
    Quaternion half = engine::Lerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(half, Euler(0, 40, 0)));
}

TEST(QuaternionLerpTest, TakesTheShortWayRound) {
    // -b is the same rotation as b; a blend that follows the sign would swing 270 degrees.
    Quaternion a = Quaternion();
    Quaternion b = -Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(engine::Lerp(a, b, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 0.5f), Euler(0, 45, 0)));
    // From 350 to 30 is 40 degrees across the seam, so halfway is 10 and not 190.
    EXPECT_TRUE(
        SameRotation(engine::Lerp(Euler(0, 350, 0), Euler(0, 30, 0), 0.5f), Euler(0, 10, 0)));
}

TEST(FromToRotationTest, TurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {kForward, kRight},
        {{1, 2, 3}, {-2, 0, 1}},
        {kUp, kUp * 4.0f},
        // Opposite directions have no unique axis; any half turn will do.
        {kForward, -kForward},
        {kRight, -kRight},
        {{1, 1, 0}, {-2, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(math_expect::Text(c.from) + " to " + math_expect::Text(c.to));
        Quaternion q = engine::FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * engine::Normalized(c.from), engine::Normalized(c.to)));
    }
    EXPECT_TRUE(SameRotation(engine::FromToRotation({0, 0, 0}, kUp), Quaternion()));
}

TEST(RotateTowardsTest, StepsByAtMostTheGivenAngle) {
    Quaternion from = Euler(0, 30, 0);
    Quaternion to = Euler(0, 100, 0);
    EXPECT_NEAR(engine::Angle(from, to), 70.0f, 1e-3f);
    EXPECT_NEAR(engine::Angle(to, from), 70.0f, 1e-3f);
    // 30 + 20 = 50, while a step of 500 is cut to the 70 that remain.
    EXPECT_TRUE(SameRotation(engine::RotateTowards(from, to, 20.0f), Euler(0, 50, 0)));
    EXPECT_TRUE(SameRotation(engine::RotateTowards(from, to, 500.0f), to));
    EXPECT_TRUE(SameRotation(engine::RotateTowards(to, to, 5.0f), to));
    // Exact zero matters: acos magnifies rounding near 1, so a dot product one float step short
    // would already give about 0.04 degrees. The sign is dropped too, as -to is the same rotation.
    EXPECT_EQ(engine::Angle(to, -to), 0.0f);
}

}  // namespace
