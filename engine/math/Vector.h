/*
 * Small vector helpers over glm, with the scalar ones from Mathf.h carried over to vectors. The
 * templates work on any glm vector size, so a Color blends through the same Lerp as a position.
 * The plain Lerp clamps t and then hands over to LerpUnclamped, which extrapolates outside [0, 1].
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

// Vectors no longer than this count as having no direction, so Normalized returns zero instead of
// magnifying rounding noise.
inline constexpr float kNormalizeEpsilon = 1e-5f;

inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
// Avoids the square root, which is enough for comparing lengths; compare against a squared limit.
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Magnitude(const Vector2& v) {
    return glm::length(v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(b - a);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

// Unit vector along v, or zero when v is too short to have a direction.
template <class V>
V Normalized(const V& v) {
    float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : V(0.0f);
}

template <class V>
V LerpUnclamped(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Shortens v to maxLength and keeps its direction: (6, 8) with a limit of 5 has a squared length
// of 100, above 25, so it is scaled by 5 / 10 to (3, 4). The root is taken only when shortening is
// needed.
template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V delta = target - current;
    float distance = glm::length(delta);
    // Returning target itself makes the last step land exactly, without overshoot. The test for
    // zero distance matters when maxDistanceDelta is negative, as the division below would
    // otherwise be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

// Unsigned angle between two directions, in degrees.
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` in degrees, signed by the turn about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Expects a unit normal: (1, -1, 0) against (0, 1, 0) gives (1, 1, 0), while a longer normal would
// distort the result.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

}  // namespace engine
