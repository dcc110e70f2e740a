#include "content/Island.h"

#include <cmath>
#include <vector>

#include "content/Layers.h"
#include "content/Props.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Shrederer.h"
#include "game/core/SceneContract.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using modeling::MeshBuilder;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

constexpr int kOutlinePoints = 30;
// How far out the border triggers reach beyond the island's sides.
constexpr float kBorderDepth = 40.0f;

// The island's wobbly outline: an ellipse whose radius breathes round the shore.
struct Outline {
    float phase1;
    float phase2;
    float jitter[kOutlinePoints];
    float halfDepth;

    // The i-th point of the outline.
    Vector3 At(int i, float scale, float y) const {
        return AtAngle(2.0f * engine::kPi * static_cast<float>(i % kOutlinePoints) / kOutlinePoints,
                       jitter[i % kOutlinePoints], scale, y);
    }
    // The point at `degrees` round from +x, between the outline's points.
    Vector3 At(float degrees, float scale, float y) const {
        return AtAngle(degrees * engine::kDeg2Rad, 0.0f, scale, y);
    }

private:
    Vector3 AtAngle(float angle, float jitter, float scale, float y) const {
        float wobble = 1.0f + 0.05f * std::sin(3.0f * angle + phase1) +
                       0.035f * std::sin(5.0f * angle + phase2) + jitter;
        return Vector3(std::cos(angle) * island::kHalfWidth * scale * wobble, y,
                       std::sin(angle) * halfDepth * scale * wobble);
    }
};

// A band of the island's side between two rings of the outline.
void Band(MeshBuilder& builder, const Outline& outline, float scaleA, float yA, float scaleB,
          float yB, const Color& color) {
    for (int i = 0; i < kOutlinePoints; ++i) {
        Vector3 a = outline.At(i, scaleA, yA);
        Vector3 b = outline.At(i + 1, scaleA, yA);
        Vector3 c = outline.At(i + 1, scaleB, yB);
        Vector3 d = outline.At(i, scaleB, yB);
        Vector3 outward = (a + b) * 0.5f;
        outward.y = 0.0f;
        // Alternate facets a touch lighter: the low-poly sparkle of sand.
        builder.Quad(a, b, c, d, i % 2 == 0 ? color : Shade(color, 0.05f), outward);
    }
}

bool OnIsland(const Vector3& point, float halfDepth, float margin) {
    float x = point.x / island::kHalfWidth;
    float z = point.z / halfDepth;
    return x * x + z * z < margin;
}

}  // namespace

IslandModel MakeIslandModel(const Theme& theme, const IslandPlan& plan) {
    engine::Random random(plan.seed);
    Outline outline{random.Range(0, 6.28f), random.Range(0, 6.28f), {}, plan.halfDepth};
    for (float& jitter : outline.jitter)
        jitter = random.Range(-0.02f, 0.02f);

    MeshBuilder ground;
    Band(ground, outline, 1.4f, -5.0f, 1.04f, 0.1f, Shade(theme.sandShore, -0.1f));
    Band(ground, outline, 1.04f, 0.1f, 0.97f, 0.7f, theme.sandShore);
    Band(ground, outline, 0.97f, 0.7f, 0.9f, island::kTop, theme.sand);
    Vector3 centre(0, island::kTop, 0);
    for (int i = 0; i < kOutlinePoints; ++i) {
        ground.Triangle(centre, outline.At(i, 0.9f, island::kTop),
                        outline.At(i + 1, 0.9f, island::kTop), theme.sand, Vector3(0, 1, 0));
    }

    props::Parts parts;
    parts.painted.push_back(ground.Build());
    // A patch of grass behind the boy, out of the bat's way.
    parts.painted.push_back(
        Part(meshes::Cylinder(1.0f, 0.08f, 12), theme.grass,
             Vector3(random.Range(-1.5f, 1.5f), island::kTop + 0.02f, -plan.halfDepth * 0.62f),
             Vector3(0, random.Range(0, 30), 0),
             Vector3(island::kHalfWidth * 0.55f, 1.0f, plan.halfDepth * 0.3f)));
    // The rocks at each side, where passing balls are knocked out.
    for (float side : {-1.0f, 1.0f}) {
        props::Rocks(parts, theme, Vector3(side * (island::kRockInnerX + 0.9f), 0.2f, -0.5f), 1.7f,
                     random);
        props::Rocks(parts, theme, Vector3(side * (island::kRockInnerX + 0.6f), 0.3f, 2.0f), 1.2f,
                     random);
    }
    // Trees stand toward the island's far tips, leaning out over the water: they frame the wide
    // views and stay out of the play view, the bat's sweep and the balls' paths. All of them
    // stand behind the boy's line, so the camera that rides the last ball out to a ship never
    // flies through a crown.
    for (int i = 0; i < plan.trees; ++i) {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        float back = (i / 2) % 2 == 0 ? random.Range(28.0f, 38.0f) : random.Range(42.0f, 54.0f);
        float angle = side > 0 ? -back : 180.0f + back;
        Vector3 base = outline.At(angle, 0.93f, island::kTop - 0.15f);
        props::Tree(parts, theme, base, random.Range(4.0f, 5.5f),
                    side * 90.0f + random.Range(-30, 30), random);
    }
    // The castaways' stores behind the boy: low enough to stay under the camera's line to him.
    props::Stores(parts, theme,
                  Vector3(random.Range(-1.0f, 1.0f), island::kTop, -plan.halfDepth * 0.78f),
                  random.Range(0, 90));
    for (int i = 0; i < 10; ++i) {
        Vector3 base(random.Range(-8.5f, 8.5f), island::kTop,
                     random.Range(-plan.halfDepth * 0.9f, -plan.halfDepth * 0.45f));
        if (OnIsland(base, plan.halfDepth, 0.8f)) {
            props::Shrub(parts, theme, base, random.Range(0.6f, 1.0f), random);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        props::Shrub(parts, theme, Vector3(side * 8.0f, island::kTop, plan.halfDepth * 0.35f), 0.8f,
                     random);
    }
    if (theme.weather == Weather::Fireflies) {
        for (float side : {-1.0f, 1.0f}) {
            props::Lantern(parts, theme,
                           Vector3(side * 5.0f, island::kTop, -plan.halfDepth * 0.6f));
        }
    }

    // Foam where the sand meets the sea.
    MeshBuilder foam;
    for (int i = 0; i < kOutlinePoints; ++i) {
        foam.Quad(outline.At(i, 1.0f, 0.1f), outline.At(i + 1, 1.0f, 0.1f),
                  outline.At(i + 1, 1.2f, 0.1f), outline.At(i, 1.2f, 0.1f), theme.foam,
                  Vector3(0, 1, 0));
    }

    IslandModel model;
    model.ground = modeling::Bake(parts.painted);
    if (!parts.glowing.empty()) model.glowing = modeling::Bake(parts.glowing);
    model.foam = std::make_shared<const engine::Mesh>(foam.Build());
    return model;
}

void BuildIsland(engine::World& world, engine::Transform& zone, const IslandModel& model,
                 const IslandPlan& plan) {
    engine::GameObject& root = modeling::Node(world, "Island", &zone);
    modeling::Draw(world, "Sand", root.transform(), model.ground, modeling::Painted("Island"));
    if (model.glowing) {
        modeling::Draw(world, "Glow", root.transform(), model.glowing,
                       modeling::Glowing("Island Glow", engine::colors::White, 0.8f));
    }
    engine::Material foamLook;
    foamLook.name = "Foam";
    foamLook.transparent = true;
    foamLook.unlit = true;
    modeling::Draw(world, "Foam", root.transform(), model.foam, foamLook).castShadows = false;

    auto box = [&](const char* name, const std::string& tag, int layer, const Vector3& center,
                   const Vector3& size, bool trigger) -> engine::GameObject& {
        engine::GameObject& object = modeling::Node(world, name, &root.transform(), center);
        object.tag = tag;
        object.layer = layer;
        auto& collider = object.AddComponent<engine::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return object;
    };
    // The sand a fallen boy and dropped balls land on.
    box("Ground", "Untagged", layers::kGround, Vector3(0, island::kTop - 1.0f, 0),
        Vector3(island::kHalfWidth * 2.0f, 2.0f, plan.halfDepth * 2.0f), false);
    for (float side : {-1.0f, 1.0f}) {
        const std::string tag =
            side < 0 ? game::contract::kTagBorderLeft : game::contract::kTagBorderRight;
        // The trigger covers everything beyond its inner face, so a boy who arrives from the
        // bridge further out than the border is still held by it.
        box(side < 0 ? "Border Left" : "Border Right", tag, layers::kBorder,
            Vector3(side * (island::kBorderInnerX + kBorderDepth * 0.5f), island::kTop + 1.5f, 0),
            Vector3(kBorderDepth, 4.0f, plan.halfDepth * 2.0f), true);
        box(side < 0 ? "Rocks Left" : "Rocks Right", tag, layers::kBorderRock,
            Vector3(side * (island::kRockInnerX + 1.0f), island::kTop + 1.5f, 0.0f),
            Vector3(2.0f, 6.0f, 9.0f), false);
    }
    box("Shredder", "Untagged", layers::kShredder, Vector3(0, island::kTop, island::kShredderZ),
        Vector3(90.0f, 16.0f, 1.0f), false)
        .AddComponent<game::Shrederer>();
}

}  // namespace content
