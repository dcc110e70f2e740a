/*
 * Draws white shapes whose alpha carries the outline. Circle, Ring and Star describe themselves as
 * a signed distance measured in pixels about the centre, which Rasterize samples and turns into
 * coverage; SoftCircle writes its own falloff directly.
 */
#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine::textures {

namespace {

// Alpha from a signed distance in pixels (negative inside), sampled at each pixel's centre. The
// distance is called directly, not through a function object, so it inlines.
template <class Distance>
Texture Rasterize(std::string name, int size, const Distance& distance) {
    Texture texture(std::move(name), size, size);
    float half = texture.width() * 0.5f;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            Vector2 p(x + 0.5f - half, y + 0.5f - half);
            // Coverage is a half on the outline itself and reaches 1 or 0 half a pixel to either
            // side: a distance of -0.25 gives 0.75.
            float coverage = Clamp01(0.5f - distance(p));
            texture.SetPixel(x, y, Color(1, 1, 1, coverage));
        }
    }
    return texture;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    // Clamping t keeps the nearest point between the ends. The ends must differ, or this divides
    // by zero.
    float t = Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon: negative inside (even-odd rule).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& corners) {
    float nearest = INFINITY;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2& a = corners[i];
        const Vector2& b = corners[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Flips for each edge that a ray towards +x crosses. The first test also rules out level
        // edges, so the division has a nonzero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

}  // namespace

Texture Circle(int size) {
    float radius = std::max(size, 1) * 0.5f;
    return Rasterize("Circle", size, [radius](Vector2 p) { return glm::length(p) - radius; });
}

Texture SoftCircle(int size) {
    Texture texture("SoftCircle", size, size);
    float half = texture.width() * 0.5f;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            float r = glm::length(Vector2(x + 0.5f - half, y + 0.5f - half)) / half;
            float falloff = Clamp01(1.0f - r);
            // Smoothstep: flat at the centre and at the rim, 0.5 at half the radius.
            texture.SetPixel(x, y, Color(1, 1, 1, falloff * falloff * (3.0f - 2.0f * falloff)));
        }
    }
    return texture;
}

Texture Ring(int size, float thickness) {
    float outer = std::max(size, 1) * 0.5f;
    float band = outer * Clamp01(thickness);
    // Half the band lies on each side of this circle: size 64 and thickness 0.25 give a band of 8
    // centred at 28.
    float middle = outer - band * 0.5f;
    return Rasterize("Ring", size, [middle, band](Vector2 p) {
        return std::fabs(glm::length(p) - middle) - band * 0.5f;
    });
}

Texture Star(int size, int points, float innerRatio) {
    points = std::max(points, 3);
    float outer = std::max(size, 1) * 0.5f - 0.5f;
    float inner = outer * Clamp(innerRatio, 0.05f, 1.0f);
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates tips with inner corners; five points give ten corners
        // 36 degrees apart.
        float angle = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        float radius = i % 2 == 0 ? outer : inner;
        corners.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    return Rasterize("Star", size, [&corners](Vector2 p) { return PolygonDistance(p, corners); });
}

}  // namespace engine::textures
