#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A "+points" label: pops in where the ball was hit, then rises to the finish height while it
// fades out, and removes itself.
class FloatingScore : public engine::Behaviour {
public:
    // Kept with the label's other scene fields; the rise takes its pace from moveUpTimer.
    float moveSpeedMult = 0.01f;
    engine::Color fadeColor{1, 1, 1, 0};
    // Seconds of the pop-in; the rise takes the rest of moveUpTimer (s).
    float fadePause = 0.4f;
    float moveUpTimer = 0.8f;
    engine::Ref<engine::Text> _text;

    // `pos` is in the parent's space; the rise ends at the height of `finishPoint`, which must
    // share that space.
    void SetScore(const std::string& word, const engine::Vector3& pos,
                  engine::Ref<engine::RectTransform> finishPoint);
    // Moves the label and its whole rise up by `height`, to make room for a newer one.
    void Raise(float height);

private:
    engine::Routine Animate();

    engine::Vector2 finishPos{0.0f};
    engine::Vector2 startPos{0.0f};
};

}  // namespace game
