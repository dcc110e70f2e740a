/*
 * Plays a praise label's whole life in one routine, from flying in to destroying its own object.
 * SetPerfect starts it and should be called once per label, since the routine takes the label's
 * current place, scale and colour as its resting state.
 */
#include "game/ui/FloatingPerfect.h"

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingPerfect::SetPerfect(const std::string& word,
                                 engine::Ref<engine::RectTransform> currentFinishPoint) {
    _text = GetComponent<engine::Text>();
    _text->text = word;
    finishPoint = currentFinishPoint;
    // Started last because Animate reads _text and finishPoint.
    StartRoutine(Animate());
}

engine::Routine FloatingPerfect::Animate() {
    engine::Transform& own = transform();
    const engine::Vector3 restPosition = own.localPosition();
    const engine::Vector3 fullScale = own.localScale();
    const engine::Vector3 bigScale = fullScale * maxSizeMult;
    const engine::Color fullColor = _text->color;

    float t = 0.0f;
    _text->color = fadeColor;
    own.SetLocalScale(bigScale);
    while (t < sizeIncrTimer) {
        t += time().deltaTime();
        const float f = t / sizeIncrTimer;
        // The finish point is read afresh each frame, so the label follows it if it moves.
        own.SetLocalPosition(
            engine::Lerp(finishPoint->transform().localPosition(), restPosition, f));
        _text->color = engine::Lerp(fadeColor, fullColor, f);
        own.SetLocalScale(engine::Lerp(bigScale, fullScale, f));
        co_await engine::NextFrame();
    }

    co_await engine::Seconds(fadePause);

    // f can end above 1 (0.21 s of 0.2 gives 1.05); this sets the exact scale whatever the last
    // step left.
    own.SetLocalScale(fullScale);
    t = 0.0f;
    while (t < fadeTimer) {
        t += time().deltaTime();
        const float g = t / fadeTimer;
        own.SetLocalPosition(
            engine::Lerp(restPosition, finishPoint->transform().localPosition(), g));
        own.SetLocalScale(engine::Lerp(fullScale, fullScale * 0.5f, g));
        _text->color = engine::Lerp(fullColor, fadeColor, g);
        co_await engine::NextFrame();
    }
    Destroy(gameObject());
}

}  // namespace game
