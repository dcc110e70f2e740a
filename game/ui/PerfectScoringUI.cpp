/*
 * Turns hits into labels that float over the canvas: a score label at the spot where a world point
 * shows on screen, and a praise label at a fixed spot. Both spawn calls do nothing unless the tab
 * is active, so ActivateTab has to come first. Score labels collect under scoreParent, where the
 * live ones are pushed up to make room before a new one appears; under perfectParent the previous
 * praise is destroyed first. Awake finds the rectangle and the camera that the position conversion
 * reads.
 */
#include "game/ui/PerfectScoringUI.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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
    // Labels are destroyed before the tab is hidden, so none from this round are waiting when it
    // is shown again.
    ClearScreen();
    perfectTab->SetActive(false);
}

void PerfectScoringUI::ClearScreen() {
    DestroyChildren(*this, *perfectParent);
    DestroyChildren(*this, *scoreParent);
}

// Scales the viewport point by the rectangle's size, then moves the origin to the pivot. With a
// width of 1000 and a pivot of 0.5, a viewport x of 0.75 gives 750 - 500 = 250.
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
    // The stacking pass runs before the new label exists, so scoreParent holds just the older ones
    // and the new label cannot push itself.
    if (scoreStackSpacing > 0.0f) {
        std::vector<engine::Ref<FloatingScore>> labels;
        std::vector<engine::Vector2> centres;
        for (engine::Transform* child : scoreParent->children()) {
            // A child that is no longer alive may still be in the list; it must not take up a
            // place in the stack.
            if (!child->gameObject().alive()) continue;
            if (auto label = child->gameObject().GetComponent<FloatingScore>()) {
                // Labels and centres grow together, so index i means the same label in both lists
                // and in the raises computed from them.
                labels.push_back(label);
                const engine::Vector3 at = child->localPosition();
                centres.emplace_back(at.x, at.y);
            }
        }
        const std::vector<float> raises = StackRaises({canvasPoint.x, canvasPoint.y}, centres,
                                                      scoreStackSpacing, scoreStackWidth);
        // A label pushed past the top of the rise has had its moment: it gives way.
        const float top = scoreFlowFinish->transform().localPosition().y;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (raises[i] <= 0.0f) continue;
            labels[i]->Raise(raises[i]);
            // The height is read after the raise, so a label that this very push carries past the
            // finish goes at once.
            if (labels[i]->transform().localPosition().y > top) Destroy(labels[i]->gameObject());
        }
    }
    engine::GameObject& label = Instantiate(scorePrefab, scoreParent->position(),
                                            _rectTransform->transform().rotation(), &*scoreParent);
    label.GetComponent<FloatingScore>()->SetScore("+" + score, canvasPoint, scoreFlowFinish);
}

void PerfectScoringUI::SpawnFloatingPerfect(int perfectMult) {
    if (!perfectTab->activeInHierarchy()) return;
    // One praise at a time: a quick second hit replaces the word instead of printing over it.
    DestroyChildren(*this, *perfectParent);
    engine::GameObject& label =
        Instantiate(perfectPrefab, perfectSpawnSpot->transform().position(),
                    _rectTransform->transform().rotation(), &*perfectParent);
    label.GetComponent<FloatingPerfect>()->SetPerfect(
        PerfectWord(perfectMult) + " x" + std::to_string(perfectMult), perfectFinishSpot);
}

std::vector<float> PerfectScoringUI::StackRaises(engine::Vector2 spawn,
                                                 const std::vector<engine::Vector2>& live,
                                                 float spacing, float width) {
    std::vector<float> raises(live.size(), 0.0f);
    std::vector<std::size_t> inTheWay;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // The lower bound is one spacing below the spawn, so a label slightly beneath the new one
        // also counts as in the way and is lifted over it.
        if (std::abs(live[i].x - spawn.x) < width && live[i].y > spawn.y - spacing) {
            inTheWay.push_back(i);
        }
    }
    // Bottom up: each label clears the one beneath it, the lowest clears the new one.
    std::stable_sort(inTheWay.begin(), inTheWay.end(),
                     [&live](std::size_t a, std::size_t b) { return live[a].y < live[b].y; });
    // With a spawn at y 100 and a spacing of 30, labels at 90 and 110 get raises of 40 and 50 and
    // end at 130 and 160. One at 200 already clears the next floor of 190 and stays.
    float floor = spawn.y + spacing;
    for (std::size_t i : inTheWay) {
        raises[i] = std::max(floor - live[i].y, 0.0f);
        floor = live[i].y + raises[i] + spacing;
    }
    return raises;
}

std::string PerfectScoringUI::PerfectWord(int perfectMult) {
    if (perfectWords.empty()) return "";
    // Multipliers below 2 also take entry 0. With three words, a multiplier of 4 takes the last
    // one and 5 draws at random.
    const int entry = std::max(perfectMult - 2, 0);
    if (entry < static_cast<int>(perfectWords.size())) return perfectWords[entry];
    return perfectWords[random().Index(static_cast<int>(perfectWords.size()))];
}

}  // namespace game
