#include "game/player/Perfect.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"

namespace game {

void Perfect::Awake() {
    gameData = FindObjectOfType<GameData>();
}

// A new boy starts with the normal look.
void Perfect::Start() {
    DeactivatePerfect();
}

// The first perfect hit lights the first group; the second swaps it for the second group and the
// perfect material; the third and fourth add the last two groups; later ones only burst.
void Perfect::UpdatePerfect() {
    const int counter = gameData->Perfect();
    if (counter == 1) {
        DeactivatePerfect();
        StopPerfectHit();
    } else {
        SpawnBurst(perfectParticle);
        if (counter == 2) {
            SetActive(stage1, true);
        } else if (counter >= 3 && counter <= 5) {
            SetActive(stage1, false);
            SetMaterial(perfect);
            SetActive(stage2, true);
            if (counter >= 4) SetActive(stage3, true);
            if (counter == 5) SetActive(stage4, true);
        }
    }
    perfectStage_ = counter;
}

void Perfect::StopPerfectHit() {
    if (perfectStage_ > 1) SpawnBurst(notPerfectParticle);
}

void Perfect::DeactivatePerfect() {
    SetMaterial(normal);
    for (const auto* group : {&stage1, &stage2, &stage3, &stage4})
        SetActive(*group, false);
}

// An empty template means the character has no such burst.
void Perfect::SpawnBurst(const engine::Prefab& burst) {
    if (burst) Instantiate(burst, transform().position(), engine::Quaternion(), &transform());
}

void Perfect::SetActive(const std::vector<engine::Ref<engine::GameObject>>& group, bool active) {
    for (const auto& object : group) {
        if (object) object->SetActive(active);
    }
}

void Perfect::SetMaterial(const engine::Material& material) {
    for (const auto& part : perfectParts) {
        if (part) part->SetMaterial(material);
    }
}

}  // namespace game
