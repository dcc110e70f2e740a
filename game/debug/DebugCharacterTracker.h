#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class GameData;

// A marker on the interface over the boy, so testers can still find him when he is hidden.
class DebugCharacterTracker : public engine::Behaviour {
public:
    // The marker, a child of _rectTransform; the scene sets both.
    engine::Ref<engine::GameObject> trackPoint;
    // The rectangle the marker is placed in: its size and pivot are used.
    engine::Ref<engine::RectTransform> _rectTransform;
    // Taken when created.
    engine::Ref<engine::RectTransform> trackPointRectTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<GameData> gameData;
    bool tracking = false;

    void Awake() override;
    // After the camera has followed the boy in this frame, so the marker sits on him.
    void LateUpdate() override;

    void DEBUG_StartTracking();
    void DEBUG_StopTracking();
    // A world point as a point of _rectTransform relative to its pivot, z = 0.
    engine::Vector3 WorldToCanvasPosition(const engine::Vector3& position) const;
};

}  // namespace game
