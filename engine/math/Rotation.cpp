#include "engine/math/Rotation.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

Quaternion Euler(const Vector3& degrees) {
    Vector3 r = degrees * kDeg2Rad;
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // m = Ry * Rx * Rz, so m[1][2] = -sin x, and y and z follow from the rest of row and column.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int column) { return m[column][row]; };
    float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    // atan2 keeps full precision near the poles, where asin loses it.
    float x = std::atan2(sinX, std::hypot(at(1, 0), at(1, 1)));
    float y;
    float z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        z = 0.0f;
        y = sinX > 0.0f ? std::atan2(at(0, 1), at(0, 0)) : std::atan2(-at(0, 1), at(0, 0));
    }
    return Vector3(WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return Quaternion();
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return Quaternion();
    Vector3 r = Normalized(Cross(up, f));
    if (r == Vector3(0.0f)) {
        // Looking along `up`: tip the up vector over the top, as a head tilting back would.
        r = Normalized(Cross(Vector3(0, 0, f.y > 0.0f ? -1.0f : 1.0f), f));
        if (r == Vector3(0.0f)) r = Vector3(1, 0, 0);
    }
    Vector3 u = Cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Quaternion();
    float d = Clamp(Dot(a, b), -1.0f, 1.0f);
    if (d < -0.999999f) {
        Vector3 axis = Cross(Vector3(1, 0, 0), a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(kPi, Normalized(axis));
    }
    return glm::rotation(a, b);
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                     a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 0.9999999f ? 0.0f : 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
