#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GameData;

// Shows the perfect streak on the bat: four groups of visuals switched on as the counter rises,
// a second material for the marked parts, and bursts for each rise and for a lost streak.
class Perfect : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> perfectParts;
    std::vector<engine::Ref<engine::GameObject>> stage1;
    std::vector<engine::Ref<engine::GameObject>> stage2;
    std::vector<engine::Ref<engine::GameObject>> stage3;
    std::vector<engine::Ref<engine::GameObject>> stage4;
    engine::Material normal;
    engine::Material perfect;
    engine::Prefab perfectParticle;
    engine::Prefab notPerfectParticle;

    void Awake() override;
    void Start() override;

    void UpdatePerfect();
    void StopPerfectHit();
    void DeactivatePerfect();
    int perfectStage() const { return perfectStage_; }

private:
    void SpawnBurst(const engine::Prefab& burst);
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active);
    void SetMaterial(const engine::Material& material);

    int perfectStage_ = 1;
    engine::Ref<GameData> gameData;
};

}  // namespace game
