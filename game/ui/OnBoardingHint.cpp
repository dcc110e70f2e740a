/*
 * Swings the finger and decides each frame whether the hint still shows. OnEnable restarts the
 * clock and forgets earlier presses, so every showing begins afresh; Update tests the reasons to
 * hide before it moves anything.
 */
#include "game/ui/OnBoardingHint.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/ui/GameUI.h"

namespace game {

void OnBoardingHint::Awake() {
    // Read once here, not on each enable: the hint can be hidden mid-swing, and the centre would
    // then drift.
    fingerRestX = finger->anchoredPosition().x;
}

void OnBoardingHint::OnEnable() {
    gameData = FindObjectOfType<GameData>();
    gameUI = FindObjectOfType<GameUI>();
    elapsed = 0.0f;
    pressedWhileShown = false;
}

void OnBoardingHint::Update() {
    elapsed += time().deltaTime();
    if (!gameData->BoyIsPlaying() || (gameUI && gameUI->MenuShown()) || Dragged()) {
        gameObject().SetActive(false);
        return;
    }
    const float phase = 2.0f * std::numbers::pi_v<float> * elapsed / swingPeriod;
    const float y = finger->anchoredPosition().y;
    finger->SetAnchoredPosition({fingerRestX + swingWidth * std::sin(phase), y});
}

// Measured in screen widths, as the touch input measures a move.
bool OnBoardingHint::Dragged() {
    const engine::Input& pointer = input();
    const float x = pointer.pointerPosition().x / static_cast<float>(world().screen().width());
    if (pointer.PointerDown()) {
        pressedWhileShown = true;
        pressX = x;
    }
    // A finger already down when the hint appears has no recorded start, so only a new press
    // counts.
    if (!pressedWhileShown || !pointer.PointerHeld()) return false;
    return std::abs(x - pressX) >= gameData->InpurMinFingerDistanceToMove();
}

}  // namespace game
