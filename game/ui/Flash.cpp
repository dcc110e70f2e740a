/*
 * Runs one timed fade per activation; switching the object off at the end lets the next activation
 * start another.
 */
#include "game/ui/Flash.h"

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void Flash::OnEnable() {
    StartRoutine(FadeOut());
}

engine::Routine Flash::FadeOut() {
    float t = 0.0f;
    flash->color = startColor;
    // A flashTimer of 0 skips the loop, and with it the division.
    while (t < flashTimer) {
        t += time().deltaTime();
        flash->color = engine::Lerp(startColor, finishColor, t / flashTimer);
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
}

}  // namespace game
