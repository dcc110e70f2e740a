#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class GameCore;
class GameData;

// The floating feedback layer: scores that rise from the hit points and praise words for perfect
// hits.
class PerfectScoringUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> perfectTab;
    engine::Prefab perfectPrefab;
    engine::Prefab scorePrefab;
    engine::Ref<engine::Transform> perfectParent;
    engine::Ref<engine::Transform> scoreParent;
    engine::Ref<engine::RectTransform> perfectSpawnSpot;
    engine::Ref<engine::RectTransform> perfectFinishSpot;
    engine::Ref<engine::RectTransform> scoreFlowFinish;
    std::vector<std::string> perfectWords;

    void Awake() override;

    void ActivateTab();
    void DeactivateTab();
    void ClearScreen();
    void SpawnFloatingPerfect(int perfectMult);
    void SpawnFloatingScore(const std::string& score, const engine::Vector3& spawnPointWorld);
    // Where a world point shows on screen, relative to the pivot of this layer's rectangle.
    engine::Vector3 WorldToCanvasPosition(const engine::Vector3& worldPoint) const;

private:
    // Entry 0 praises a multiplier of 2; past the end of the list any word will do.
    std::string PerfectWord(int perfectMult);

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
