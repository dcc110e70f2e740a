#include "game/balls/Ball.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/BattedFlight.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace game {

namespace {

const engine::Vector3 kRight{1, 0, 0};
const engine::Vector3 kForward{0, 0, 1};
const engine::Vector3 kBack{0, 0, -1};

void StopParticles(const engine::Ref<engine::GameObject>& marker) {
    if (!marker) return;
    if (auto particles = marker->GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Stop();
    }
}

}  // namespace

void Ball::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
    _collider = GetComponent<engine::Collider>();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void Ball::Start() {
    CheckForStartPush();
    Rotate();
    if (notHittedToken) {
        currentToken =
            Instantiate(notHittedToken, BodyPosition(), engine::Quaternion(), _transform.Get());
    }
}

void Ball::StartPush() {
    pushOnStart = true;
}

void Ball::StartPushFromTarget(float ballSpawnHeight) {
    pushOnStartToPlayerPos = true;
    targetSpawnHeight = ballSpawnHeight;
}

void Ball::SequentialShot(const engine::Vector3& shootPos) {
    pushVectorInSequence = shootPos;
    isInSequence_ = true;
}

engine::Vector3 Ball::BodyPosition() const {
    return body->transform().position();
}

void Ball::CheckForStartPush() {
    if (pushOnStart) PushForward();
    if (pushOnStartToPlayerPos) {
        if (smokeParticle) Instantiate(smokeParticle, _transform->position(), engine::Quaternion());
        PushToPlayer();
    }
}

void Ball::Rotate() {
    engine::Vector3 r = gameData->RandomVector();
    float s = gameData->RandomBallStartPushForce();
    _rigidbody->AddTorque(r * rotationVector * s);
}

void Ball::PushForward() {
    _rigidbody->SetVelocity(_rigidbody->velocity() + kBack * gameData->RandomBallStartPushForce());
}

void Ball::PushToPlayer() {
    engine::Vector3 boyPosition = gameData->Boy()->transform().position();
    engine::Vector3 position = _transform->position();
    engine::Vector3 offset{0.0f};
    engine::Vector3 direction;
    if (isInSequence_) {
        // The spawner drew the sequence's offset once; its balls never aim to miss.
        direction = pushVectorInSequence;
    } else {
        // The offset points to the side of the boy on which the ball starts.
        int sign = boyPosition.x <= position.x ? 1 : -1;
        offset = CheckForMissHit(sign);
        direction = engine::Normalized(boyPosition - position + offset +
                                       kForward * gameData->BallSpawnPushVerticalOffset());
    }
    // Not normalised again: a steep shot starts slower.
    engine::Vector3 flat{direction.x, 0.0f, direction.z};
    float push = gameData->RandomBallStartPushForce() * gameData->SpeedFactorInUse();
    _rigidbody->SetVelocity(_rigidbody->velocity() + flat * push);
    directionCorrection_ = StartRoutine(SlightCorrectMoveVectorToPlayer(offset));
    verticalCorrection_ = StartRoutine(CorrectVertical());
}

engine::Vector3 Ball::CheckForMissHit(int sign) {
    if (!gameData->isOnBoardingLevel && random().Value() <= gameData->ballSpawnMissWidthChance) {
        return kRight * (gameData->ballSpawnMissWidth * static_cast<float>(sign));
    }
    return kRight * (gameData->BallSpawnRandomWidth() * static_cast<float>(sign));
}

engine::Routine Ball::SlightCorrectMoveVectorToPlayer(engine::Vector3 horizontalOffset) {
    engine::Vector3 boyPosition = gameData->Boy()->transform().position();
    float startSpeed = engine::Magnitude(_rigidbody->velocity());
    float startDistance = engine::Distance(boyPosition, _transform->position());
    // Fixed at launch: the ball bends toward where the boy stood, not where he goes.
    engine::Vector3 aim = boyPosition + horizontalOffset - _transform->position();
    for (;;) {
        if (!gameData->boyIsAlive) {
            // The steering ends; a shrink-away already under way still takes the ball.
            StopRoutine(verticalCorrection_);
            co_return;
        }
        engine::Vector3 heading = engine::Normalized(engine::Lerp(
            _rigidbody->velocity(), aim, gameData->ballMoveDirectionCorrectionPercent));
        float distance =
            engine::Distance(gameData->Boy()->transform().position(), _transform->position());
        float speed =
            engine::Lerp(gameData->BallRandomNearBoySpeed(), startSpeed, distance / startDistance);
        _rigidbody->SetVelocity(engine::ClampMagnitude(heading * 1000.0f, speed));
        co_await engine::NextFrame();
    }
}

engine::Routine Ball::CorrectVertical() {
    float startDistance =
        engine::Distance(gameData->Boy()->transform().position(), _transform->position());
    float startHeight = _transform->position().y;
    for (;;) {
        engine::Vector3 boyPosition = gameData->Boy()->transform().position();
        engine::Vector3 position = _transform->position();
        float distance = engine::Distance(boyPosition, position);
        position.y =
            engine::Lerp(boyPosition.y + aimAboveBoy, startHeight, distance / startDistance);
        // Never above the boy, where the bat could not reach it.
        position.y = std::min(position.y, boyPosition.y);
        _transform->SetPosition(position);
        co_await engine::NextFrame();
    }
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    hitPos = _transform->position();
    if (wasHitted || !gameData->boyIsAlive) return;
    if (collision.CompareTag(contract::kTagBat)) {
        // Any contact with the bat is a hit, whichever way the ball was going.
        BounceStrongTargetMode();
    } else if (collision.CompareTag(contract::kTagBoy)) {
        BounceWeak();
        engine::Ref<game::Boy> boy = collision.gameObject().GetComponentInParent<game::Boy>();
        if (gameData->isOnBoardingLevel) {
            gameCore->BoyHitOnBoarding();
        } else if (boy && boy->isClone()) {
            boy->StaggerColor();
        } else if (isBomb) {
            if (targetHitParticle) {
                Instantiate(targetHitParticle, BodyPosition(), engine::Quaternion());
            }
            // Written first, so the game over that follows already sees it.
            gameData->SetReasonPlayerDied(GameData::ReasonBomb());
            gameCore->BombBoyHit();
        } else {
            HitVfx();
            // Before the hit, like the bomb's: a game over it causes records this reason.
            gameData->SetReasonPlayerDied(isInSequence_ ? GameData::ReasonSequenceShot()
                                                        : GameData::ReasonNatural());
            gameCore->BoyHit();
        }
    } else if (collision.CompareTag(contract::kTagBorderLeft) ||
               collision.CompareTag(contract::kTagBorderRight)) {
        StopAllRoutines();
        _rigidbody->useGravity = true;
        Destroy(fallAwayPause);
    }
}

void Ball::BounceStrongTargetMode() {
    gameObject().layer = contract::kBattedBallLayer;
    // Ends the steering toward the boy before the homing starts.
    StopAllRoutines();
    _rigidbody->constraints = engine::RigidbodyConstraints::None;
    wasHitted = true;
    BounceStrongTargetModeAfterDelay();
}

void Ball::BounceStrongTargetModeAfterDelay() {
    // Out of the spawner's list before scoring: a hit that passes the zone clears the balls
    // still in the list, and this one must fly on at full size (the order is in GameCore.cpp).
    gameData->BallSpawner()->RemoveBall(*this);
    Level& level = *gameData->CurrentLevel();
    float speedFactor = 1.0f;
    // Bombs in flight already promise their ships' hits: the hit that leaves one more to win
    // besides them is the one that makes the zone certain.
    if (level.CurrentZoneOpenNeed() == 1) {
        isLastBall = true;
        speedFactor = lastBallSpeedFactor;
    }
    ScoreBatHit();
    HitVfx();
    wasHitted = true;
    _rigidbody->SetVelocity(BattedVelocity(_rigidbody->velocity(), battedFlight, speedFactor));
    if (gameData->isOnBoardingLevel) {
        DropLoose();
    } else {
        FlyToNearestShip(level);
    }
    if (isLastBall && level.isFinalZone()) ShowFinalHit();
}

// Counted and scored by the round controller, which may close the zone while doing so.
void Ball::ScoreBatHit() {
    const engine::Vector3 position = _transform->position();
    if (wasHittedByPerfect) {
        gameCore->PerfectHit(position);
        PerfectHit();
    } else {
        gameCore->ResetPerfect();
        gameCore->BallHit(position);
    }
}

// The onboarding level has no ship to fly to: the ball drops loose until the shredder takes it.
void Ball::DropLoose() {
    _rigidbody->SetVelocity(_rigidbody->velocity() * looseBallSpeedFactor);
    _rigidbody->useGravity = true;
    _collider->enabled = false;
    colliderActivation_ = StartRoutine(ActivateColliderDelayed());
}

void Ball::FlyToNearestShip(Level& level) {
    _collider->enabled = false;
    CalculateAndPushToNearestTarget();
    // A bomb that takes the last open ship makes the zone certain. One that finds every ship
    // booked already completes nothing: another ball has the last hit.
    if (isBomb && myTarget_ && level.CurrentPlayZone()->Targets().empty()) isLastBall = true;
    // Certain before the count is full (bombs in flight still owe it hits): the zone ends now
    // all the same, as it does when the count is reached.
    if (isLastBall && level.CurrentZoneNeedBalls() > 0) gameCore->ZonePassed();
}

// The level's last ball: its marker, and the camera rides along, slowed for the first look
// (the homing restores its speed).
void Ball::ShowFinalHit() {
    if (lastHitToken) {
        // The previous marker stays attached.
        currentToken =
            Instantiate(lastHitToken, BodyPosition(), engine::Quaternion(), _transform.Get());
    }
    _rigidbody->SetVelocity(_rigidbody->velocity() * finalHitSlowdown);
    if (myTarget_) gameCore->FinalHitCam(*_transform, myTarget_->transform());
}

void Ball::CalculateAndPushToNearestTarget() {
    PlayZone& zone = *gameData->CurrentLevel()->CurrentPlayZone();
    const std::vector<engine::Ref<Target>>& targets = zone.Targets();
    if (targets.size() > 1) {
        // The search starts from a random ship (the first draw is discarded), so among ships
        // equally near it wins if it is one of them, else the first in the list.
        zone.RandomTarget();
        engine::Ref<Target> best = zone.RandomTarget();
        // Where the ball will be along x in a second.
        float aheadX = (_transform->position() + _rigidbody->velocity()).x;
        auto gap = [aheadX](const engine::Ref<Target>& ship) {
            return std::abs(ship->transform().position().x - aheadX);
        };
        for (const engine::Ref<Target>& ship : targets) {
            if (gap(ship) < gap(best)) best = ship;
        }
        myTarget_ = best;
    } else if (targets.size() == 1) {
        myTarget_ = targets.front();
    } else {
        // Every ship is booked already; the hit has been counted, the ball just goes.
        Destroy(0.0f);
    }
    if (!myTarget_) return;
    // Booking may take the ship out of the open list.
    if (isBomb) {
        myTarget_->SetAsAGoalForBomb();
    } else {
        myTarget_->SetAsAGoal();
    }
    StartRoutine(MagnetToTarget(myTarget_->RandomSpawnPoint()));
}

engine::Routine Ball::MagnetToTarget(engine::Ref<engine::Transform> goal) {
    if (!goal) co_return;
    _transform->SetPosition(hitPos);
    float startDepth = goal->position().z - _transform->position().z;
    engine::Vector3 battedDirection = engine::Normalized(_rigidbody->velocity());
    float speed = engine::Magnitude(_rigidbody->velocity());
    for (;;) {
        if (!goal) {
            // Its ship has sunk under it: nothing to land on, so the ball goes, still taking
            // the zone's last-hit moment with it if it carried it.
            if (isLastBall) gameCore->LastBallHitted();
            Destroy(0.0f);
            co_return;
        }
        engine::Vector3 position = _transform->position();
        float depth = goal->position().z - position.z;
        if (depth <= arrivalDepth) {
            ProcessHit();
            co_return;
        }
        // Along the batted line at first, ever more toward the cannon as the gap closes.
        engine::Vector3 heading = engine::Lerp(engine::Normalized(goal->position() - position),
                                               battedDirection, depth / startDepth);
        _rigidbody->SetVelocity(engine::ClampMagnitude(heading * 1000.0f, speed));
        co_await engine::NextFrame();
    }
}

void Ball::ProcessHit() {
    StopAllRoutines();
    if (myTarget_) {
        if (isBomb) {
            myTarget_->BombHit();
        } else if (perfectHit_) {
            myTarget_->PerfectHit();
        } else {
            myTarget_->ProcessHit();
        }
    }
    if (isLastBall) gameCore->LastBallHitted();
    if (targetHitParticle) Instantiate(targetHitParticle, BodyPosition(), engine::Quaternion());
    gameData->AudioManager()->PlayTargetHit();
    Destroy(gameObject());
}

void Ball::BounceWeak() {
    StopParticles(currentToken);
    if (gameData->isOnBoardingLevel) {
        // The ball stays in play: onboarding costs nothing.
        gameObject().layer = contract::kBattedBallLayer;
    } else {
        _collider->enabled = false;
        Destroy(boyBouncePause);
    }
    wasHitted = true;
    _rigidbody->useGravity = true;
    _rigidbody->constraints = engine::RigidbodyConstraints::None;
    // It keeps its sideways speed and pops back toward the ships, slightly downward.
    engine::Vector3 velocity = _rigidbody->velocity();
    _rigidbody->SetVelocity(engine::Vector3(velocity.x, 0.0f, 0.0f) +
                            engine::Vector3(0.0f, -0.2f, 1.0f) *
                                gameData->RandomBallBounceWeakForce());
    StopRoutine(directionCorrection_);
    StopRoutine(verticalCorrection_);
}

void Ball::HitVfx() {
    StopParticles(currentToken);
    if (hittedToken) {
        currentToken =
            Instantiate(hittedToken, BodyPosition(), engine::Quaternion(), _transform.Get());
    }
    StopRoutine(directionCorrection_);
    StopRoutine(verticalCorrection_);
    if (hitVfx) Instantiate(hitVfx, _transform->position(), engine::Quaternion());
}

void Ball::PerfectHit() {
    perfectHit_ = true;
    if (perfectFire) perfectFire->SetActive(true);
}

void Ball::BackHitBounce() {
    wasHitted = true;
    Destroy(fallAwayPause);
    _rigidbody->constraints = engine::RigidbodyConstraints::None;
    _rigidbody->useGravity = true;
    _rigidbody->SetVelocity(engine::ClampMagnitude(_rigidbody->velocity() * 1000.0f, backHitSpeed));
}

void Ball::Destroy(float pause) {
    _collider->enabled = false;
    if (!shrinkAwayRoutine_.running()) shrinkAwayRoutine_ = StartRoutine(ShrinkAway(pause));
}

engine::Routine Ball::ShrinkAway(float pause) {
    _collider->enabled = false;
    co_await engine::Seconds(pause);
    float t = 0.0f;
    engine::Vector3 startScale = _transform->localScale();
    float startTrailWidth = _trail ? _trail->widthMultiplier : 0.0f;
    engine::Ref<engine::GameObject> marker = currentToken;
    engine::Vector3 startMarkerScale =
        marker ? marker->transform().localScale() : engine::Vector3(0.0f);
    do {
        t += time().deltaTime();
        float f = t / destroyTimer;
        _transform->SetLocalScale(engine::Lerp(startScale, engine::Vector3(0.0f), f));
        if (_trail) _trail->widthMultiplier = engine::Lerp(startTrailWidth, 0.0f, f);
        if (marker) {
            marker->transform().SetLocalScale(
                engine::Lerp(startMarkerScale, engine::Vector3(0.0f), f));
        }
        co_await engine::NextFrame();
    } while (t < destroyTimer);
    Destroy(gameObject());
}

engine::Routine Ball::ActivateColliderDelayed() {
    co_await engine::Seconds(colliderReactivationDelay);
    ActivateCollider();
}

void Ball::ActivateCollider() {
    _rigidbody->mass = 1.0f;
    _collider->enabled = true;
}

}  // namespace game
