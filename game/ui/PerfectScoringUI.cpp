#include "game/ui/PerfectScoringUI.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/ui/FloatingPerfect.h"
#include "game/ui/FloatingScore.h"

namespace game {

namespace {

void DestroyChildren(const engine::Behaviour& owner, const engine::Transform& parent) {
    // Copied: destroying takes the children out of the list.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) {
        owner.Destroy(child->gameObject());
    }
}

}  // namespace

void PerfectScoringUI::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
    _rectTransform = GetComponent<engine::RectTransform>();
    _camera = engine::Camera::main(world());
}

void PerfectScoringUI::ActivateTab() {
    perfectTab->SetActive(true);
}

void PerfectScoringUI::DeactivateTab() {
    ClearScreen();
    perfectTab->SetActive(false);
}

void PerfectScoringUI::ClearScreen() {
    DestroyChildren(*this, *perfectParent);
    DestroyChildren(*this, *scoreParent);
}

engine::Vector3 PerfectScoringUI::WorldToCanvasPosition(const engine::Vector3& worldPoint) const {
    const engine::Vector3 viewport = _camera->WorldToViewportPoint(worldPoint);
    const engine::Vector2 size = _rectTransform->rect().size;
    const engine::Vector2 pivot = _rectTransform->pivot();
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y, 0.0f};
}

void PerfectScoringUI::SpawnFloatingScore(const std::string& score,
                                          const engine::Vector3& spawnPointWorld) {
    if (!perfectTab->activeInHierarchy()) return;
    const engine::Vector3 canvasPoint = WorldToCanvasPosition(spawnPointWorld);
    engine::GameObject& label = Instantiate(scorePrefab, scoreParent->position(),
                                            _rectTransform->transform().rotation(), &*scoreParent);
    label.GetComponent<FloatingScore>()->SetScore("+" + score, canvasPoint, scoreFlowFinish);
}

void PerfectScoringUI::SpawnFloatingPerfect(int perfectMult) {
    if (!perfectTab->activeInHierarchy()) return;
    DestroyChildren(*this, *perfectParent);
    engine::GameObject& label =
        Instantiate(perfectPrefab, perfectSpawnSpot->transform().position(),
                    _rectTransform->transform().rotation(), &*perfectParent);
    label.GetComponent<FloatingPerfect>()->SetPerfect(
        PerfectWord(perfectMult) + " x" + std::to_string(perfectMult), perfectFinishSpot);
}

std::string PerfectScoringUI::PerfectWord(int perfectMult) {
    if (perfectWords.empty()) return "";
    const int entry = std::max(perfectMult - 2, 0);
    if (entry < static_cast<int>(perfectWords.size())) return perfectWords[entry];
    return perfectWords[random().Index(static_cast<int>(perfectWords.size()))];
}

}  // namespace game
