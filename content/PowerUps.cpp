/*
 * Builds one pickup prefab per power-up kind and stores each in the manager's matching field.
 * SetUpPowerUps walks the rows of kinds, LookOf picks a model function and a glow colour for each,
 * and Pickup wraps them with the kind's code in a builder that assembles the objects once it is
 * given a world. The moving parts hang below a root that carries the trigger and does not bob
 * itself. The spawn tuning goes in at the end and leaves the prefabs alone.
 */
#include "content/PowerUps.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Bob.h"
#include "content/Effects.h"
#include "content/Island.h"
#include "content/Layers.h"
#include "content/Modeling.h"
#include "content/Spin.h"
#include "content/Tuning.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Meshes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/player/PowerUpBehavior.h"
#include "game/player/PowerUpKinds.h"
#include "game/player/PowerUpsManager.h"

namespace content {

namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// Each icon is modelled about a metre and a quarter tall, centred on its origin.
modeling::MeshPtr BigBatModel() {
    const Color wood = ColorFromHex(0xFFB347);
    const Color grip = ColorFromHex(0x8B3A1E);
    // Leaning, barrel up, like a bat held over the shoulder.
    const Vector3 lean{0, 0, -35};
    // The barrel's 145 degrees is the lean of -35 turned end for end, so the cone's 0.26 end
    // points up and to the right. The first sphere has the same radius and sits on that end to
    // round it off; move or resize one and the other must follow.
    return modeling::Bake({
        Part(meshes::Cone(0.26f, 0.95f, 12, 0.11f), wood, {-0.12f, 0.05f, 0}, {0, 0, 145}),
        Part(meshes::Sphere(0.26f, 12, 8), Shade(wood, 0.15f), {0.16f, 0.45f, 0}),
        Part(meshes::Cylinder(0.08f, 0.5f, 8), grip, {-0.34f, -0.5f, 0}, lean),
        Part(meshes::Sphere(0.12f, 8, 6), grip, {-0.5f, -0.72f, 0}),
        Part(meshes::Torus(0.13f, 0.035f, 12, 5), Shade(wood, -0.35f), {-0.27f, -0.3f, 0},
             {0, 0, 55}),
    });
}

// A funnel of rings widening upward, each a little off the last, like a spinning column of air.
modeling::MeshPtr WhirlwindModel() {
    const Color light = ColorFromHex(0xD8F6FF);
    const Color deep = ColorFromHex(0x5FC8F0);
    std::vector<engine::Mesh> parts;
    constexpr int kRings = 6;
    for (int i = 0; i < kRings; ++i) {
        // Runs from 0 at the lowest ring to 1 at the highest, so the radius grows from 0.12 to
        // 0.62 and the height from -0.6 to 0.6. The cast keeps the division from rounding down to
        // 0, and kRings must stay above 1.
        const float share = static_cast<float>(i) / (kRings - 1);
        const float radius = 0.12f + 0.5f * share;
        // One alternating sign drives the colour, the sideways shift and the tilt, so neighbouring
        // rings always differ in all three.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        parts.push_back(Part(meshes::Torus(radius, 0.06f + 0.03f * share, 18, 6),
                             side > 0 ? light : deep, {0.08f * side, -0.6f + 1.2f * share, 0},
                             {5.0f * side, 0, 0}));
    }
    return modeling::Bake(parts);
}

// Two chunky little figures side by side: the boy and his double.
modeling::MeshPtr ClonesModel() {
    const Color skin = ColorFromHex(0xF2C29B);
    const Color shirts[2] = {ColorFromHex(0x3A86FF), ColorFromHex(0xFF5D73)};
    std::vector<engine::Mesh> parts;
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -0.36f : 0.36f;
        const float z = 0.0f;
        parts.push_back(Part(meshes::Capsule(0.2f, 0.75f, 10, 3), shirts[i], {x, -0.3f, z}));
        parts.push_back(Part(meshes::Sphere(0.22f, 12, 8), skin, {x, 0.27f, z}));
        // The dark box sits 0.21 in front of the centre of a head 0.22 in radius, so it is half
        // sunk into the surface instead of hovering. It marks the -z side as the figure's front.
        parts.push_back(Part(meshes::Box(Vector3(0.07f, 0.08f, 0.04f)), Shade(skin, -0.6f),
                             {x, 0.3f, z - 0.21f}));
    }
    return modeling::Bake(parts);
}

// Made on the first call and then shared by every pickup's shadow, so the texture is drawn once
// however many pickups appear.
std::shared_ptr<const engine::Sprite> ShadowSprite() {
    static const auto sprite = std::make_shared<const engine::Sprite>(
        "soft shadow", std::make_shared<const engine::Texture>(engine::textures::SoftCircle(64)));
    return sprite;
}

engine::Prefab Pickup(const std::string& name, int buffCode,
                      const modeling::Lazy<modeling::MeshPtr>& model, const Color& glow) {
    // The builder captures its values by copy because it outlives this call, and SetUpPowerUps
    // passes temporaries. The model is asked for inside the builder, not while the prefab is being
    // set up.
    return engine::Prefab(
        name, [name, buffCode, model, glow](engine::World& world) -> engine::GameObject& {
            engine::GameObject& root = modeling::Node(world, name, nullptr);
            root.layer = layers::kPowerUp;
            // The trigger sits on the root, above the bobbing node, so the place where the pickup
            // can be taken holds still while the icon moves.
            auto& trigger = root.AddComponent<engine::SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = tuning::powerUp::kPickRadius;
            root.AddComponent<game::PowerUpBehavior>().buffCode = buffCode;

            // Bobbing and turning sit on separate nodes: this one rises and falls, and the icon
            // below it spins. The glow hangs from this node, so it follows the height but not the
            // turning.
            engine::GameObject& floating = modeling::Node(world, "Float", &root.transform());
            auto& bob = floating.AddComponent<Bob>();
            bob.height = tuning::powerUp::kBobHeight;
            bob.period = tuning::powerUp::kBobSeconds;
            engine::GameObject& icon = modeling::Node(world, "Icon", &floating.transform(), {}, {},
                                                      Vector3(tuning::powerUp::kIconScale));
            icon.AddComponent<Spin>().degreesPerSecond = tuning::powerUp::kSpinDegreesPerSecond;
            engine::Material look = modeling::Glowing(name, engine::colors::White, 0.25f);
            look.rim = 0.6f;
            modeling::Draw(world, "Model", icon.transform(), model.get(), look);
            effects::Glow(world, "Glow", floating.transform(), {}, glow, 1.7f, true);

            // A soft dark patch on the sand under it, so its height reads at a glance.
            engine::GameObject& shadow =
                modeling::Node(world, "Shadow", &root.transform(),
                               {0, -island::kStandHeight + 0.03f, 0}, {90, 0, 0});
            // The shadow hangs from the root, so it stays down while the icon bobs. The tuning
            // spawns pickups kStandHeight above the island's top, so going down by that much
            // reaches the sand; the extra 0.03 keeps the patch from flickering against the
            // surface.
            auto& patch = shadow.AddComponent<engine::SpriteRenderer>();
            patch.sprite = ShadowSprite();
            // Facing the camera would undo the 90 degree turn that lays the patch flat.
            patch.faceCamera = false;
            patch.size = {1.6f, 1.6f};
            patch.color = Color(0.0f, 0.0f, 0.0f, 0.45f);
            return root;
        });
}

// The look holds a function, not a finished mesh, so choosing a look builds no geometry.
struct PickupLook {
    modeling::MeshPtr (*model)();
    Color glow;
};

// A switch without a default, so the compiler names a new kind that has no look yet.
PickupLook LookOf(game::PowerUpKind kind) {
    switch (kind) {
        case game::PowerUpKind::BigBat:
            return {BigBatModel, ColorFromHex(0xFFC24A, 0.45f)};
        case game::PowerUpKind::SuperSpin:
            return {WhirlwindModel, ColorFromHex(0x8FE3FF, 0.45f)};
        case game::PowerUpKind::Clones:
            return {ClonesModel, ColorFromHex(0xFF8FD0, 0.45f)};
    }
    // Reached only by a value that matches no case above; the exception then leaves SetUpPowerUps
    // with the remaining kinds not set.
    throw std::logic_error("a power-up kind without a pickup look");
}

}  // namespace

void SetUpPowerUps(game::PowerUpsManager& powerUps) {
    for (const game::PowerUpRow& kind : game::PowerUpRows()) {
        const PickupLook look = LookOf(kind.kind);
        // The row's pickup is a pointer to a member of the manager, so each row itself says which
        // field its prefab fills and this loop needs no case per kind. The joined name serves the
        // prefab, its root object and its material.
        powerUps.*kind.pickup =
            Pickup(std::string(kind.name) + " Pickup", game::PowerUpCode(kind.kind),
                   modeling::Lazy<modeling::MeshPtr>(look.model), look.glow);
    }
    tuning::TunePowerUps(powerUps);
}

}  // namespace content
