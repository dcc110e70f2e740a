#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class GameData;

// The camera behind the boy: follows him in play, eases between the play, bridge and death
// framings, shakes when he is hit, and rides the level's last ball toward its ship.
class GameCamera : public engine::Behaviour {
public:
    // The follow keeps this share of its distance from the target point every frame: a
    // per-frame factor, so the catch-up per second depends on the frame rate.
    float followKeep = 0.925f;
    // m: at creation, before the first round, the camera shows the bridge framing pulled back
    // and down by this (read in Awake).
    engine::Vector3 creationPullBack{0, -0.17f, -3};
    // s the camera keeps following the boy after he dies.
    float deathFollowSeconds = 1.5f;
    // After the last hit's ride the camera moves over levelPassedStepBackTimer (s) to
    // levelPassedFraming (m from the boy), turning to look at the point levelPassedLookAhead
    // (a fraction) of the way from him to the last ship: the level-passed screen stands over
    // the boy, his island and the sea where the fleet went down.
    float levelPassedStepBackTimer = 1.0f;
    engine::Vector3 levelPassedFraming{0.0f, 14.0f, -22.0f};
    float levelPassedLookAhead = 0.5f;
    // s the last-hit ride blends into following the ball, and the m from the last ship at
    // which it stops.
    float smoothLastHitCamTimer = 0.5f;
    float distanceToStop = 5.0f;
    // s of a change of framing: its rotation and its position.
    float rotationChangeTimer = 0.5f;
    float positionChangeTimer = 0.5f;
    // Player hit shaking: s per segment, segments, and m of each segment's reach.
    float playerHitTimer = 0.05f;
    int playerHitAmount = 5;
    float playerHitStrength = 0.12f;
    // Miss hit shaking, in the same units.
    float missHitTimer = 0.05f;
    int missHitAmount = 3;
    float missHitStrength = 0.15f;
    // Framings: absolute poses at creation and hard reset, offsets from the character root in play.
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 bridgePosition{0.0f};
    engine::Vector3 ballFollowPosition{0.0f};
    engine::Ref<engine::Transform> lookAtObj;
    engine::Vector3 startRotation{0.0f};
    engine::Vector3 bridgeRotation{0.0f};
    engine::Vector3 deathRotation{0.0f};

    void Awake() override;

    void StartMoveAfterBoy();
    void StopMoveAfterBoy();
    void MainRotation();
    void ResetPositionSmooth();
    void BridgeRotation();
    void DeathRotation();
    void RessurrectRotation();
    void ResetPositionHard();
    void PlayerHit();
    void MissHit();
    void LastHitCam(engine::Transform& ball, engine::Transform& lastShip);

    void DEBUG_SetFov(float fov);
    void DEBUG_SetRotation_x(float x_rot);
    void DEBUG_SetRotation_y(float y_rot);
    void DEBUG_SetRotation_z(float z_rot);
    void DEBUG_SetRotation(const engine::Vector3& rot);

    float zModifier() const { return zModifier_; }
    float yModifier() const { return yModifier_; }
    engine::Vector3 playerHitVector() const { return playerHitVector_; }

private:
    engine::Routine MoveAfterBoyCoroutine();
    engine::Routine StopMoveAfterBoyDelayed();
    engine::Routine ChangeRotation(engine::Vector3 from, engine::Vector3 to);
    engine::Routine ChangePosition(engine::Vector3 from, engine::Vector3 to);
    engine::Routine PlayerHitCoroutine(int amount, float strength, float timer);
    engine::Routine LastHitBallFollowCoroutine(engine::Ref<engine::Transform> ball,
                                               engine::Ref<engine::Transform> lastShip);
    engine::Vector3 CharacterRootPosition() const;

    float zModifier_ = 0.0f;
    float yModifier_ = 0.0f;
    engine::Vector3 boyStartPos{0.0f};
    engine::Ref<GameData> gameData;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Camera> _camera;
    engine::RoutineHandle moveAfterBoyCoroutine;
    engine::RoutineHandle stopMoveAfterBoyDelayed;
    engine::RoutineHandle playerHitCoroutine;
    engine::Vector3 playerHitVector_{0.0f};
};

}  // namespace game
