/*
 * Describes the hand and speaker icons as signed distances in pixels, negative inside, where
 * std::min joins shapes and std::max with a negated shape cuts one out. The constructor samples
 * these functions, and the textures from the textures helpers, into finished sprites once. After
 * that, the accessors and Find only hand out shared pointers to them.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Textures.h"
#include "engine/ui/SpritePainter.h"

namespace engine {

namespace {

using painting::Arc;
using painting::Capsule;
using painting::ConvexPolygon;
using painting::RoundedBox;

// The shapes here are laid out for the class's kSize, while Paint loops over painting::kSize
// pixels, so the two must agree.
static_assert(ProceduralSprites::kSize == painting::kSize);

// The order of steps matters: the gap covers y 17 to 27 and the cuff reaches up to 20, so cutting
// after joining the cuff would shave off its top 3 pixels.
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
    // Corners run counter-clockwise because ConvexPolygon takes the right-hand side of each edge
    // as outside; the reverse order would break the distance's sign.
    const std::array<Vector2, 4> cone = {{{80, 96}, {136, 44}, {136, 212}, {80, 160}}};
    return std::min(RoundedBox(p, {58, 128}, {26, 36}, 6), ConvexPolygon(p, cone));
}

float SpeakerOn(Vector2 p) {
    float d = Speaker(p);
    // With a thickness of 16, the waves cover radii 36 to 52 and 76 to 92, leaving 24 clear pixels
    // between them.
    d = std::min(d, Arc(p, {136, 128}, 44.0f, 48.0f, 16.0f));
    return std::min(d, Arc(p, {136, 128}, 84.0f, 48.0f, 16.0f));
}

float SpeakerOff(Vector2 p) {
    float d = Speaker(p);
    d = std::min(d, Capsule(p, {170, 96}, {228, 160}, 10));
    return std::min(d, Capsule(p, {170, 160}, {228, 96}, 10));
}

std::shared_ptr<const Sprite> Stock(const char* name, Texture texture) {
    return std::make_shared<const Sprite>(name,
                                          std::make_shared<const Texture>(std::move(texture)));
}

}  // namespace

ProceduralSprites::ProceduralSprites() {
    const Vector2 middle(kSize * 0.5f);
    // The order must match the Index enum, which the accessors use as positions in this vector.
    // The rounded box is one pixel short of the square on each side, so its straight edges lie at
    // 1 and 255 and the outermost pixels stay transparent.
    sprites_ = {
        painting::Paint(
            "RoundedRect",
            [&](Vector2 p) { return RoundedBox(p, middle, middle - 1.0f, kCornerRadius); }),
        Stock("Circle", textures::Circle(kSize)),
        Stock("Ring", textures::Ring(kSize, 0.28f)),
        Stock("Star", textures::Star(kSize, 5, 0.45f)),
        painting::Paint("Hand", Hand),
        painting::Paint("SpeakerOn", SpeakerOn),
        painting::Paint("SpeakerOff", SpeakerOff),
    };
}

std::shared_ptr<const Sprite> ProceduralSprites::Find(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace engine
