#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/math/Types.h"
#include "engine/render/Sprite.h"

// Icons painted in code from signed distances, so a game ships no image files: a shape is a
// function giving each point's distance in pixels to its edge (negative inside) over a square of
// kSize pixels, y up. Combine the primitives with min (union) and max (intersection).
namespace engine::painting {

inline constexpr int kSize = 256;

using Shape = std::function<float(Vector2)>;

float RoundedBox(Vector2 p, Vector2 center, Vector2 halfSize, float radius);
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
// A convex polygon with corners listed counter-clockwise.
float ConvexPolygon(Vector2 p, std::span<const Vector2> corners);
// An arc of a circle opening towards +x, `halfDegrees` to each side, `thickness` wide.
float Arc(Vector2 p, Vector2 center, float radius, float halfDegrees, float thickness);

// White, with the shape's coverage of each pixel as alpha: an Image's colour tints it. The shape
// must be a distance bound (never claiming more distance than there is).
std::shared_ptr<const Sprite> Paint(const char* name, const Shape& shape);

}  // namespace engine::painting
