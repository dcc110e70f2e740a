#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A ribbon behind a moving object. Each LateUpdate it records its transform's world position
// (once the object has moved at least minVertexDistance from the last point) and drops points
// older than `time` seconds of game time. The renderer draws the points as a camera-facing strip
// from the object (start) back to the oldest point (end); while not `enabled` it neither records
// nor shows.
class TrailRenderer final : public Behaviour {
public:
    struct Point {
        Vector3 position;
        // Game time when it was recorded.
        double time;
    };

    // Seconds a point lives.
    float time = 5.0f;
    // m across at the newest point and at the oldest, blended in between.
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    // Scales both widths; the game shrinks trails with it.
    float widthMultiplier = 1.0f;
    Color startColor = colors::White;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    // m the object moves before a new point is recorded.
    float minVertexDistance = 0.1f;
    // While false no points are recorded; the recorded ones still age away.
    bool emitting = true;

    // Forgets every point, e.g. after a teleport.
    void Clear() { points_.clear(); }
    // Oldest first.
    const std::vector<Point>& points() const { return points_; }

    // Width and colour at a point of normalised age (0 new, 1 about to go).
    float WidthAt(float normalizedAge) const;
    Color ColorAt(float normalizedAge) const;

    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
