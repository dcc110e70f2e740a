#include "game/world/Bridge.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/world/BridgeCoinSpawner.h"
#include "game/world/Level.h"

namespace game {

namespace {
// The second half swings by this much from its start angles (270 about x lands it flat).
const engine::Vector3 kSecondHalfSwing(90.0f, 0.0f, 0.0f);
}  // namespace

// Every enabling lines the bridge up with the boy again, wherever he has slid to.
void Bridge::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _transform = transform();
    if (gameData->ThinBridge()) _transform->SetLocalScale(thinBridgeScale);
    engine::Vector3 lineUp = _transform->position();
    lineUp.x = gameData->Boy()->transform().position().x;
    startPos = lineUp;
    _transform->SetPosition(startPos + startPosModifier);
    raiseRoutine_ = StartRoutine(Raise());
}

engine::Routine Bridge::Raise() {
    // Both halves of this bridge lay their coins in the same kind of pattern.
    gameData->SetCoinSpawnNewPattern(random().Value() > 0.5f);

    const engine::Vector3 farPosition = _transform->position();
    float t = 0.0f;
    do {
        _transform->SetPosition(
            engine::Lerp(farPosition, startPos, engine::InverseLerp(0.0f, moveUpTimer, t)));
        co_await engine::NextFrame();
        t += time().deltaTime();
    } while (t < moveUpTimer);
    _transform->SetPosition(startPos);

    co_await StartRoutine(SwingDown(bridgePartOne, engine::Vector3(0.0f), bridgePartOneTuneTimer));
    // The boy may start over as soon as the first half is down.
    gameData->CurrentLevel()->BridgeSpawned();
    bridgePartOne->GetComponent<BridgeCoinSpawner>()->SpawnCoins();
    co_await engine::Seconds(bridgePartTuneTunePause);

    co_await StartRoutine(SwingDown(bridgePartTwo,
                                    bridgePartTwo->localEulerAngles() + kSecondHalfSwing,
                                    bridgePartTwoTuneTimer));
    bridgePartTwo->GetComponent<BridgeCoinSpawner>()->SpawnCoins();
    co_await engine::Seconds(0);
}

// The half swings from its start pose toward `endAngles` and lands at its parent's origin in x
// and z, at its own height, with no rotation.
engine::Routine Bridge::SwingDown(engine::Ref<engine::Transform> half, engine::Vector3 endAngles,
                                  float duration) {
    const engine::Vector3 startPosition = half->localPosition();
    const engine::Vector3 endPosition(0.0f, startPosition.y, 0.0f);
    const engine::Vector3 startAngles = half->localEulerAngles();
    float t = 0.0f;
    do {
        t += time().deltaTime();
        const float f = engine::InverseLerp(0.0f, duration, t);
        half->SetLocalPosition(engine::Lerp(startPosition, endPosition, f));
        half->SetLocalRotation(engine::Euler(engine::Lerp(startAngles, endAngles, f)));
        co_await engine::NextFrame();
    } while (t < duration);
    half->SetLocalPosition(endPosition);
    half->SetLocalRotation(engine::Quaternion());
    gameData->AudioManager()->PlayBridgeFall();
}

void Bridge::RemoveBridge() {
    StopRoutine(removalRoutine_);
    removalRoutine_ = StartRoutine(Removal());
}

engine::Routine Bridge::Removal() {
    const engine::Vector3 finalPosition = _transform->position() + removePosModifier;
    float t = 0.0f;
    do {
        _transform->SetPosition(
            engine::Lerp(startPos, finalPosition, engine::InverseLerp(0.0f, removingTimer, t)));
        co_await engine::NextFrame();
        t += time().deltaTime();
    } while (t < removingTimer);
    // The level switches the bridge off, so it is left where the last frame put it.
    gameData->CurrentLevel()->BridgeRemoved();
}

}  // namespace game
