/*
 * Turns a CharacterLook into meshes and then into two kinds of prefab: a playable character with a
 * physics rig, and a still figure for display. MakeCharacterModel makes four meshes, body, head,
 * grip and barrel, which both templates fetch from the model they are given. Body and head are
 * modelled in boy space around the hips, grip and barrel in bat space along z, so each pair can
 * hang from one node without offsets. The playable rig keeps boy and bat as separate bodies held
 * together by two springs and a joint, and hands the pieces to Boy and Perfect. The Build value
 * picks ellipsoids and capsules or soft-edged blocks when the meshes are made; in the templates it
 * affects the name alone.
 */
#include "content/Characters.h"

#include <algorithm>
#include <vector>

#include "content/Effects.h"
#include "content/Island.h"
#include "content/Layers.h"
#include "content/Tuning.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/CharacterName.h"
#include "game/core/SceneContract.h"
#include "game/player/Boy.h"
#include "game/player/Perfect.h"
#include "game/player/PerfectPart.h"

namespace content {

namespace {

// Walks the whole subtree, because a node does not take its layer from its parent here. It reaches
// just the children that exist at the time of the call, so call it after the last one is attached.
void PutOnLayer(engine::Transform& node, int layer) {
    node.gameObject().layer = layer;
    for (engine::Transform* child : node.children())
        PutOnLayer(*child, layer);
}

using engine::Color;
using engine::ColorFromHex;
using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// Boy space: his transform at the hips, the island 0.75 below, facing +z.
constexpr float kFeet = -island::kStandHeight;
// Where his hands hold the bat's handle end.
constexpr Vector3 kHands{0.0f, 0.0f, 0.5f};
// Bat space runs along z from the handle end to the tip; the grip anchors sit at the handle end.
constexpr float kBatHalfLength = game::contract::kBatHalfLength;

// Shared by all characters: the ink colours pupils, eyepatch and strap, and the white also serves
// for the tricorn's badge.
const Color kInk = ColorFromHex(0x1E1A22);
const Color kEyeWhite = ColorFromHex(0xFFFFFF);

// A rounded lump of `size`: an ellipsoid, or a block with soft edges.
engine::Mesh Blob(Build build, const Vector3& size) {
    // The sphere has a diameter of 1, so scaling it by size makes size the full extent on each
    // axis, as it is for the block. Both builds therefore fill the same box, and one set of
    // measurements serves both.
    if (build == Build::Normal) {
        return meshes::Sphere(0.5f, 12, 8).Transformed(modeling::Trs({}, {}, size));
    }
    // The edge radius follows the thinnest side and stays below half of it, so opposite edges
    // cannot meet. A shoe of 0.24 by 0.15 by 0.36 gets 0.15 * 0.24 = 0.036.
    float smallest = std::min({size.x, size.y, size.z});
    return meshes::RoundedBox(size, smallest * 0.24f, 2);
}

// A limb between two points.
engine::Mesh Limb(Build build, float radius, const Vector3& from, const Vector3& to,
                  const Color& color) {
    // The two ends must differ, since their difference gives the limb its direction.
    Vector3 along = to - from;
    float length = engine::Magnitude(along);
    // Both shapes are built upright and centred. A capsule's height includes its round caps, so it
    // may not be less than twice the radius. The neck is 0.12 long with a radius of 0.1, so it
    // becomes 0.2 tall and reaches 0.04 past each end; the block keeps the exact length.
    engine::Mesh shape =
        build == Build::Normal
            ? meshes::Capsule(radius, std::max(length, 2.0f * radius), 8, 3)
            : meshes::RoundedBox(Vector3(radius * 2.0f, length, radius * 2.0f), radius * 0.5f, 2);
    // Turns the upright shape to point along the limb. Part takes Euler angles, hence the
    // conversion, and the midpoint as position puts the ends where they were asked for.
    Vector3 euler = engine::EulerAngles(engine::FromToRotation(Vector3(0, 1, 0), along));
    return Part(shape, color, (from + to) * 0.5f, euler);
}

// A pair of lumps, one either side of the body.
void Mirror(std::vector<engine::Mesh>& parts, Build build, const Vector3& size,
            const Vector3& position, const Color& color) {
    // Give the position for the +x side; its x is negated for the other. The shapes are
    // symmetrical, so nothing else needs flipping.
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(
            Part(Blob(build, size), color, {side * position.x, position.y, position.z}));
    }
}

// Lumps overlap on purpose: legs end inside the hips and arms start inside the shoulders, so the
// joins stay hidden without any stitching. When moving a part, keep enough overlap to cover its
// seam.
modeling::MeshPtr BodyMesh(const CharacterLook& look, Build build) {
    std::vector<engine::Mesh> parts;
    // Half the shoe's height is 0.075 and its centre is 0.07 above the ground, so the soles dip
    // 0.005 into it and leave no gap.
    Mirror(parts, build, {0.24f, 0.15f, 0.36f}, {0.15f, kFeet + 0.07f, 0.05f}, look.shoes);
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Limb(build, 0.11f, {side * 0.15f, kFeet + 0.12f, 0},
                             {side * 0.15f, -0.2f, 0}, look.trousers));
    }
    parts.push_back(Part(Blob(build, {0.56f, 0.3f, 0.4f}), look.trousers, {0, -0.17f, 0}));
    parts.push_back(Part(Blob(build, {0.64f, 0.66f, 0.44f}), look.shirt, {0, 0.13f, 0}));
    // Alpha works as the switch: a fully transparent stripe colour means a plain shirt and adds no
    // geometry.
    if (look.shirtStripe.a > 0.0f) {
        for (float y : {0.02f, 0.24f}) {
            // Slightly wider and deeper than the shirt, 0.665 against 0.64 across, so the stripe
            // shows outside the cloth rather than vanishing in it.
            parts.push_back(Part(Blob(build, {0.665f, 0.08f, 0.46f}), look.shirtStripe, {0, y, 0}));
        }
    }
    // The belt covers the line where shirt and trousers meet, in a darker shade of the trousers.
    parts.push_back(
        Part(Blob(build, {0.6f, 0.07f, 0.43f}), Shade(look.trousers, -0.45f), {0, -0.07f, 0}));
    Mirror(parts, build, {0.22f, 0.21f, 0.22f}, {0.32f, 0.3f, 0.0f}, look.shirt);
    if (look.headgear == Headgear::Bicorne) {
        // The admiral's epaulettes.
        Mirror(parts, build, {0.28f, 0.08f, 0.26f}, {0.33f, 0.42f, 0.0f}, look.hatTrim);
    }
    // The arms are baked in a fixed pose, with the hands at x = -0.08 and 0.08 around kHands. They
    // seem to hold the bat because the joint in CharacterTemplate is anchored at that same point,
    // so move both through kHands.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 hand = kHands + Vector3(side * 0.08f, 0, -0.03f);
        parts.push_back(Limb(build, 0.075f, {side * 0.33f, 0.28f, 0.02f}, hand, look.skin));
        parts.push_back(Part(Blob(build, {0.17f, 0.17f, 0.17f}), look.skin, hand));
    }
    return modeling::Bake(parts);
}

void Headwear(std::vector<engine::Mesh>& parts, const CharacterLook& look, Build build) {
    auto add = [&](const Vector3& size, const Vector3& position, const Color& color) {
        parts.push_back(Part(Blob(build, size), color, position));
    };
    // A headgear value without a case adds nothing, leaving the hair bare.
    switch (look.headgear) {
        case Headgear::Cap:
            add({0.9f, 0.4f, 0.86f}, {0, 1.1f, -0.01f}, look.hat);
            // The peak, pushed towards +z, the way he faces.
            add({0.62f, 0.06f, 0.46f}, {0, 1.0f, 0.42f}, look.hat);
            add({0.1f, 0.06f, 0.1f}, {0, 1.31f, 0}, look.hatTrim);
            break;
        case Headgear::Bandana:
            add({0.9f, 0.18f, 0.87f}, {0, 1.03f, 0}, look.hat);
            add({0.2f, 0.15f, 0.14f}, {0.18f, 1.0f, -0.44f}, look.hat);
            // A tail of hair hanging out behind, in the hair colour rather than the cloth's.
            add({0.26f, 0.46f, 0.26f}, {0, 0.76f, -0.5f}, look.hair);
            break;
        case Headgear::Beanie:
            add({0.92f, 0.52f, 0.88f}, {0, 1.12f, -0.02f}, look.hat);
            add({0.95f, 0.17f, 0.91f}, {0, 0.98f, -0.02f}, look.hatTrim);
            add({0.2f, 0.2f, 0.2f}, {0, 1.42f, 0}, look.hatTrim);
            break;
        case Headgear::FlowerCrown:
            // Seven flowers 51 degrees apart on an oval that follows the head, a little wider than
            // deep. Colours alternate by index, and as seven is odd, the first and last, which are
            // neighbours, share the hat colour.
            for (int i = 0; i < 7; ++i) {
                float angle = static_cast<float>(i) / 7.0f * 2.0f * engine::kPi + 0.4f;
                add({0.17f, 0.17f, 0.17f}, {std::sin(angle) * 0.42f, 1.03f, std::cos(angle) * 0.4f},
                    i % 2 == 0 ? look.hat : look.hatTrim);
            }
            break;
        case Headgear::Goggles:
            add({0.9f, 0.1f, 0.88f}, {0, 1.02f, 0}, look.hat);
            // Lenses pushed up onto the forehead, above the eyes at y = 0.85.
            Mirror(parts, build, {0.22f, 0.18f, 0.12f}, {0.15f, 1.05f, 0.41f}, look.hatTrim);
            // Two buns of hair, set high and slightly back so the strap passes below them.
            Mirror(parts, build, {0.28f, 0.28f, 0.28f}, {0.3f, 1.2f, -0.12f}, look.hair);
            break;
        case Headgear::Tricorn:
            // The wide brim comes first, then the crown, then a band a little larger than the
            // crown so that it shows around it.
            add({1.12f, 0.12f, 1.02f}, {0, 1.08f, 0}, look.hat);
            add({0.72f, 0.36f, 0.66f}, {0, 1.26f, 0}, look.hat);
            add({0.74f, 0.07f, 0.68f}, {0, 1.14f, 0}, look.hatTrim);
            add({0.17f, 0.15f, 0.06f}, {0, 1.25f, 0.34f}, kEyeWhite);
            break;
        case Headgear::SailorHat:
            add({0.96f, 0.08f, 0.92f}, {0, 1.04f, 0}, look.hat);
            add({0.78f, 0.24f, 0.74f}, {0, 1.14f, 0}, look.hat);
            add({0.8f, 0.07f, 0.76f}, {0, 1.1f, 0}, look.hatTrim);
            break;
        case Headgear::Bicorne:
            // Wide across the shoulders and shallow from front to back, the opposite proportions
            // to the brimmed hats.
            add({1.25f, 0.46f, 0.36f}, {0, 1.22f, 0}, look.hat);
            add({1.28f, 0.08f, 0.39f}, {0, 1.04f, 0}, look.hatTrim);
            add({0.14f, 0.14f, 0.06f}, {0, 1.26f, 0.19f}, look.hatTrim);
            break;
    }
}

// Uses the same origin as the body, at the hips, so head and body fit together when drawn under
// one node. The neck runs up into the head, whose underside is at y = 0.4.
modeling::MeshPtr HeadMesh(const CharacterLook& look, Build build) {
    std::vector<engine::Mesh> parts;
    parts.push_back(Limb(build, 0.1f, {0, 0.38f, 0}, {0, 0.5f, 0}, look.skin));
    // A big head: the face reads from behind and above, and at phone size.
    parts.push_back(Part(Blob(build, {0.84f, 0.8f, 0.8f}), look.skin, {0, 0.8f, 0.02f}));
    // The ears: half of each is sunk into the side of the head, which is 0.42 from the middle at
    // its widest.
    Mirror(parts, build, {0.11f, 0.17f, 0.09f}, {0.42f, 0.8f, 0.0f}, look.skin);
    parts.push_back(
        Part(Blob(build, {0.11f, 0.1f, 0.1f}), Shade(look.skin, -0.12f), {0, 0.74f, 0.42f}));
    parts.push_back(
        Part(Blob(build, {0.18f, 0.045f, 0.05f}), ColorFromHex(0x9E2A2A), {0, 0.63f, 0.39f}));
    // The patch goes on the +x side, taking the eye's own shape in ink and dropping the pupil. The
    // other eye is drawn as usual.
    for (float side : {-1.0f, 1.0f}) {
        bool patched = look.eyepatch && side > 0;
        parts.push_back(Part(Blob(build, {0.17f, 0.2f, 0.08f}), patched ? kInk : kEyeWhite,
                             {side * 0.15f, 0.85f, 0.38f}));
        // Pupils sit 0.04 in front of the white so they are not buried, and 0.01 nearer the nose.
        if (!patched) {
            parts.push_back(
                Part(Blob(build, {0.09f, 0.11f, 0.05f}), kInk, {side * 0.14f, 0.84f, 0.42f}));
        }
    }
    // The strap is a thin band around the whole head, tilted 14 degrees about the facing axis so
    // that it runs at a slant over the brow.
    if (look.eyepatch) {
        parts.push_back(
            Part(Blob(build, {0.86f, 0.04f, 0.82f}), kInk, {0, 0.93f, 0.02f}, {0, 0, -14}));
    }
    // Hair on top and down the back, under whatever hat.
    parts.push_back(Part(Blob(build, {0.88f, 0.42f, 0.84f}), look.hair, {0, 1.03f, -0.04f}));
    // The back piece hangs lower and sits behind the head's centre, which keeps the face free.
    parts.push_back(Part(Blob(build, {0.84f, 0.56f, 0.32f}), look.hair, {0, 0.86f, -0.28f}));
    // The beard takes the hair colour and covers the chin, pushed forward so the mouth still shows
    // above it.
    if (look.beard) {
        parts.push_back(Part(Blob(build, {0.72f, 0.42f, 0.42f}), look.hair, {0, 0.56f, 0.2f}));
    }
    Headwear(parts, look, build);
    return modeling::Bake(parts);
}

// Runs from the handle end to z = -0.55, where the barrel takes over. The pommel closes the end,
// and the wider collar at -0.55 hides the seam between the two meshes. Grip and barrel are
// separate so that the barrel's renderer can be handed to Perfect by itself.
modeling::MeshPtr GripMesh(const CharacterLook& look, Build build) {
    std::vector<engine::Mesh> parts;
    parts.push_back(
        Limb(build, 0.07f, {0, 0, -kBatHalfLength + 0.05f}, {0, 0, -0.55f}, look.batGrip));
    parts.push_back(Part(Blob(build, {0.22f, 0.22f, 0.1f}), Shade(look.batGrip, -0.3f),
                         {0, 0, -kBatHalfLength + 0.03f}));
    parts.push_back(Part(Blob(build, {0.25f, 0.25f, 0.14f}), look.batGrip, {0, 0, -0.55f}));
    return modeling::Bake(parts);
}

// The barrel is 2.1 long around z = 0.5, so it spans -0.55 to 1.55 and starts where the grip
// stops.
modeling::MeshPtr BarrelMesh(const CharacterLook& look, Build build) {
    std::vector<engine::Mesh> parts;
    if (build == Build::Normal) {
        // A classic bat: thin at the grip, fat at the tip.
        parts.push_back(
            Part(meshes::Cone(0.28f, 2.1f, 12, 0.1f), look.batWood, {0, 0, 0.5f}, {-90, 0, 0}));
        // A sphere squashed to 0.4 along the bat rounds off the open fat end; its radius matches
        // the cone's 0.28 so the edges line up.
        parts.push_back(Part(meshes::Sphere(0.28f, 12, 6), look.batWood,
                             {0, 0, kBatHalfLength - 0.05f}, {}, Vector3(1, 1, 0.4f)));
    } else {
        // Slightly longer than the cone, from -0.575 to 1.575, as the block needs no separate end
        // cap.
        parts.push_back(Part(meshes::RoundedBox(Vector3(0.46f, 0.46f, 2.15f), 0.1f, 2),
                             look.batWood, {0, 0, 0.5f}));
    }
    // A painted band marks where the sweet spot starts to count.
    parts.push_back(Part(Blob(build, {0.5f, 0.5f, 0.1f}), look.batGrip,
                         {0, 0, tuning::skill::kSweetSpotCentre.z - 0.25f}));
    return modeling::Bake(parts);
}

// Direction picks the long axis: 1 is y, used for the standing boy, and 2 is z, used along the
// bat. The height includes the round ends.
engine::CapsuleCollider& Capsule(engine::GameObject& object, float radius, float height,
                                 int direction, const Vector3& center) {
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.direction = direction;
    capsule.center = center;
    return capsule;
}

// Each box sits on a child of its own, because tag and layer belong to an object. Having no
// Rigidbody of their own, the boxes act as parts of the bat's body, and their centres are in bat
// space since the child has no offset.
engine::BoxCollider& BatBox(engine::World& world, const char* name, engine::Transform& bat,
                            const Vector3& center, const Vector3& size) {
    engine::GameObject& object = modeling::Node(world, name, &bat);
    object.tag = game::contract::kTagBat;
    object.layer = layers::kBat;
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = center;
    box.size = size;
    return box;
}

// The joint lives on the bat, with its anchor in bat space, and pulls towards the boy's body.
// Properties not set here keep their defaults.
engine::SpringJoint& BatSpring(engine::GameObject& bat, engine::Rigidbody& boy,
                               const Vector3& anchor, float spring, float damper, float tolerance) {
    auto& joint = bat.AddComponent<engine::SpringJoint>();
    joint.connectedBody = boy;
    joint.anchor = anchor;
    joint.spring = spring;
    joint.damper = damper;
    joint.tolerance = tolerance;
    return joint;
}

// The streak visuals on the sweet spot, switched on stage by stage.
void StreakVisuals(engine::World& world, game::Perfect& perfect, engine::Transform& spot) {
    using effects::Fire;
    using effects::Glow;
    using effects::Sparkles;
    // Each stage is a list because some have one effect and others two. All of them hang from the
    // node passed in as spot, so they travel with the bat.
    perfect.stage1 = {
        Glow(world, "Stage 1 Glow", spot, {}, ColorFromHex(0xFFE066, 0.55f), 2.0f, false)};
    perfect.stage2 = {
        Glow(world, "Stage 2 Glow", spot, {}, ColorFromHex(0xFFA020, 0.6f), 2.6f, false),
        Sparkles(world, "Stage 2 Sparks", spot, {}, ColorFromHex(0xFFE680), 0.5f, 0.6f, false)};
    perfect.stage3 = {Fire(world, "Stage 3 Fire", spot, {0, 0, 0.3f}, 0.6f, false, false)};
    perfect.stage4 = {
        Sparkles(world, "Stage 4 Sparks", spot, {}, ColorFromHex(0xA0F0FF), 0.6f, 0.7f, false),
        Glow(world, "Stage 4 Glow", spot, {}, ColorFromHex(0x8FE8FF, 0.5f), 3.4f, false)};
    // The plain and the glowing look of the bat, kept beside the barrel renderer that
    // CharacterTemplate puts in perfectParts.
    perfect.normal = modeling::Painted("Bat", 0.3f);
    perfect.perfect = modeling::Glowing("Bat Perfect", ColorFromHex(0xFFD866), 0.55f);
    perfect.perfectParticle = effects::PerfectBurst();
    perfect.notPerfectParticle = effects::StreakLost();
}

}  // namespace

// Built on the first call and then kept for the life of the program, so references to its entries
// stay valid.
const std::vector<CharacterLook>& Roster() {
    // Entries are filled in by position, so their order must match the fields of CharacterLook.
    // Ten colours in a row and two flags at the end mean that a swapped pair still compiles and
    // merely shows up as a wrong colour or feature.
    static const std::vector<CharacterLook> roster = {
        {"Kip", ColorFromHex(0xF2C29B), ColorFromHex(0x5A3A22), ColorFromHex(0xFFD23F),
         engine::colors::Clear, ColorFromHex(0x2D6CDF), ColorFromHex(0xE63946),
         ColorFromHex(0xE63946), ColorFromHex(0xFFFFFF), ColorFromHex(0xD9A066),
         ColorFromHex(0x3A3A3A), Headgear::Cap, false, false},
        {"Marina", ColorFromHex(0xE8B08A), ColorFromHex(0x2A1A12), ColorFromHex(0x2EC4B6),
         engine::colors::Clear, ColorFromHex(0xFFFFFF), ColorFromHex(0x2D6CDF),
         ColorFromHex(0x2D6CDF), ColorFromHex(0xFFFFFF), ColorFromHex(0xC98A4B),
         ColorFromHex(0x2EC4B6), Headgear::Bandana, false, false},
        {"Barnacle Bo", ColorFromHex(0xF0C8A8), ColorFromHex(0xF4F4F4), ColorFromHex(0xFFFFFF),
         ColorFromHex(0x2D4B8E), ColorFromHex(0x2D4B8E), ColorFromHex(0x3A2A1E),
         ColorFromHex(0x1E3A6E), ColorFromHex(0xD0D8E8), ColorFromHex(0xA0723E),
         ColorFromHex(0x6B4A2E), Headgear::Beanie, true, false},
        {"Coco", ColorFromHex(0x8D5A3B), ColorFromHex(0x1A1A1A), ColorFromHex(0x7BD04E),
         engine::colors::Clear, ColorFromHex(0xF4A13A), ColorFromHex(0x6B4A2E),
         ColorFromHex(0xFF5C8A), ColorFromHex(0xFFD23F), ColorFromHex(0x8A5A3A),
         ColorFromHex(0x7BD04E), Headgear::FlowerCrown, false, false},
        {"Pearl", ColorFromHex(0xFFD7C2), ColorFromHex(0xFF7FB0), ColorFromHex(0x9B5DE5),
         engine::colors::Clear, ColorFromHex(0x5A3AA0), ColorFromHex(0xFFFFFF),
         ColorFromHex(0x3A3A48), ColorFromHex(0x7FD8FF), ColorFromHex(0xF2E6D8),
         ColorFromHex(0x9B5DE5), Headgear::Goggles, false, false},
        {"Captain Rex", ColorFromHex(0xE9B48E), ColorFromHex(0x2A1A12), ColorFromHex(0xC62828),
         engine::colors::Clear, ColorFromHex(0x2A2A30), ColorFromHex(0x1A1A1A),
         ColorFromHex(0x1A1A1A), ColorFromHex(0xFFD23F), ColorFromHex(0x5A3A22),
         ColorFromHex(0xC62828), Headgear::Tricorn, true, true},
        {"Salty Sam", ColorFromHex(0xF2C29B), ColorFromHex(0xC98A4B), ColorFromHex(0xF4F6FA),
         ColorFromHex(0x1E3A8A), ColorFromHex(0x1E3A8A), ColorFromHex(0x1A1A1A),
         ColorFromHex(0xFFFFFF), ColorFromHex(0x1E3A8A), ColorFromHex(0xE0B070),
         ColorFromHex(0x1E3A8A), Headgear::SailorHat, false, false},
        {"Admiral Pip", ColorFromHex(0xF2C29B), ColorFromHex(0xD8D8D8), ColorFromHex(0x1E2A5A),
         engine::colors::Clear, ColorFromHex(0xF4F4F4), ColorFromHex(0x1A1A1A),
         ColorFromHex(0x1E2A5A), ColorFromHex(0xFFD23F), ColorFromHex(0xC89B3C),
         ColorFromHex(0xFFD23F), Headgear::Bicorne, false, false},
    };
    return roster;
}

// The look is captured by value, since the lambda may run after the caller's object has gone. The
// four results fill CharacterModel by position: body, head, grip, barrel. The build chosen here
// decides the shapes, whatever is later passed to the templates.
modeling::Lazy<CharacterModel> MakeCharacterModel(const CharacterLook& look, Build build) {
    return modeling::Lazy<CharacterModel>([look, build] {
        return CharacterModel{BodyMesh(look, build), HeadMesh(look, build), GripMesh(look, build),
                              BarrelMesh(look, build)};
    });
}

// Look and build supply no more than the prefab's name here, for example "Character Kip Rounded";
// the shapes come from the model. Pass the model made from the same pair, or name and appearance
// will disagree. The builder keeps its own copies of name, model and ball.
engine::Prefab CharacterTemplate(const CharacterLook& look, Build build,
                                 const modeling::Lazy<CharacterModel>& model,
                                 const engine::Prefab& ball) {
    std::string name = "Character " + look.name + (build == Build::Rounded ? " Rounded" : "");
    return engine::Prefab(name, [name, model, ball](engine::World& world) -> engine::GameObject& {
        const CharacterModel& meshes = model.get();
        // Boy and bat hang side by side under the root. Were the bat a child of the boy, his
        // movement would carry it along directly instead of through the springs and the joint.
        engine::GameObject& root = modeling::Node(world, name, nullptr);

        // The boy: moved and turned by the game through his transform, so his body is frozen
        // against every force; the bat's springs pull on him without budging him.
        engine::GameObject& boyObject = modeling::Node(world, "Boy", &root.transform());
        boyObject.tag = game::contract::kTagBoy;
        boyObject.layer = layers::kBoy;
        auto& boyBody = boyObject.AddComponent<engine::Rigidbody>();
        boyBody.mass = tuning::boy::kMass;
        boyBody.useGravity = false;
        boyBody.constraints = engine::RigidbodyConstraints::FreezeAll;
        // Reaches from y = -0.68 to 0.92 around the hips, so its lower end stays 0.07 above the
        // ground he stands on.
        Capsule(boyObject, 0.42f, 1.6f, 1, {0, 0.12f, 0});
        engine::Material skin = modeling::Painted("Character", 0.35f);
        auto& body = modeling::Draw(world, "Body", boyObject.transform(), meshes.body, skin);
        auto& head = modeling::Draw(world, "Head", boyObject.transform(), meshes.head, skin);
        // Wakes once the whole character is built, so it may be set up last.
        auto& boy = boyObject.AddComponent<game::Boy>();

        // The bat, on its own body: it slides and turns only in the sweep plane.
        engine::GameObject& batRoot = modeling::Node(world, "Bat Root", &root.transform());
        // The starting position is read from Boy itself, so that component has to be added before
        // the bat is created.
        engine::GameObject& bat =
            modeling::Node(world, "Bat", &batRoot.transform(), boy.bitStartSizePosition);
        bat.layer = layers::kBat;
        auto& batBody = bat.AddComponent<engine::Rigidbody>();
        batBody.mass = tuning::bat::kMass;
        batBody.useGravity = false;
        batBody.drag = tuning::bat::kDrag;
        batBody.angularDrag = tuning::bat::kAngularDrag;
        batBody.maxAngularVelocity = tuning::bat::kMaxAngularVelocity;
        // Leaves three freedoms: sliding along x and z, and turning about y. Without these locks
        // the off-centre springs could tip the bat out of the plane or lift it.
        batBody.constraints = engine::RigidbodyConstraints::FreezePositionY |
                              engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ;
        modeling::Draw(world, "Grip", bat.transform(), meshes.grip, skin);
        auto& barrel = modeling::Draw(world, "Barrel", bat.transform(), meshes.barrel, skin);
        // The two solid boxes cover z = -1.6 to -0.5 and -0.7 to 1.6. The overlap of 0.2 means
        // there is no gap at the join for a ball to slip into. The barrel box is also the wider of
        // the two.
        auto& handle =
            BatBox(world, "Handle", bat.transform(), {0, 0, -1.05f}, {0.36f, 0.45f, 1.1f});
        auto& barrelBox =
            BatBox(world, "Barrel Collider", bat.transform(), {0, 0, 0.45f}, {0.75f, 0.8f, 2.3f});
        // One capsule along the full length of the bat, disabled from the start and handed to the
        // boy as bitDeathCollider. It carries the bat's layer but not the bat's tag.
        engine::GameObject& deathObject = modeling::Node(world, "Death Collider", &bat.transform());
        deathObject.layer = layers::kBat;
        auto& death = Capsule(deathObject, 0.3f, kBatHalfLength * 2.0f, 2, {});
        death.enabled = false;

        // The sweet spot, near the tip (its size is a matter of skill, tuned with the rest). It
        // stands a touch proud of the barrel, so the mark comes before the wood.
        engine::GameObject& spot = modeling::Node(world, "Sweet Spot", &bat.transform());
        spot.layer = layers::kBat;
        auto& spotTrigger = spot.AddComponent<engine::BoxCollider>();
        spotTrigger.isTrigger = true;
        spotTrigger.center = tuning::skill::kSweetSpotCentre;
        spotTrigger.size = tuning::skill::kSweetSpotSize;
        spot.AddComponent<game::PerfectPart>();
        auto& perfect = spot.AddComponent<game::Perfect>();
        // Just the barrel, so the grip keeps its ordinary material.
        perfect.perfectParts = {barrel};
        // The streak effects sit at z = 1.1, towards the tip, whatever centre the tuning gives the
        // trigger.
        engine::GameObject& streak =
            modeling::Node(world, "Streak", &spot.transform(), {0, 0, 1.1f});
        StreakVisuals(world, perfect, streak.transform());

        // The tip spring keeps the bat pointing ahead of him, the barrel spring damps its swing,
        // and the grip holds its handle end in his hands.
        BatSpring(bat, boyBody, {0, 0, kBatHalfLength - 0.05f}, tuning::bat::kTipSpring,
                  tuning::bat::kTipDamper, tuning::bat::kTipTolerance);
        // Anchored at z = 0.3, much nearer the middle than the tip spring, so it has less leverage
        // on the bat's direction.
        BatSpring(bat, boyBody, {0, 0, 0.3f}, tuning::bat::kBarrelSpring,
                  tuning::bat::kBarrelDamper, tuning::bat::kBarrelTolerance);
        // The joint is on the boy, with its anchor in boy space, and connects to the bat. The
        // twist axis is y, so the twist limits bound how far the bat can sweep, equally to both
        // sides. The swing limits concern tilting, which the bat's frozen rotations already
        // prevent.
        auto& grip = boyObject.AddComponent<engine::CharacterJoint>();
        grip.connectedBody = batBody;
        grip.anchor = kHands;
        grip.axis = {0, 1, 0};
        grip.swingAxis = {1, 0, 0};
        grip.lowTwistLimit = -tuning::bat::kTwistLimit;
        grip.highTwistLimit = tuning::bat::kTwistLimit;
        grip.swing1Limit = tuning::bat::kSwingLimit;
        grip.swing2Limit = tuning::bat::kSwingLimit;

        // Boy receives his references here, after every piece exists. When adding a part he needs,
        // assign it before the root is returned.
        boy.bitRigidbody = batBody;
        boy.bitColliders = {handle, barrelBox};
        boy.bitDeathCollider = death;
        boy.perfect = perfect;
        boy.allBoyParts = {body, head};
        boy.myBall = ball;
        boy.stackJoint = grip;
        boy.bitTransform = bat.transform();
        // An empty marker at the very end of the bat. As a child of the bat it follows each sweep,
        // so its world position is the tip's.
        boy.bitTip =
            modeling::Node(world, "Bat Tip", &bat.transform(), {0, 0, kBatHalfLength}).transform();
        return root;
    });
}

// Uses the same four meshes as the playable character but adds no bodies, colliders or Boy, so the
// figure just stands. Build again touches nothing but the name.
engine::Prefab DisplayModelTemplate(const CharacterLook& look, Build build,
                                    const modeling::Lazy<CharacterModel>& model) {
    std::string name = "Skin " + look.name + (build == Build::Rounded ? " Rounded" : "");
    std::string displayName = look.name;
    return engine::Prefab(
        name, [name, displayName, model](engine::World& world) -> engine::GameObject& {
            const CharacterModel& meshes = model.get();
            engine::GameObject& root = modeling::Node(world, name, nullptr);
            // The plain name, without the prefix or the suffix of the prefab: "Skin Kip Rounded"
            // still shows as "Kip".
            root.AddComponent<game::CharacterName>().name = displayName;
            engine::Material skin = modeling::Painted("Character", 0.35f);
            // Standing on the ground at the root, the bat over his shoulder.
            engine::GameObject& figure =
                modeling::Node(world, "Figure", &root.transform(), {0, island::kStandHeight, 0});
            modeling::Draw(world, "Body", figure.transform(), meshes.body, skin);
            modeling::Draw(world, "Head", figure.transform(), meshes.head, skin);
            // Grip and barrel share this one node, so a single offset and tilt pose the entire
            // bat.
            engine::GameObject& bat = modeling::Node(world, "Bat", &figure.transform(),
                                                     {0.35f, 0.9f, -0.3f}, {-55, 0, -20});
            modeling::Draw(world, "Grip", bat.transform(), meshes.grip, skin);
            modeling::Draw(world, "Barrel", bat.transform(), meshes.barrel, skin);
            // Comes after the last Draw, so that the nodes holding the meshes are moved to the
            // showroom layer too.
            PutOnLayer(root.transform(), layers::kShowroom);
            return root;
        });
}

}  // namespace content
