#include "game/camera/GameCamera.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"

namespace game {

void GameCamera::Awake() {
    gameData = FindObjectOfType<GameData>();
    _transform = transform();
    _camera = GetComponent<engine::Camera>();
    _transform->SetPosition(bridgePosition + creationPullBack);
    _transform->SetRotation(engine::Euler(bridgeRotation));
}

// ---- Follow ----

void GameCamera::StartMoveAfterBoy() {
    StopMoveAfterBoy();
    moveAfterBoyCoroutine = StartRoutine(MoveAfterBoyCoroutine());
}

void GameCamera::StopMoveAfterBoy() {
    StopRoutine(stopMoveAfterBoyDelayed);
    StopRoutine(moveAfterBoyCoroutine);
}

// Eases toward the boy's x and toward his height and depth plus the framing offsets; the shake
// is added after the easing.
engine::Routine GameCamera::MoveAfterBoyCoroutine() {
    engine::Ref<Boy> followed = gameData->Boy();
    if (!followed) co_return;
    engine::Ref<engine::Transform> boy = followed->transform();
    boyStartPos = boy->position();
    zModifier_ = startPosition.z;
    yModifier_ = startPosition.y;
    // A boy taken away without a new follow leaves the camera where it is.
    while (boy) {
        const engine::Vector3 b = boy->position();
        const engine::Vector3 c = _transform->position();
        const float x = engine::LerpUnclamped(b.x, c.x, followKeep);
        const float z = engine::LerpUnclamped(b.z, c.z - zModifier_, followKeep) + zModifier_;
        const float y = engine::LerpUnclamped(b.y, c.y - yModifier_, followKeep) + yModifier_;
        _transform->SetPosition(engine::Vector3(x, y, z) + playerHitVector_);
        co_await engine::NextFrame();
    }
}

// ---- Framings ----

engine::Vector3 GameCamera::CharacterRootPosition() const {
    return gameData->Boy()->CharacterRoot().position();
}

// The angles blend as plain numbers: from 350 to 10 degrees turns through 180.
engine::Routine GameCamera::ChangeRotation(engine::Vector3 from, engine::Vector3 to) {
    if (gameData->DEBUG_freezeCameraRotation) co_return;
    float t = 0.0f;
    while (t < rotationChangeTimer) {
        t += time().deltaTime();
        _transform->SetRotation(engine::Euler(
            engine::Lerp(from, to, engine::InverseLerp(0.0f, rotationChangeTimer, t))));
        co_await engine::NextFrame();
    }
    _transform->SetRotation(engine::Euler(to));
}

// Moves the follow's offsets, not the camera: it shows only while the follow runs.
engine::Routine GameCamera::ChangePosition(engine::Vector3 from, engine::Vector3 to) {
    float t = 0.0f;
    while (t < positionChangeTimer) {
        t += time().deltaTime();
        // glm::mix is exact at both ends, so the offsets land exactly on the target.
        const engine::Vector3 point =
            glm::mix(from, to, engine::InverseLerp(0.0f, positionChangeTimer, t));
        zModifier_ = point.z - boyStartPos.z;
        yModifier_ = point.y - boyStartPos.y;
        co_await engine::NextFrame();
    }
}

void GameCamera::MainRotation() {
    const engine::Vector3 root = CharacterRootPosition();
    StartRoutine(ChangeRotation(bridgeRotation, startRotation));
    StartRoutine(ChangePosition(root + bridgePosition, root + startPosition));
}

void GameCamera::ResetPositionSmooth() {
    MainRotation();
}

void GameCamera::BridgeRotation() {
    const engine::Vector3 root = CharacterRootPosition();
    StartRoutine(ChangeRotation(startRotation, bridgeRotation));
    StartRoutine(ChangePosition(root + startPosition, root + bridgePosition));
}

void GameCamera::RessurrectRotation() {
    StopRoutine(stopMoveAfterBoyDelayed);
    StartRoutine(ChangeRotation(deathRotation, startRotation));
    StartRoutine(ChangePosition(_transform->position(), CharacterRootPosition() + startPosition));
}

// The camera keeps following the falling boy for a moment, then stays where it is.
void GameCamera::DeathRotation() {
    StartRoutine(ChangeRotation(startRotation, deathRotation));
    StopRoutine(stopMoveAfterBoyDelayed);
    stopMoveAfterBoyDelayed = StartRoutine(StopMoveAfterBoyDelayed());
}

engine::Routine GameCamera::StopMoveAfterBoyDelayed() {
    co_await engine::Seconds(deathFollowSeconds);
    StopMoveAfterBoy();
}

void GameCamera::ResetPositionHard() {
    _transform->SetPosition(startPosition);
    if (!gameData->DEBUG_freezeCameraRotation) {
        _transform->SetRotation(engine::Euler(startRotation));
    }
}

// ---- Shake ----

void GameCamera::PlayerHit() {
    StopRoutine(playerHitCoroutine);
    playerHitCoroutine =
        StartRoutine(PlayerHitCoroutine(playerHitAmount, playerHitStrength, playerHitTimer));
}

void GameCamera::MissHit() {
    StopRoutine(playerHitCoroutine);
    playerHitCoroutine =
        StartRoutine(PlayerHitCoroutine(missHitAmount, missHitStrength, missHitTimer));
}

// Random segments in the screen's plane, each starting where the last one stood (so a restarted
// shake does not jump), then one segment back to rest.
engine::Routine GameCamera::PlayerHitCoroutine(int amount, float strength, float timer) {
    auto drawTarget = [this, strength] {
        engine::Vector3 target = engine::Normalized(gameData->RandomVector()) * strength;
        target.z = 0.0f;
        return target;
    };
    engine::Vector3 target = drawTarget();
    engine::Vector3 start = playerHitVector_;
    float t = 0.0f;
    for (int segment = 0; segment <= amount;) {
        t += time().deltaTime();
        playerHitVector_ = engine::Lerp(start, target, engine::InverseLerp(0.0f, timer, t));
        if (t >= timer) {
            target = drawTarget();
            start = playerHitVector_;
            t = 0.0f;
            ++segment;
        }
        co_await engine::NextFrame();
    }
    start = playerHitVector_;
    t = 0.0f;
    while (t < timer) {
        t += time().deltaTime();
        playerHitVector_ =
            engine::Lerp(start, engine::Vector3(0.0f), engine::InverseLerp(0.0f, timer, t));
        co_await engine::NextFrame();
    }
    // Also at rest when the scene gave the shake no duration.
    playerHitVector_ = engine::Vector3(0.0f);
}

// ---- Last-hit set-piece ----

void GameCamera::LastHitCam(engine::Transform& ball, engine::Transform& lastShip) {
    StopMoveAfterBoy();
    StartRoutine(LastHitBallFollowCoroutine(ball, lastShip));
}

// Rides behind the ball once per physics step, blending in from the camera's pose, until the
// ship is close; then backs away along the line from the ship through the camera.
engine::Routine GameCamera::LastHitBallFollowCoroutine(engine::Ref<engine::Transform> ball,
                                                       engine::Ref<engine::Transform> lastShip) {
    float t = 0.0f;
    const engine::Vector3 fromPosition = _transform->position();
    const engine::Quaternion fromRotation = _transform->rotation();
    engine::Vector3 lastShipPosition = lastShip ? lastShip->position() : fromPosition;
    do {
        // Either gone before the ship was reached (a ball that sinks the ship from further off
        // than distanceToStop is gone at the hit): the ride ends where it stands.
        if (!ball || !lastShip) break;
        lookAtObj->LookAt(*lastShip);
        const engine::Vector3 behindBall = ball->position() + ballFollowPosition;
        if (t <= smoothLastHitCamTimer) {
            const float blend = engine::InverseLerp(0.0f, smoothLastHitCamTimer, t);
            _transform->SetRotation(engine::Lerp(fromRotation, lookAtObj->rotation(), blend));
            _transform->SetPosition(engine::Lerp(fromPosition, behindBall, blend));
        } else {
            _transform->LookAt(*lastShip);
            _transform->SetPosition(behindBall);
        }
        lastShipPosition = lastShip->position();
        t += time().deltaTime();
        co_await engine::NextFixedStep();
        t += time().deltaTime();
    } while (engine::Distance(_transform->position(), lastShipPosition) > distanceToStop);

    // Backing away from the ship along the ride's line left the camera over empty sea, or with
    // the boy off the screen's edge after a ball curved in from the side, and a ride cut short
    // left it over the sea by the ship: either way the camera comes back to the boy, with the
    // sunk fleet's water beyond him.
    if (!gameData->Boy()) co_return;
    const engine::Vector3 boy = gameData->Boy()->transform().position();
    const engine::Vector3 from = _transform->position();
    const engine::Quaternion fromAngle = _transform->rotation();
    const engine::Vector3 to = boy + levelPassedFraming;
    const engine::Quaternion toAngle =
        engine::LookRotation(glm::mix(boy, lastShipPosition, levelPassedLookAhead) - to);
    t = 0.0f;
    while (t < levelPassedStepBackTimer) {
        t += time().deltaTime();
        const float blend =
            engine::SmoothStep(0.0f, 1.0f, engine::InverseLerp(0.0f, levelPassedStepBackTimer, t));
        _transform->SetPosition(glm::mix(from, to, blend));
        _transform->SetRotation(engine::Lerp(fromAngle, toAngle, blend));
        co_await engine::NextFrame();
    }
}

// ---- Debug ----

void GameCamera::DEBUG_SetFov(float fov) {
    _camera->fieldOfView = fov;
}

void GameCamera::DEBUG_SetRotation_x(float x_rot) {
    engine::Vector3 angles = engine::EulerAngles(_transform->rotation());
    angles.x = x_rot;
    DEBUG_SetRotation(angles);
}

void GameCamera::DEBUG_SetRotation_y(float y_rot) {
    engine::Vector3 angles = engine::EulerAngles(_transform->rotation());
    angles.y = y_rot;
    DEBUG_SetRotation(angles);
}

void GameCamera::DEBUG_SetRotation_z(float z_rot) {
    engine::Vector3 angles = engine::EulerAngles(_transform->rotation());
    angles.z = z_rot;
    DEBUG_SetRotation(angles);
}

void GameCamera::DEBUG_SetRotation(const engine::Vector3& rot) {
    _transform->SetRotation(engine::Euler(rot));
}

}  // namespace game
