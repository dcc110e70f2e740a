/*
 * Keeps a marker on the interface over the boy's position while tracking is on. Starting and
 * stopping switch the flag and the marker's visibility together, and LateUpdate then projects the
 * boy's world position through the main camera into the rectangle's own space. The boy is asked
 * for anew each frame, so no reference to an old one is kept.
 */
#include "game/debug/DebugCharacterTracker.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"

namespace game {

void DebugCharacterTracker::Awake() {
    _camera = engine::Camera::main(world());
    gameData = FindObjectOfType<GameData>();
    trackPoint->SetActive(false);
    trackPointRectTransform = trackPoint->GetComponent<engine::RectTransform>();
}

// Between levels there is no boy; the marker waits where it was and follows the next one.
void DebugCharacterTracker::LateUpdate() {
    if (!tracking) return;
    engine::Ref<game::Boy> boy = gameData->Boy();
    if (!boy) return;
    trackPointRectTransform->transform().SetLocalPosition(
        WorldToCanvasPosition(boy->transform().position()));
}

void DebugCharacterTracker::DEBUG_StartTracking() {
    tracking = true;
    trackPoint->SetActive(true);
}

void DebugCharacterTracker::DEBUG_StopTracking() {
    tracking = false;
    trackPoint->SetActive(false);
}

engine::Vector3 DebugCharacterTracker::WorldToCanvasPosition(
    const engine::Vector3& position) const {
    // Viewport coordinates run from 0 to 1 across the screen. With x = 0.75, a width of 1000 and a
    // pivot of 0.5, the result is 750 - 500 = 250.
    const engine::Vector3 viewport = _camera->WorldToViewportPoint(position);
    const engine::Vector2 size = _rectTransform->rect().size;
    const engine::Vector2 pivot = _rectTransform->pivot();
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y, 0.0f};
}

}  // namespace game
