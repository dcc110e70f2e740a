#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {

// Shapes are signed distances in pixels (negative inside) over the 256-pixel square, y up.
using Shape = std::function<float(Vector2)>;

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

float Hand(Vector2 p) {
    float d = RoundedBox(p, {132, 78}, {58, 54}, 26);         // palm
    d = std::min(d, Capsule(p, {102, 110}, {102, 222}, 21));  // pointing finger
    d = std::min(d, Capsule(p, {140, 118}, {140, 146}, 19));  // folded fingers
    d = std::min(d, Capsule(p, {172, 114}, {172, 138}, 18));
    d = std::min(d, Capsule(p, {198, 104}, {198, 124}, 16));
    d = std::min(d, Capsule(p, {84, 70}, {50, 114}, 19));  // thumb
    // A gap between the palm and the cuff reads as a wrist.
    d = std::max(d, -RoundedBox(p, {132, 22}, {70, 5}, 2));
    return std::min(d, RoundedBox(p, {132, 8}, {52, 12}, 4));  // cuff
}

float Speaker(Vector2 p) {
    const std::array<Vector2, 4> cone = {{{80, 96}, {136, 44}, {136, 212}, {80, 160}}};
    return std::min(RoundedBox(p, {58, 128}, {26, 36}, 6), ConvexPolygon(p, cone));
}

float SpeakerOn(Vector2 p) {
    float d = Speaker(p);
    d = std::min(d, Arc(p, {136, 128}, 44.0f, 48.0f, 16.0f));
    return std::min(d, Arc(p, {136, 128}, 84.0f, 48.0f, 16.0f));
}

float SpeakerOff(Vector2 p) {
    float d = Speaker(p);
    d = std::min(d, Capsule(p, {170, 96}, {228, 160}, 10));
    return std::min(d, Capsule(p, {170, 160}, {228, 96}, 10));
}

// White, with the shape's coverage of each pixel's centre as alpha. Every shape here is a
// distance bound (it never claims more distance than there is), so a block whose centre lies
// farther from the edge than the block reaches is uniformly in or out.
std::shared_ptr<const Sprite> Painted(const char* name, const Shape& shape) {
    constexpr int kBlock = 8;
    constexpr float kReach = kBlock * 0.7072f + 1.0f;
    auto texture =
        std::make_shared<Texture>(name, ProceduralSprites::kSize, ProceduralSprites::kSize);
    auto pixelAlpha = [&](int x, int y) {
        return Clamp01(0.5f -
                       shape(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
    };
    for (int blockY = 0; blockY < ProceduralSprites::kSize; blockY += kBlock) {
        for (int blockX = 0; blockX < ProceduralSprites::kSize; blockX += kBlock) {
            const float atCentre = shape(Vector2(static_cast<float>(blockX + kBlock / 2),
                                                 static_cast<float>(blockY + kBlock / 2)));
            const bool uniform = std::fabs(atCentre) > kReach;
            for (int y = blockY; y < blockY + kBlock; ++y) {
                for (int x = blockX; x < blockX + kBlock; ++x) {
                    const float alpha =
                        uniform ? (atCentre < 0.0f ? 1.0f : 0.0f) : pixelAlpha(x, y);
                    texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
                }
            }
        }
    }
    return std::make_shared<const Sprite>(name, std::move(texture));
}

std::shared_ptr<const Sprite> Stock(const char* name, Texture texture) {
    return std::make_shared<const Sprite>(name,
                                          std::make_shared<const Texture>(std::move(texture)));
}

}  // namespace

ProceduralSprites::ProceduralSprites() {
    const Vector2 middle(kSize * 0.5f);
    sprites_ = {
        Painted("RoundedRect",
                [&](Vector2 p) { return RoundedBox(p, middle, middle - 1.0f, kCornerRadius); }),
        Stock("Circle", textures::Circle(kSize)),
        Stock("Ring", textures::Ring(kSize, 0.28f)),
        Stock("Star", textures::Star(kSize, 5, 0.45f)),
        Painted("Hand", Hand),
        Painted("SpeakerOn", SpeakerOn),
        Painted("SpeakerOff", SpeakerOff),
    };
}

std::shared_ptr<const Sprite> ProceduralSprites::Find(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace engine
