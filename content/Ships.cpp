/*
 * Makes enemy ships in two stages. First a theme's hull and three masts are baked into meshes;
 * then those meshes are placed in a world with physics, swaying, fires and cannon positions, and
 * wired into a game target. The rigidbody and hull collider sit on the ship's root, while the
 * visible model rocks on a child node. The order of the mast table links the meshes, the nodes and
 * the target's mast fields, so all of them follow it.
 */
#include "content/Ships.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Effects.h"
#include "content/FallenMast.h"
#include "content/Layers.h"
#include "content/Sway.h"
#include "content/Tuning.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/world/Target.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// Ship space: the bow points along +z, the waterline is y = 0.
constexpr float kDeck = 1.3f;
// Shared by the modelled barrels and the points the balls leave from, so the two stay level.
constexpr float kCannonHeight = 0.9f;
// Half the hull's width. Rails, gun ports, muzzles and the collider derive from it, but the bow
// and deck use fixed sizes and must be changed by hand.
constexpr float kBeamHalf = 1.6f;
// The height sets more than the pole: it spaces the sails, sizes the mast's collider and decides
// whether there is a lookout's nest.
struct MastPlan {
    const char* name;
    float z;
    float height;
};
// Fore, mizzen and main: the tallest goes last.
constexpr MastPlan kMasts[3] = {
    {"Fore Mast", 2.4f, 6.0f}, {"Mizzen Mast", -2.2f, 5.6f}, {"Main Mast", 0.2f, 7.6f}};

modeling::MeshPtr Hull(const Theme& theme) {
    const Color iron = engine::ColorFromHex(0x2B2D33);
    // The bow is a square block turned 45 degrees. Its 2.26 side has a diagonal of about 3.2, the
    // full beam, so its corners meet the hull's sides and its point reaches z = 4.8.
    std::vector<engine::Mesh> parts = {
        Part(meshes::RoundedBox(Vector3(kBeamHalf * 2, 2.0f, 7.2f), 0.5f), theme.hull,
             {0, 0.3f, -0.3f}),
        Part(meshes::Box(Vector3(2.26f, 2.0f, 2.26f)), theme.hull, {0, 0.35f, 3.2f}, {0, 45, 0}),
        // A painted band round the gunwale and a darker keel line.
        Part(meshes::Box(Vector3(kBeamHalf * 2 + 0.08f, 0.28f, 7.0f)), theme.hullTrim,
             {0, 0.95f, -0.25f}),
        Part(meshes::Box(Vector3(1.7f, 0.28f, 1.7f)), theme.hullTrim, {0, 0.95f, 3.35f},
             {0, 45, 0}),
        Part(meshes::Box(Vector3(kBeamHalf * 2 + 0.06f, 0.2f, 7.0f)), Shade(theme.hull, -0.3f),
             {0, -0.1f, -0.3f}),
        Part(meshes::Box(Vector3(2.9f, 0.1f, 7.0f)), theme.deck, {0, kDeck, -0.3f}),
        Part(meshes::Box(Vector3(2.0f, 0.1f, 2.0f)), theme.deck, {0, kDeck, 3.1f}, {0, 45, 0}),
        // Rails.
        Part(meshes::Box(Vector3(0.15f, 0.35f, 6.6f)), theme.hullTrim,
             {kBeamHalf - 0.05f, 1.5f, 0}),
        Part(meshes::Box(Vector3(0.15f, 0.35f, 6.6f)), theme.hullTrim,
             {-kBeamHalf + 0.05f, 1.5f, 0}),
        // The stern castle with its lit windows.
        Part(meshes::RoundedBox(Vector3(kBeamHalf * 2, 1.3f, 2.3f), 0.3f), theme.hull,
             {0, 1.9f, -2.85f}),
        Part(meshes::Box(Vector3(kBeamHalf * 2 + 0.05f, 0.2f, 2.35f)), theme.hullTrim,
             {0, 2.5f, -2.85f}),
        Part(meshes::Box(Vector3(0.45f, 0.4f, 0.1f)), engine::ColorFromHex(0xFFD36B),
             {-0.7f, 1.9f, -4.0f}),
        Part(meshes::Box(Vector3(0.45f, 0.4f, 0.1f)), engine::ColorFromHex(0xFFD36B),
             {0.7f, 1.9f, -4.0f}),
        // The bowsprit and the stern flag.
        Part(meshes::Cylinder(0.1f, 3.2f, 6), Shade(theme.hullTrim, -0.1f), {0, 2.0f, 5.1f},
             {62, 0, 0}),
        Part(meshes::Cylinder(0.05f, 1.6f, 5), Shade(theme.hullTrim, -0.2f), {0, 3.3f, -3.7f}),
        Part(meshes::Box(Vector3(0.05f, 0.45f, 0.8f)), theme.flag, {0, 3.85f, -4.1f}),
    };
    // Gun ports and cannons along both sides.
    for (float side : {-1.0f, 1.0f}) {
        // These three positions are repeated for the broadside muzzles in BuildShip; change both
        // together or balls will appear away from the barrels.
        for (float z : {-1.6f, 0.0f, 1.6f}) {
            parts.push_back(Part(meshes::Box(Vector3(0.1f, 0.45f, 0.55f)),
                                 engine::ColorFromHex(0x1A1410),
                                 {side * (kBeamHalf + 0.02f), kCannonHeight, z}));
            // Turned to lie across the ship, the barrel ends 0.6 outside the beam, a little short
            // of the muzzle point at 0.75.
            parts.push_back(Part(meshes::Cylinder(0.15f, 0.7f, 8), iron,
                                 {side * (kBeamHalf + 0.25f), kCannonHeight, z}, {0, 0, 90}));
        }
    }
    return modeling::Bake(parts);
}

// Modelled with its foot at the origin, so BuildShip can stand it on the deck and a break can
// pivot there.
modeling::MeshPtr Mast(const Theme& theme, const MastPlan& plan) {
    float h = plan.height;
    const Color pole = Shade(theme.hullTrim, 0.1f);
    std::vector<engine::Mesh> parts = {
        Part(meshes::Cylinder(0.13f, h, 7), pole, {0, h * 0.5f, 0}),
        Part(meshes::Box(Vector3(0.9f, 0.5f, 0.05f)), theme.flag, {0.5f, h + 0.1f, 0}),
    };
    // A large lower sail and a smaller topsail, each hung from its yard and bellied forward.
    struct Sail {
        float width;
        float height;
        float centre;
    };
    // Sail sizes are fixed while their centres scale with the mast. At height 5.6 the lower sail
    // ends at 3.39 and the topsail starts at 3.46; below about 5.4 they would overlap.
    for (Sail sail : {Sail{3.1f, 2.3f, h * 0.4f}, Sail{2.3f, 1.6f, h * 0.76f}}) {
        parts.push_back(Part(meshes::RoundedBox(Vector3(sail.width, sail.height, 0.35f), 0.15f),
                             theme.sail, {0, sail.centre, 0.22f}, {}, Vector3(1.0f, 1.0f, 1.0f)));
        parts.push_back(Part(meshes::Cylinder(0.07f, sail.width + 0.5f, 6), pole,
                             {0, sail.centre + sail.height * 0.5f + 0.05f, 0.1f}, {0, 0, 90}));
        // Stripes and hem are 0.37 deep against the sail's 0.35, so the paint stands 0.01 proud of
        // the cloth on both faces.
        if (theme.stripedSails) {
            for (float band : {-0.28f, 0.28f}) {
                parts.push_back(
                    Part(meshes::Box(Vector3(sail.width - 0.06f, sail.height * 0.18f, 0.37f)),
                         theme.sailStripe, {0, sail.centre + band * sail.height, 0.22f}));
            }
        } else {
            // A plain sail with a painted hem.
            parts.push_back(
                Part(meshes::Box(Vector3(sail.width - 0.06f, sail.height * 0.12f, 0.37f)),
                     theme.sailStripe, {0, sail.centre - sail.height * 0.42f, 0.22f}));
        }
    }
    // Of the three planned masts only the main one, at 7.6, passes this limit.
    if (plan.height > 7.0f) {
        // The lookout's nest on the main mast.
        parts.push_back(Part(meshes::Cylinder(0.45f, 0.35f, 10), pole, {0, h * 0.9f, 0}));
    }
    return modeling::Bake(parts);
}

}  // namespace

ShipModel MakeShipModel(const Theme& theme) {
    ShipModel model;
    model.hull = Hull(theme);
    // Slot i belongs to kMasts[i]; BuildShip reads both by the same index.
    for (int i = 0; i < 3; ++i)
        model.masts[i] = Mast(theme, kMasts[i]);
    return model;
}

game::Target& BuildShip(engine::World& world, engine::Transform& zone, const ShipModel& model,
                        const ShipPlacement& placement, int index) {
    // It faces the way it sails; one lying still shows the boy its broadside.
    bool still = engine::Magnitude(placement.sailing) < 1e-3f;
    // The bow points along +z, so the angle is atan2(x, z): sailing along +x gives 90 and along +z
    // gives 0. Below the threshold there is no usable direction, and a fixed 90 is taken.
    float yaw =
        still ? 90.0f : std::atan2(placement.sailing.x, placement.sailing.z) * engine::kRad2Deg;
    engine::GameObject& ship = modeling::Node(world, "Ship " + std::to_string(index + 1), &zone,
                                              placement.position, {0, yaw, 0});
    ship.layer = layers::kShip;
    auto& body = ship.AddComponent<engine::Rigidbody>();
    body.mass = tuning::ship::kMass;
    body.useGravity = false;
    // It sails on the water, upright, until it sinks.
    body.constraints = engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezeRotation;
    auto& hullCollider = ship.AddComponent<engine::BoxCollider>();
    // Reaches from z = -4.2 to 4.8, stern castle to bow point, and from the hull's bottom at -0.7
    // up to 1.9, above the rails.
    hullCollider.center = {0, 0.6f, 0.3f};
    hullCollider.size = {kBeamHalf * 2, 2.6f, 9.0f};

    // The rocking goes on this child, so the rigidbody and its collider stay upright. Masts and
    // fires hang from it too and rock with the hull.
    engine::GameObject& rig = modeling::Node(world, "Model", &ship.transform());
    auto& sway = rig.AddComponent<Sway>();
    sway.rollDegrees = tuning::ship::kRollDegrees;
    sway.pitchDegrees = tuning::ship::kPitchDegrees;
    sway.heave = tuning::ship::kHeave;
    sway.period = tuning::ship::kSwellSeconds;
    // Neighbours rock out of step.
    sway.phase = 0.37f * static_cast<float>(index);
    modeling::Draw(world, "Hull", rig.transform(), model.hull, modeling::Painted("Ship", 0.35f));

    auto& target = ship.AddComponent<game::Target>();
    target._rigidbody = body;
    target.pushPowerMin = tuning::ship::kPushPowerMin;
    target.pushPowerMax = tuning::ship::kPushPowerMax;
    // Only the direction of sailing counts here; its length is dropped and the push is sized by
    // tuning alone.
    target.pushVector =
        engine::Normalized(placement.sailing) * (tuning::ship::kSailInDistance / 100.0f);

    // The sails are braced to show their faces to the boy, turned a little toward the bow: a
    // square sail seen edge-on from the beach would be a stick.
    float brace =
        placement.sailing.x > 0.01f ? -20.0f : (placement.sailing.x < -0.01f ? 20.0f : 0.0f);
    // Subtracting the yaw cancels the ship's own turn, leaving the sails at 180 plus the brace in
    // the world. Sailing along +x gives 180 - 90 - 20 = 70 locally and 160 in the world: toward
    // -z, with a slight turn to the bow.
    float sailYaw = 180.0f - yaw + brace;
    engine::Ref<engine::GameObject> masts[3];
    for (int i = 0; i < 3; ++i) {
        const MastPlan& plan = kMasts[i];
        engine::GameObject& mast =
            modeling::Node(world, plan.name, &rig.transform(), {0, kDeck, plan.z});
        mast.layer = layers::kShip;
        // The sails' turn is put on this child and not on the mast node, which keeps the mast's
        // own axes and collider in line with the ship.
        engine::MeshRenderer& rigging =
            modeling::Draw(world, "Rigging", mast.transform(), model.masts[i],
                           modeling::Painted("Mast", 0.3f), {}, {0, sailYaw, 0});
        auto& mastBody = mast.AddComponent<engine::Rigidbody>();
        // While it stands, the mast has to follow the swaying rig, which a freely simulated body
        // would not do.
        mastBody.isKinematic = true;
        mastBody.useGravity = false;
        mastBody.mass = tuning::ship::kMastMass;
        auto& mastCollider = mast.AddComponent<engine::BoxCollider>();
        mastCollider.center = {0, plan.height * 0.5f, 0};
        mastCollider.size = {0.4f, plan.height, 0.4f};
        // Starts switched off, so a standing mast takes no hits of its own and does not push
        // against the hull's box.
        mastCollider.enabled = false;
        // Once broken off, the mast is seen to keel over and go under, whatever its body
        // does: one that lands on a deck would otherwise stand there on end, sails spread.
        auto& fall = mast.AddComponent<FallenMast>();
        fall.rigging = &rigging.gameObject();
        fall.keelSeconds = tuning::presentation::kMastKeelSeconds;
        fall.sinkSeconds = tuning::presentation::kMastSinkSeconds;
        masts[i] = mast;
    }
    // mast1 is the fore mast, mast2 the mizzen and mast3 the main; reordering kMasts would
    // silently reassign them.
    target.mast1 = masts[0];
    target.mast2 = masts[1];
    target.mast3 = masts[2];
    target.burnFire1 =
        effects::Fire(world, "Fire 1", rig.transform(), {0.3f, kDeck, 2.0f}, 1.0f, true, false);
    target.burnFire2 =
        effects::Fire(world, "Fire 2", rig.transform(), {-0.4f, kDeck, -0.6f}, 1.25f, true, false);
    // Sits at 2.6, the top of the stern castle's trim, while the other two burn at deck level.
    target.burnFire3 =
        effects::Fire(world, "Fire 3", rig.transform(), {0.0f, 2.6f, -2.9f}, 1.1f, true, false);

    // The cannons that fire are those on the side facing the boy (toward -z).
    Vector3 facing = engine::Inverse(engine::Euler(0, yaw, 0)) * Vector3(0, 0, -1);
    std::vector<Vector3> muzzles;
    // The vector above is world -z seen from the ship. At yaw 90 it is (1, 0, 0), so the three
    // muzzles go on the +x side; at yaw -90 they go on the other. A tie counts as broadside.
    if (std::fabs(facing.x) >= std::fabs(facing.z)) {
        float side = facing.x > 0 ? 1.0f : -1.0f;
        for (float z : {-1.6f, 0.0f, 1.6f})
            muzzles.push_back({side * (kBeamHalf + 0.75f), kCannonHeight, z});
    } else {
        // End-on, two muzzles are used instead: at the bow when the ship sails toward the boy, at
        // the stern when it sails away. Both ends lie outside the hull collider, so a ball does
        // not start inside it.
        float end = facing.z > 0 ? 5.0f : -4.6f;
        for (float x : {-0.7f, 0.7f})
            muzzles.push_back({x, kCannonHeight, end});
    }
    // Parented to the ship and not to the rig, so the firing points hold steady while the model
    // rocks.
    for (std::size_t i = 0; i < muzzles.size(); ++i) {
        target.ballSpawnPositions.push_back(
            modeling::Node(world, "Cannon " + std::to_string(i + 1), &ship.transform(), muzzles[i])
                .transform());
    }
    // Done once everything is attached. The target is returned on an inactive ship, which the
    // caller has to activate before it takes part.
    ship.SetActive(false);
    return target;
}

}  // namespace content
