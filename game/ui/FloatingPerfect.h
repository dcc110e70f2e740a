#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A praise word for a perfect hit: flies in from the finish point to where it was created,
// growing down to its size as it fades in, rests, then flies back shrinking and fading out, and
// removes itself.
class FloatingPerfect : public engine::Behaviour {
public:
    // Seconds of the fades, of the rest between them and of the size change; sizes are times
    // the text's own.
    float fadeTimer = 0.4f;
    float fadePause = 0.2f;
    float maxSizeMult = 1.3f;
    float sizeIncrTimer = 0.2f;
    engine::Color fadeColor{1, 1, 1, 0};
    float baseSizeMult = 1.0f;

    // The finish point must share this label's parent space.
    void SetPerfect(const std::string& word, engine::Ref<engine::RectTransform> currentFinishPoint);

private:
    engine::Routine Animate();

    engine::Ref<engine::RectTransform> finishPoint;
    engine::Ref<engine::Text> _text;
};

}  // namespace game
