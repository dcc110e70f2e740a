#include "content/ui/PowerUpBadges.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/ui/Palette.h"
#include "content/ui/UiBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePainter.h"
#include "game/player/PowerUpKinds.h"
#include "game/ui/PowerUpUI.h"

namespace content {

namespace {

using engine::Vector2;
namespace painting = engine::painting;

// The track and ring are this much smaller than the plate: 150 - 16 = 134, which leaves an 8 unit
// rim of the plate on each side.
constexpr float kBadgeSize = 150.0f;
constexpr float kRingWidth = 16.0f;
constexpr float kIconSize = 96.0f;
// Below the level bar, at the left edge, clear of the score in the middle.
constexpr Vector2 kFirstBadge{110.0f, -300.0f};
// One badge height plus a gap of 24, downward: each step is -174.
constexpr Vector2 kBadgeStep{0.0f, -kBadgeSize - 24.0f};

// Signed distance to a circle's edge: negative inside, zero on the edge, positive outside. The
// icons join shapes by taking the smallest distance, so a point inside one part is inside the
// whole.
float Disc(Vector2 p, Vector2 center, float radius) {
    return glm::length(p - center) - radius;
}

// A bat leaning to the right, its barrel thickening toward the tip.
float BatIcon(Vector2 p) {
    float d = painting::Capsule(p, {72, 58}, {112, 112}, 15);           // grip
    d = std::min(d, painting::Capsule(p, {112, 112}, {150, 160}, 26));  // barrel
    d = std::min(d, painting::Capsule(p, {150, 160}, {186, 204}, 36));  // its fat end
    return std::min(d, Disc(p, {62, 46}, 22));                          // knob
}

// Bands of air widening upward, each swung a little off the one below: a whirlwind.
float WhirlwindIcon(Vector2 p) {
    // Infinity is the neutral start for a minimum: the first band always replaces it.
    float d = INFINITY;
    // Both the height and the half width grow with i. The lowest band runs from x 96 to 140 at y
    // 44, the highest from 16 to 220 at y 212, before the radius of 14 rounds and thickens them.
    for (int i = 0; i < 5; ++i) {
        const float y = 44.0f + 42.0f * static_cast<float>(i);
        const float half = 22.0f + 20.0f * static_cast<float>(i);
        const float x = 128.0f + (i % 2 == 0 ? -10.0f : 10.0f);
        d = std::min(d, painting::Capsule(p, {x - half, y}, {x + half, y}, 14));
    }
    return d;
}

// Two little figures side by side.
float ClonesIcon(Vector2 p) {
    float d = INFINITY;
    for (float x : {82.0f, 174.0f}) {
        d = std::min(d, Disc(p, {x, 184}, 32));
        d = std::min(d, painting::RoundedBox(p, {x, 86}, {40, 58}, 30));
    }
    return d;
}

struct BadgeLook {
    float (*icon)(Vector2);
    engine::Color color;
};

// A switch without a default, so the compiler names a new kind that has no badge yet.
BadgeLook LookOf(game::PowerUpKind kind) {
    switch (kind) {
        case game::PowerUpKind::BigBat:
            return {BatIcon, palette::kOrange};
        case game::PowerUpKind::SuperSpin:
            return {WhirlwindIcon, engine::ColorFromHex(0x4CC9F0)};
        case game::PowerUpKind::Clones:
            return {ClonesIcon, engine::ColorFromHex(0xFF5D9E)};
    }
    throw std::logic_error("a power-up kind without a badge");
}

}  // namespace

// One badge per kind, in the order of the kinds' rows, which the HUD's badges follow.
void BuildPowerUpBadges(const UiBuilder& ui, engine::Transform& hud, game::PowerUpUI& badges) {
    for (const game::PowerUpRow& kind : game::PowerUpRows()) {
        const BadgeLook look = LookOf(kind.kind);
        const std::string name = std::string(kind.name) + " Badge";
        engine::RectTransform& badge =
            ui.Element(name, hud, {kBadgeSize, kBadgeSize}, kFirstBadge, anchors::kTopLeft);
        engine::Image& back = ui.Picture(name + " Back", badge.transform(),
                                         {kBadgeSize, kBadgeSize}, {}, palette::kOutline);
        back.sprite = ui.sprites().circle();
        engine::Image& track =
            ui.Picture(name + " Track", badge.transform(),
                       {kBadgeSize - kRingWidth, kBadgeSize - kRingWidth}, {}, palette::kTrack);
        track.sprite = ui.sprites().ring();
        engine::Image& ring =
            ui.Picture(name + " Ring", badge.transform(),
                       {kBadgeSize - kRingWidth, kBadgeSize - kRingWidth}, {}, look.color);
        ring.sprite = ui.sprites().ring();
        ring.type = engine::ImageType::Filled;
        ring.fillMethod = engine::FillMethod::Radial360;
        engine::Image& icon = ui.Picture(name + " Icon", badge.transform(), {kIconSize, kIconSize},
                                         {}, palette::kText);
        icon.sprite = painting::Paint(kind.name, look.icon);
        // Shown only while its effect runs.
        badge.gameObject().SetActive(false);
        badges.icons.emplace_back(&badge);
        badges.rings.emplace_back(&ring);
    }
    badges.firstPosition = kFirstBadge;
    badges.spacing = kBadgeStep;
}

}  // namespace content
