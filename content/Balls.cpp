/*
 * Builds the prefabs for the balls and the bomb. Each template returns a Prefab whose builder,
 * given a world, passes a mesh, material, radius and glow colour to BallBase, which assembles the
 * parts both kinds share. The builder then sets what differs and returns the root object. BallBase
 * leaves notHittedToken unset, so each builder has to fill it in. The bomb also gains a
 * BombWarning and a ring node for it to move.
 */
#include "content/Balls.h"

#include <vector>

#include "content/BombWarning.h"
#include "content/Effects.h"
#include "content/Layers.h"
#include "content/Modeling.h"
#include "content/Tuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Meshes.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/core/SceneContract.h"

namespace content {

namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Vector3;
using modeling::Part;
using modeling::Shade;
namespace meshes = engine::meshes;

// A big ball for a phone screen: it must read at forty metres.
constexpr float kRadius = 0.45f;
// The cap, band and fuse positions in BombMesh, the sparks, the collider and the trail width are
// all worked out from this radius, so they follow when it changes. The fuse's own thickness and
// length are fixed numbers and do not.
constexpr float kBombRadius = 0.5f;

modeling::MeshPtr BallMesh(const BallLook& look) {
    std::vector<engine::Mesh> parts = {Part(meshes::Sphere(kRadius, 14, 9), look.body)};
    // A pattern only adds parts over the body sphere, so Plain bakes the sphere alone.
    switch (look.pattern) {
        case BallPattern::Plain:
            break;
        case BallPattern::Seams:
            for (float tilt : {-30.0f, 30.0f}) {
                parts.push_back(Part(meshes::Torus(kRadius * 0.86f, 0.05f, 18, 4), look.accent, {},
                                     {90, tilt, 0}));
            }
            break;
        case BallPattern::Band:
            parts.push_back(
                Part(meshes::Torus(kRadius * 0.96f, 0.07f, 18, 4), look.accent, {}, {0, 0, 0}));
            break;
        case BallPattern::Spots:
            for (const Vector3& at : {Vector3(0, 1, 0), Vector3(0.8f, -0.3f, 0.5f),
                                      Vector3(-0.7f, -0.4f, 0.6f), Vector3(0.1f, -0.2f, -1),
                                      Vector3(-0.6f, 0.5f, -0.6f), Vector3(0.7f, 0.5f, -0.3f)}) {
                // The listed points are only directions: dividing by the length puts each spot's
                // centre 0.92 of the radius out, whatever the point's own length. Here (0, 1, 0)
                // becomes (0, 0.414, 0), and with a spot radius of 0.108 it reaches 0.522, about
                // 0.07 proud of the 0.45 ball.
                Vector3 point = at * (kRadius * 0.92f / glm::length(at));
                parts.push_back(Part(meshes::Sphere(kRadius * 0.24f, 7, 5), look.accent, point));
            }
            break;
    }
    return modeling::Bake(parts);
}

// Red, unlike any ball of any theme, with a black cap and band and a short fuse.
modeling::MeshPtr BombMesh() {
    const Color red = ColorFromHex(0xD7263D);
    const Color black = ColorFromHex(0x1E1E26);
    return modeling::Bake({
        Part(meshes::Sphere(kBombRadius, 14, 9), red),
        Part(meshes::Cylinder(kBombRadius * 0.38f, 0.22f, 10), black, {0, kBombRadius * 0.95f, 0}),
        Part(meshes::Cylinder(0.05f, 0.35f, 6), ColorFromHex(0xC9A26B),
             {0.06f, kBombRadius * 1.25f, 0}, {0, 0, -20}),
        Part(meshes::Torus(kBombRadius * 0.97f, 0.06f, 18, 4), black),
    });
}

// The warning on the ground: a glowing ring with a fainter one inside, a bomb's width across.
modeling::MeshPtr WarningRingMesh() {
    // BombTemplate uses the same value for the bomb's glow, so change both together to keep the
    // ring and the streak matching.
    const Color warning = ColorFromHex(0xFF3A2A);
    return modeling::Bake({
        Part(meshes::Torus(0.95f, 0.07f, 28, 4), warning, {}, {}, Vector3(1.0f, 0.3f, 1.0f)),
        Part(meshes::Torus(0.55f, 0.04f, 22, 4), Shade(warning, 0.3f), {}, {},
             Vector3(1.0f, 0.3f, 1.0f)),
    });
}

// The parts every ball and bomb shares: the body, the collider, the flight settings, the
// trail and the effects it leaves.
game::Ball& BallBase(engine::World& world, const std::string& name, const modeling::MeshPtr& mesh,
                     const engine::Material& look, float radius, const Color& glow) {
    engine::GameObject& root = modeling::Node(world, name, nullptr);
    root.tag = game::contract::kTagBall;
    root.layer = layers::kBall;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = tuning::ball::kMass;
    // It flies without gravity, its height held by the game, spinning about the vertical only:
    // a clean spin on the way in. The bat frees it to tumble; a ball knocked off the rocks
    // drops into the sea under gravity.
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationZ;
    body.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    body.angularDrag = tuning::ball::kAngularDrag;
    auto& collider = root.AddComponent<engine::SphereCollider>();
    // The caller passes the radius its mesh was built with, which keeps contacts in line with what
    // is drawn.
    collider.radius = radius;
    collider.bounciness = tuning::ball::kBounciness;
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.time = tuning::ball::kTrailTime;
    // The streak starts a little narrower than the ball's diameter, 0.765 for a 0.45 ball and 0.85
    // for the bomb, and tapers to nothing.
    trail.startWidth = radius * 1.7f;
    trail.endWidth = 0.0f;
    // Both ends share one colour and differ only in alpha, so the trail fades out without shifting
    // hue.
    trail.startColor = Color(glow.r, glow.g, glow.b, 0.75f);
    trail.endColor = Color(glow.r, glow.g, glow.b, 0.0f);
    trail.minVertexDistance = 0.2f;

    // The model and the fire hang on this child, while the rigidbody, collider and trail sit on
    // the root. Ball receives both: the child as body and the root's rigidbody as _rigidbody.
    engine::GameObject& bodyObject = modeling::Node(world, "Body", &root.transform());
    modeling::Draw(world, "Model", bodyObject.transform(), mesh, look);

    // Ball's links to its sibling components and child are filled in by hand below, so a part
    // added above that Ball needs must be assigned here as well.
    auto& ball = root.AddComponent<game::Ball>();
    ball.destroyTimer = tuning::ball::kDestroyTimer;
    ball.rotationVector = Vector3(tuning::ball::kSpin);
    ball.smokeParticle = effects::CannonSmoke();
    ball.hitVfx = effects::HitSparks();
    ball.targetHitParticle = effects::ShipHit();
    // Unlike the effects above, this one is given the world and a parent, so it is placed under
    // the ball's own body node.
    ball.perfectFire =
        effects::Fire(world, "Perfect Fire", bodyObject.transform(), {}, 0.7f, false, false);
    ball._trail = trail;
    ball.body = bodyObject;
    ball.hittedToken = effects::BattedMarker();
    ball.lastHitToken = effects::LastHitMarker();
    ball._rigidbody = body;
    return ball;
}

}  // namespace

engine::Prefab BallTemplate(const BallLook& look) {
    // The look is captured by value here and in the builder below, because both can run after the
    // caller's reference is gone.
    auto mesh = modeling::Lazy<modeling::MeshPtr>([look] { return BallMesh(look); });
    return engine::Prefab(look.name, [look, mesh](engine::World& world) -> engine::GameObject& {
        engine::Material material = modeling::Painted("Ball", 0.45f);
        // Set before BallBase is called, since that is where the material is handed to the model.
        material.emission = look.shine;
        game::Ball& ball = BallBase(world, look.name, mesh.get(), material, kRadius, look.glow);
        ball.notHittedToken =
            effects::IncomingMarker(Color(look.glow.r, look.glow.g, look.glow.b, 0.45f), 2.2f);
        return ball.gameObject();
    });
}

engine::Prefab BombTemplate() {
    auto mesh = modeling::Lazy<modeling::MeshPtr>(BombMesh);
    auto ringMesh = modeling::Lazy<modeling::MeshPtr>(WarningRingMesh);
    return engine::Prefab("Bomb", [mesh, ringMesh](engine::World& world) -> engine::GameObject& {
        const Color warning = ColorFromHex(0xFF3A2A);
        game::Ball& bomb = BallBase(world, "Bomb", mesh.get(), modeling::Painted("Bomb", 0.5f),
                                    kBombRadius, warning);
        bomb.isBomb = true;
        // Replaces the ship hit effect that BallBase assigned, so it has to come after that call.
        bomb.targetHitParticle = effects::Explosion();
        bomb.notHittedToken = effects::IncomingMarker(Color(1.0f, 0.25f, 0.15f, 0.6f), 3.0f);
        // The fuse burns all the way in.
        effects::Sparkles(world, "Fuse", bomb.body->transform(), {0.12f, kBombRadius * 1.45f, 0},
                          ColorFromHex(0xFFD060), 0.45f, 0.05f, true);
        auto& landing = bomb.gameObject().AddComponent<BombWarning>();
        // BombWarning uses the ring in every LateUpdate without checking it, so it must be
        // assigned before the first one. The ring is a child of the bomb, but BombWarning sets its
        // position and rotation in world terms each frame, so it does not ride along with the
        // flight.
        landing.ring = &modeling::Node(world, "Landing Ring", &bomb.transform());
        landing.pulseSeconds = tuning::presentation::kBombRingPulseSeconds;
        landing.pulseSwell = tuning::presentation::kBombRingPulseSwell;
        // The mesh is drawn under the ring node, so switching or scaling that node affects the
        // whole marker.
        modeling::Draw(world, "Model", landing.ring->transform(), ringMesh.get(),
                       modeling::Glowing("Landing Ring", engine::colors::White, 0.9f));
        return bomb.gameObject();
    });
}

}  // namespace content
