/*
 * Keeps a trail's points in time order by appending at the back, so the expired ones form a prefix
 * that is erased before a new point is recorded.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

float TrailRenderer::WidthAt(float normalizedAge) const {
    return Lerp(startWidth, endWidth, normalizedAge) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float normalizedAge) const {
    return Lerp(startColor, endColor, normalizedAge);
}

void TrailRenderer::LateUpdate() {
    double now = world().time().timeAsDouble();
    auto expired = std::find_if(points_.begin(), points_.end(),
                                [&](const Point& point) { return now - point.time < time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    Vector3 position = transform().position();
    // Measured from the last recorded point, not the last frame, so slow movement adds up until it
    // counts.
    if (points_.empty() || Distance(points_.back().position, position) >= minVertexDistance) {
        points_.push_back({position, now});
    }
}

}  // namespace engine
