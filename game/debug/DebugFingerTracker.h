#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// A marker under the finger for testers: while tracking, it sits where the pointer touches the
// screen, placed in the world a little in front of the camera so it draws over the scene.
class DebugFingerTracker : public engine::Behaviour {
public:
    // The marker; the scene sets it.
    engine::Ref<engine::GameObject> fingerTrackPoint;
    // Metres in front of the camera.
    float planeDistance = 3;
    // The marker's transform, taken when created.
    engine::Ref<engine::Transform> fingerRectTransform;
    bool tracking = false;
    bool pressed = false;

    void Awake() override;
    void Update() override;

    void DEBUG_StartFingerTracking();
    void DEBUG_StopFingerTracking();
    // Puts the marker under the pointer at planeDistance.
    void DEBUG_TrackFinger();
};

}  // namespace game
