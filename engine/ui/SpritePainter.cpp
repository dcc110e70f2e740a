#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::painting {

float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius) {
    const Vector2 q = glm::abs(p - center) - halfSize + radius;
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float along = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * along) - radius;
}

// A convex polygon with corners listed counter-clockwise, as the farthest of its edge lines:
// exact along the edges, which is all the anti-aliasing needs.
float ConvexPolygon(Vector2 p, std::span<const Vector2> corners) {
    float distance = -INFINITY;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 edge = glm::normalize(corners[(i + 1) % corners.size()] - a);
        const Vector2 outward(edge.y, -edge.x);
        distance = std::max(distance, glm::dot(p - a, outward));
    }
    return distance;
}

// An arc of a circle opening towards +x, `halfDegrees` to each side, `thickness` wide.
float Arc(Vector2 p, Vector2 center, float radius, float halfDegrees, float thickness) {
    Vector2 q(std::fabs(p.y - center.y), p.x - center.x);  // the arc turned to open upwards
    const Vector2 end(std::sin(halfDegrees * kDeg2Rad), std::cos(halfDegrees * kDeg2Rad));
    const float d = end.y * q.x > end.x * q.y ? glm::length(q - end * radius)
                                              : std::fabs(glm::length(q) - radius);
    return d - thickness * 0.5f;
}

}  // namespace engine::painting
