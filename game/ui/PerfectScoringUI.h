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
    // A new floating score pushes the live ones it would cover upward until each stands this
    // far above the one below (reference units), and one pushed past the top of the rise goes;
    // 0 lets them print over each other.
    float scoreStackSpacing = 0.0f;
    // Labels whose centres are closer than this across are in each other's way.
    float scoreStackWidth = 0.0f;

    void Awake() override;

    void ActivateTab();
    void DeactivateTab();
    void ClearScreen();
    void SpawnFloatingPerfect(int perfectMult);
    void SpawnFloatingScore(const std::string& score, const engine::Vector3& spawnPointWorld);
    // Where a world point shows on screen, relative to the pivot of this layer's rectangle.
    engine::Vector3 WorldToCanvasPosition(const engine::Vector3& worldPoint) const;
    // How far to raise each live label (given by its centre) so that, with a new one at
    // `spawn`, every label in the way stands `spacing` above the next one down. Labels beside
    // the new one's column, or wholly below it, stay where they are.
    static std::vector<float> StackRaises(engine::Vector2 spawn,
                                          const std::vector<engine::Vector2>& live, float spacing,
                                          float width);

private:
    // Entry 0 praises a multiplier of 2; past the end of the list any word will do.
    std::string PerfectWord(int perfectMult);

    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
