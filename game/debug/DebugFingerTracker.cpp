/*
 * While tracking is on, polls the pointer each frame and moves a marker object to its world
 * position, from the press through the release.
 */
#include "game/debug/DebugFingerTracker.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace game {

void DebugFingerTracker::Awake() {
    fingerRectTransform = fingerTrackPoint->transform();
    fingerTrackPoint->SetActive(false);
}

void DebugFingerTracker::Update() {
    if (!tracking) return;
    if (input().PointerDown()) {
        pressed = true;
        DEBUG_TrackFinger();
    } else if (pressed) {
        DEBUG_TrackFinger();
    }
    // Cleared after the move above, so the marker still follows on the release frame.
    if (input().PointerUp()) pressed = false;
}

void DebugFingerTracker::DEBUG_StartFingerTracking() {
    tracking = true;
    fingerTrackPoint->SetActive(true);
}

void DebugFingerTracker::DEBUG_StopFingerTracking() {
    tracking = false;
    fingerTrackPoint->SetActive(false);
}

void DebugFingerTracker::DEBUG_TrackFinger() {
    engine::Ref<engine::Camera> camera = engine::Camera::main(world());
    if (!camera) return;
    engine::Vector3 screen = input().pointerPosition();
    // The depth at which the screen point is projected into the world, 3 by default.
    screen.z = planeDistance;
    fingerRectTransform->SetPosition(camera->ScreenToWorldPoint(screen));
}

}  // namespace game
