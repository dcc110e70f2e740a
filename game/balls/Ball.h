#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class GameCore;
class GameData;
class Target;

// Every ball and bomb. Launched from a cannon toward the boy, spun and steered onto him; at the
// first contact batted back to the nearest open ship (which it damages on arrival), bounced off
// the boy, or dropped at a border. Whatever ends it, it shrinks away.
class Ball : public engine::Behaviour {
public:
    using engine::Behaviour::Destroy;

    float destroyTimer = 0.5f;
    engine::Vector3 rotationVector{1, 1, 1};
    engine::Prefab smokeParticle;
    engine::Prefab targetHitParticle;
    engine::Ref<engine::GameObject> perfectFire;
    engine::Prefab hitVfx;
    engine::Ref<engine::TrailRenderer> _trail;
    engine::Ref<engine::GameObject> body;
    engine::Prefab notHittedToken;
    engine::Prefab hittedToken;
    engine::Prefab lastHitToken;
    bool isLastBall = false;
    // Inside the bat's sweet spot right now.
    bool wasHittedByPerfect = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // Met the bat or the boy; later contacts are ignored.
    bool wasHitted = false;
    bool isBomb = false;

    void Awake() override;
    // The first frame: launch and spin.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Told by the spawner before the first frame.
    void StartPush();
    void StartPushFromTarget(float ballSpawnHeight);
    void SequentialShot(const engine::Vector3& shootPos);

    void BounceStrongTargetMode();
    void BounceStrongTargetModeAfterDelay();
    void PerfectHit();
    void HitVfx();
    void BackHitBounce();
    // Collider off, then shrink away after `pause` seconds.
    void Destroy(float pause);

    engine::Ref<Target> myTarget() const { return myTarget_; }
    bool isInSequence() const { return isInSequence_; }
    bool perfectHit() const { return perfectHit_; }

private:
    void CheckForStartPush();
    void Rotate();
    void PushForward();
    void PushToPlayer();
    engine::Vector3 CheckForMissHit(int sign);
    engine::Routine SlightCorrectMoveVectorToPlayer(engine::Vector3 horizontalOffset);
    engine::Routine CorrectVertical();
    void BounceWeak();
    void CalculateAndPushToNearestTarget();
    engine::Routine MagnetToTarget(engine::Ref<engine::Transform> goal);
    void ProcessHit();
    engine::Routine ActivateColliderDelayed();
    void ActivateCollider();
    engine::Routine ShrinkAway(float pause);
    // Where markers and effects go: the visible ball.
    engine::Vector3 BodyPosition() const;

    float targetSpawnHeight = -15.0f;
    bool pushOnStart = false;
    bool pushOnStartToPlayerPos = false;
    bool perfectHit_ = false;
    engine::Ref<engine::GameObject> currentToken;
    engine::Ref<Target> myTarget_;
    engine::Vector3 pushVectorInSequence{0.0f};
    bool isInSequence_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Collider> _collider;
    engine::RoutineHandle shrinkAwayRoutine_;
    engine::RoutineHandle verticalCorrection_;
    engine::RoutineHandle directionCorrection_;
    engine::RoutineHandle colliderActivation_;
    engine::Vector3 hitPos{0.0f};
};

}  // namespace game
