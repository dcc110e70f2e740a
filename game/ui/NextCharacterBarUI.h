#pragma once

#include <array>
#include <vector>

#include "engine/math/Types.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class NextCharacterNeedLevelBar;

// The tab on the level-passed screen counting the wins to the next character: a row of points,
// one per level between the last unlock and the next, and a caption with the count. The tab's
// entrance animation calls BarArrived when it has settled: the count drops by the win just made
// and that win's point lights up while the player watches.
class NextCharacterBarUI : public engine::Behaviour {
public:
    // Scale factor at the peak of the caption pulse.
    float needLevelsTextEnlargeModifier = 1.5f;
    // Seconds of each half of the pulse (growing, then shrinking back).
    float needLevelsTextAnimationTimer = 0.4f;
    engine::Ref<engine::GameObject> nextCharacterTab;
    // Entry k is the row for unlocks k + 2 levels apart, holding k + 1 points.
    std::vector<engine::Ref<NextCharacterNeedLevelBar>> pointsBars;
    // The count: entry 0 for the singular caption, entry 1 for the plural one.
    std::array<engine::Ref<engine::Text>, 2> needWin;
    // The caption around the count: entry 0 singular, entry 1 plural.
    std::array<engine::Ref<engine::GameObject>, 2> newCharacterInXWins;

    void Awake() override;

    void ActivateTab();
    // `amountOfPoints` picks the row, the points below `pointToAnimate` are the wins made before
    // this one, and `levelsTillNextSkin` is the count left after it.
    void ShowPoints(int amountOfPoints, int pointToAnimate, int levelsTillNextSkin);
    void BarArrived();
    void DeactivateTab();

    // The values of the last ShowPoints call.
    int CurrentPoints() const { return currentPoints; }
    int WhichPointToAnimate() const { return whichPointToAnimate; }
    int AmountOfLevelsTillNextSkin() const { return amountOfLevelsTillNextSkin; }
    // The count text in use.
    engine::Ref<engine::Text> NeedWins() const { return needWins; }
    engine::Vector3 NeedLevelsTextDefaultScale() const { return needLevelsTextDefaultScale; }
    // The tab has arrived since it was last shown and its count has stopped pulsing.
    bool Settled() const { return arrived && !needLevelsTextAnimationCoroutine.running(); }

private:
    void ResetPoints();
    void StopCaptionPulse();
    engine::Routine NeedLevelsTextAnimationCoroutine();

    engine::Ref<engine::Text> needWins;
    engine::Vector3 needLevelsTextDefaultScale{1.0f};
    engine::RoutineHandle needLevelsTextAnimationCoroutine;
    int whichPointToAnimate = 0;
    int amountOfLevelsTillNextSkin = 0;
    int currentPoints = 0;
    bool arrived = false;
};

}  // namespace game
