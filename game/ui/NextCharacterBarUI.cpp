/*
 * Plays the count in two steps. ShowPoints, called after ActivateTab has cleared the rows, lights
 * the earlier wins, writes the count as it stood before this win and stores its arguments.
 * BarArrived then uses those stored values to lower the count, start the caption pulse and light
 * the new point. DeactivateTab can cut this short at either step.
 */
#include "game/ui/NextCharacterBarUI.h"

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/NextCharacterNeedLevelBar.h"

namespace game {

void NextCharacterBarUI::Awake() {
    // The singular text's scale in the scene serves as the resting scale for both texts; without
    // that text it stays at 1.
    if (needWin[0]) needLevelsTextDefaultScale = needWin[0]->transform().localScale();
}

void NextCharacterBarUI::ResetPoints() {
    for (const engine::Ref<NextCharacterNeedLevelBar>& row : pointsBars) {
        row->ResetPoints();
        row->gameObject().SetActive(false);
    }
}

void NextCharacterBarUI::StopCaptionPulse() {
    if (needLevelsTextAnimationCoroutine) StopRoutine(needLevelsTextAnimationCoroutine);
}

void NextCharacterBarUI::ActivateTab() {
    ResetPoints();
    for (const engine::Ref<engine::Text>& text : needWin)
        text->transform().SetLocalScale(needLevelsTextDefaultScale);
    StopCaptionPulse();
    arrived = false;
    nextCharacterTab->SetActive(true);
}

void NextCharacterBarUI::ShowPoints(int amountOfPoints, int pointToAnimate,
                                    int levelsTillNextSkin) {
    amountOfLevelsTillNextSkin = levelsTillNextSkin;
    currentPoints = amountOfPoints;
    whichPointToAnimate = pointToAnimate;

    // Throws if the row index is outside pointsBars.
    NextCharacterNeedLevelBar& row = *pointsBars.at(amountOfPoints);
    row.gameObject().SetActive(true);
    row.ResetPoints();
    row.ActivatePointsTill(pointToAnimate);

    // Chosen by the count left after this win: 1 picks entry 0, while 0 or 3 picks entry 1. The
    // other pair is hidden below because an earlier call may have used it.
    const int used = levelsTillNextSkin == 1 ? 0 : 1;
    needWins = needWin[used];
    needWin[used]->gameObject().SetActive(true);
    newCharacterInXWins[used]->SetActive(true);
    needWin[1 - used]->gameObject().SetActive(false);
    newCharacterInXWins[1 - used]->SetActive(false);
    // The count before this win; the arrival takes it down.
    needWins->text = std::to_string(levelsTillNextSkin + 1);
}

void NextCharacterBarUI::BarArrived() {
    arrived = true;
    // With 3 levels left, ShowPoints wrote 4 and this brings it down to 3.
    needWins->text = std::to_string(amountOfLevelsTillNextSkin);
    StopCaptionPulse();
    needLevelsTextAnimationCoroutine = StartRoutine(NeedLevelsTextAnimationCoroutine());
    pointsBars.at(currentPoints)->AnimatePoint(whichPointToAnimate);
}

void NextCharacterBarUI::DeactivateTab() {
    // A pulse stopped midway leaves its caption enlarged; the next ActivateTab restores the scale.
    StopCaptionPulse();
    arrived = false;
    nextCharacterTab->SetActive(false);
    ResetPoints();
}

engine::Routine NextCharacterBarUI::NeedLevelsTextAnimationCoroutine() {
    // Copied up front, so a later ShowPoints that switches captions cannot redirect a pulse
    // already running.
    const engine::Ref<engine::Text> caption = needWins;
    const engine::Vector3 resting = needLevelsTextDefaultScale;
    const engine::Vector3 enlarged = resting * needLevelsTextEnlargeModifier;
    const float duration = needLevelsTextAnimationTimer;
    // Grow, then shrink back, one step per frame; the exact resting scale at the end.
    for (const auto& [from, to] : {std::pair{resting, enlarged}, std::pair{enlarged, resting}}) {
        float t = 0.0f;
        while (t < duration) {
            t += time().deltaTime();
            // From a resting scale of 1 with the factor 1.5 and 0.4 seconds, the growing half
            // reaches 1.25 after 0.2 seconds. A duration of 0 skips the loop, so it never gets to
            // the division.
            caption->transform().SetLocalScale(engine::Lerp(from, to, t / duration));
            co_await engine::NextFrame();
        }
    }
    caption->transform().SetLocalScale(resting);
    co_await engine::NextFrame();
}

}  // namespace game
