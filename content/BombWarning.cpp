/*
 * Predicts where a bomb will cross the boy's depth and keeps a pulsing ring there. Awake looks up
 * the components, then each LateUpdate asks LandingPoint for a spot and shows or hides the ring by
 * the answer.
 */
#include "content/BombWarning.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"

namespace content {

namespace {
// Slower than this toward the boy's line, the ball is not coming down on it.
constexpr float kMinApproachSpeed = 0.01f;
}  // namespace

std::optional<engine::Vector3> BombWarning::LandingPoint(const engine::Vector3& position,
                                                         const engine::Vector3& velocity,
                                                         float depth, float groundHeight) {
    const float ahead = depth - position.z;
    // The speed check also guards the division below. Opposite signs mean the ball is flying away,
    // while a ball exactly on the line passes with zero seconds left.
    if (std::abs(velocity.z) < kMinApproachSpeed || ahead * velocity.z < 0.0f) return {};
    const float seconds = ahead / velocity.z;
    // A straight-line estimate: from x 1, z 20 with velocity x 0.5, z -10 and depth 0, it takes 2
    // s and lands at x 2.
    return engine::Vector3(position.x + velocity.x * seconds, groundHeight, depth);
}

void BombWarning::Awake() {
    ball = GetComponent<game::Ball>();
    body = GetComponent<engine::Rigidbody>();
    gameData = FindObjectOfType<game::GameData>();
}

void BombWarning::LateUpdate() {
    engine::Ref<game::Boy> boy = gameData->Boy();
    std::optional<engine::Vector3> landing;
    if (boy && !ball->wasHitted && gameData->boyIsAlive) {
        landing =
            LandingPoint(transform().position(), body->velocity(), boy->transform().position().z,
                         boy->CharacterRoot().position().y + aboveGround);
    }
    // Runs before the early return, so the ring is hidden as soon as there is no landing point.
    ring->SetActive(landing.has_value());
    if (!landing) return;
    elapsed += time().deltaTime();
    // The phase climbs from 0 towards 1 and snaps back. At 0.54 s with a 0.45 s pulse it is 0.2, a
    // scale of 1.04; a pulse of zero or less holds the ring at its plain size.
    const float phase = pulseSeconds > 0.0f ? std::fmod(elapsed / pulseSeconds, 1.0f) : 0.0f;
    ring->transform().SetPosition(*landing);
    ring->transform().SetRotation(engine::Quaternion());
    ring->transform().SetLocalScale(engine::Vector3(1.0f + pulseSwell * phase));
}

}  // namespace content
