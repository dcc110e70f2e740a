/*
 * Grows a score label from nothing to full size, then lifts and fades it and destroys its object.
 * SetScore places the label and starts the routine. Raise can shift it midway, because the routine
 * reads startPos and finishPos again on each frame of the rise.
 */
#include "game/ui/FloatingScore.h"

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void FloatingScore::SetScore(const std::string& word, const engine::Vector3& pos,
                             engine::Ref<engine::RectTransform> finishPoint) {
    _text->text = word;
    transform().SetLocalPosition(pos);
    const engine::Vector3 finish = finishPoint->transform().localPosition();
    finishPos = {finish.x, finish.y};
    startPos = {pos.x, pos.y};
    StartRoutine(Animate());
}

void FloatingScore::Raise(float height) {
    // Both ends move, so the rise keeps its length. The label is moved too, since the growing
    // phase sets no position.
    startPos.y += height;
    finishPos.y += height;
    const engine::Vector3 at = transform().localPosition();
    transform().SetLocalPosition({at.x, at.y + height, at.z});
}

engine::Routine FloatingScore::Animate() {
    const engine::Color startColor = _text->color;
    const engine::Vector3 fullScale = transform().localScale();
    float t = 0.0f;
    while (t < fadePause) {
        t += time().deltaTime();
        transform().SetLocalScale(engine::Lerp(engine::Vector3(0.0f), fullScale, t / fadePause));
        co_await engine::NextFrame();
    }
    // moveUpTimer covers both phases: 1.0 with a fadePause of 0.2 would leave 0.8 for the rise.
    const float riseTime = moveUpTimer - fadePause;
    t = 0.0f;
    while (t < riseTime) {
        t += time().deltaTime();
        const float f = t / riseTime;
        _text->color = engine::Lerp(startColor, fadeColor, f);
        const engine::Vector3 at = transform().localPosition();
        transform().SetLocalPosition({at.x, engine::Lerp(startPos.y, finishPos.y, f), at.z});
        co_await engine::NextFrame();
    }
    Destroy(gameObject());
}

}  // namespace game
