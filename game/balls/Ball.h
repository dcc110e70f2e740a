#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "game/balls/BattedFlight.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class GameCore;
class GameData;
class Level;
class Target;

// Every ball and bomb. Launched from a cannon toward the boy, spun and steered onto him; at the
// first contact batted back to the nearest open ship (which it damages on arrival), bounced off
// the boy, or dropped at a border. Whatever ends it, it shrinks away.
class Ball final : public engine::Behaviour {
public:
    using engine::Behaviour::Destroy;

    // Seconds the shrink-away takes.
    float destroyTimer = 0.5f;
    // Per-axis factor of the launch's spin, times a random vector and the push (N m s).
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

    // The feel of a hit; the defaults are the game's, a template may tune them.
    BattedFlight battedFlight;
    // The ball that makes its zone certain leaves the bat this much faster.
    float lastBallSpeedFactor = 1.6f;
    // A loose onboarding ball is thrown on this much faster still, falling free.
    float looseBallSpeedFactor = 1.6f;
    // The level's last ball slows by this for the camera's first look.
    float finalHitSlowdown = 0.9f;
    // m along z: a homing ball has arrived once it is this close to its cannon.
    float arrivalDepth = 0.3f;
    // m/s of a ball struck from behind as it falls away.
    float backHitSpeed = 30.0f;
    // m: the steering aims this far above the boy but never lets the ball rise above him.
    float aimAboveBoy = 2.0f;
    // s before a loose onboarding ball can touch things again.
    float colliderReactivationDelay = 0.5f;
    // s before a ball knocked out of play (by a border, from behind) starts to shrink.
    float fallAwayPause = 2.0f;
    // s before a ball that bounced off the boy starts to shrink.
    float boyBouncePause = 4.0f;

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
    // The named steps of a bat hit, in the order BounceStrongTargetModeAfterDelay takes them.
    void ScoreBatHit();
    void DropLoose();
    void FlyToNearestShip(Level& level);
    void ShowFinalHit();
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
