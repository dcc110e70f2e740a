#pragma once

#include <cmath>
#include <memory>
#include <span>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

// Icons painted in code from signed distances, so a game ships no image files: a shape is a
// function giving each point's distance in pixels to its edge (negative inside) over a square of
// kSize pixels, y up: any callable taking a Vector2 and giving a float. Combine the primitives
// with min (union) and max (intersection).
namespace engine::painting {

inline constexpr int kSize = 256;

float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius);
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
// A convex polygon with corners listed counter-clockwise.
float ConvexPolygon(Vector2 p, std::span<const Vector2> corners);
// An arc of a circle opening towards +x, `halfDegrees` to each side, `thickness` wide.
float Arc(Vector2 p, Vector2 center, float radius, float halfDegrees, float thickness);

// White, with the shape's coverage of each pixel's centre as alpha: an Image's colour tints it.
// The shape must be a distance bound (never claiming more distance than there is), so a block
// whose centre lies farther from the edge than the block reaches is uniformly in or out. The
// shape is called directly in the loops, not through a function object, so it inlines.
template <class Shape>
std::shared_ptr<const Sprite> Paint(const char* name, const Shape& shape) {
    constexpr int kBlock = 8;
    constexpr float kReach = kBlock * 0.7072f + 1.0f;
    auto texture = std::make_shared<Texture>(name, kSize, kSize);
    for (int blockY = 0; blockY < kSize; blockY += kBlock) {
        for (int blockX = 0; blockX < kSize; blockX += kBlock) {
            const float atCentre = shape(Vector2(static_cast<float>(blockX + kBlock / 2),
                                                 static_cast<float>(blockY + kBlock / 2)));
            const bool uniform = std::fabs(atCentre) > kReach;
            for (int y = blockY; y < blockY + kBlock; ++y) {
                for (int x = blockX; x < blockX + kBlock; ++x) {
                    const float alpha =
                        uniform ? (atCentre < 0.0f ? 1.0f : 0.0f)
                                : Clamp01(0.5f - shape(Vector2(static_cast<float>(x) + 0.5f,
                                                               static_cast<float>(y) + 0.5f)));
                    texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
                }
            }
        }
    }
    return std::make_shared<const Sprite>(name, std::move(texture));
}

}  // namespace engine::painting
