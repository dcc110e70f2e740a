/*
 * Compares vectors, Euler angles and quaternions component by component and returns a gtest
 * AssertionResult, so a test wraps the call in EXPECT_TRUE and can stream more text after it.
 * Comparison stops at the first component out of tolerance, but the message shows both whole
 * values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

// Tolerant comparisons for the maths tests, with both values printed when they fail.
namespace math_expect {

// Needs V::length() callable without an object and an index operator, which GLM's vector types
// have. Components are joined with commas, as in (1, 2, 3).
template <class V>
std::string Text(const V& v) {
    std::ostringstream out;
    out << "(";
    for (int i = 0; i < V::length(); ++i)
        out << (i ? ", " : "") << v[i];
    out << ")";
    return out.str();
}

template <class V>
::testing::AssertionResult Near(const V& actual, const V& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < V::length(); ++i) {
        // Written as a negated <= because a NaN makes the comparison false and so counts as a
        // failure, where a plain > test would let it through.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Euler angles compared round the circle, so 359.9999 matches 0.
inline ::testing::AssertionResult AnglesNear(const engine::Vector3& actual,
                                             const engine::Vector3& expected,
                                             float tolerance = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(engine::DeltaAngle(actual[i], expected[i])) <= tolerance)) {
            return ::testing::AssertionFailure() << "angles " << Text(actual) << " are not within "
                                                 << tolerance << " degrees of " << Text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Same rotation: q and -q turn every vector the same way, so the sign is matched first.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected,
                                               float tolerance = 1e-4f) {
    // A negative dot product means the two lie in opposite halves of quaternion space, so actual
    // is negated before the components are compared. For unit quaternions the default tolerance is
    // on the order of 0.01 degrees of turn.
    engine::Quaternion aligned = glm::dot(actual, expected) < 0.0f ? -actual : actual;
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(aligned[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "rotation (w, x, y, z) = (" << actual.w << ", " << actual.x << ", "
                   << actual.y << ", " << actual.z << ") is not (" << expected.w << ", "
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace math_expect
