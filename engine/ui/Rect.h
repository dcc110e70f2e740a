#pragma once

#include "engine/math/Types.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up, as on the canvas).
struct Rect {
    Vector2 position{0.0f};
    Vector2 size{0.0f};

    Vector2 min() const { return position; }
    Vector2 max() const { return position + size; }
    Vector2 center() const { return position + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included; an empty or negative rectangle contains nothing.
    bool Contains(const Vector2& point) const {
        return size.x > 0.0f && size.y > 0.0f && point.x >= position.x && point.y >= position.y &&
               point.x <= position.x + size.x && point.y <= position.y + size.y;
    }
};

}  // namespace engine
