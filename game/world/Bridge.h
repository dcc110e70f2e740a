#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GameCore;
class GameData;

// A bridge between two zones: it lines up with the boy, rises into place, lowers its two halves
// one after the other (the first landing sends the boy over) and slides away once he is across.
class Bridge : public engine::Behaviour {
public:
    // Seconds of each move: the rise, the first half's lowering, the pause before the second
    // half, its lowering, and the slide away.
    float moveUpTimer = 1.0f;
    float bridgePartOneTuneTimer = 1.0f;
    float bridgePartTuneTunePause = 1.0f;
    float bridgePartTwoTuneTimer = 1.0f;
    float removingTimer = 1.0f;
    // m from its place where the bridge starts its rise, and where its slide away ends.
    engine::Vector3 startPosModifier{0.0f};
    // The local scale of a thin bridge: narrower, full length.
    engine::Vector3 thinBridgeScale{0.65f, 1.0f, 1.0f};
    engine::Vector3 removePosModifier{0.0f};  // m
    // Each half carries a BridgeCoinSpawner.
    engine::Ref<engine::Transform> bridgePartOne;
    engine::Ref<engine::Transform> bridgePartTwo;

    void OnEnable() override;
    void RemoveBridge();

private:
    engine::Routine Raise();
    engine::Routine SwingDown(engine::Ref<engine::Transform> half, engine::Vector3 endAngles,
                              float duration);
    engine::Routine Removal();

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 startPos{0.0f};
    engine::RoutineHandle raiseRoutine_;
    engine::RoutineHandle removalRoutine_;
};

}  // namespace game
