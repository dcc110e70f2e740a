/*
 * Shows points by switching their objects on: the earlier ones together, the newest through
 * AnimatePoint, which also restarts a one-frame routine. Filling only ever adds points, so
 * ResetPoints has to run before a row is reused for a lower count.
 */
#include "game/ui/NextCharacterNeedLevelBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void NextCharacterNeedLevelBar::ResetPoints() {
    StopRoutine(pointAnimationCoroutine);
    for (const engine::Ref<engine::Image>& point : points) {
        point->transform().SetLocalScale(pointDefaultScale);
        point->color = pointDefaultColor;
        point->gameObject().SetActive(false);
    }
}

void NextCharacterNeedLevelBar::ActivatePointsTill(int index) {
    // An index equal to the number of points is refused too: with 3 points, 2 shows points 0 and
    // 1, while 3 changes nothing.
    if (index >= static_cast<int>(points.size())) return;
    for (int i = 0; i < index; ++i)
        points[i]->gameObject().SetActive(true);
}

void NextCharacterNeedLevelBar::ActivatePoints(int index) {
    if (index >= static_cast<int>(points.size())) return;
    ActivatePointsTill(index);
    AnimatePoint(index);
}

void NextCharacterNeedLevelBar::AnimatePoint(int index) {
    // Throws on an index outside the row, where ActivatePoints returns quietly.
    points.at(index)->gameObject().SetActive(true);
    StopRoutine(pointAnimationCoroutine);
    pointAnimationCoroutine = StartRoutine(PointAnimation());
}

engine::Routine NextCharacterNeedLevelBar::PointAnimation() {
    co_await engine::NextFrame();
}

}  // namespace game
