#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The row of points on the level-passed screen counting the wins to the next character. Its
// panel, points and caption arrive with the character progress screens; until then it shows
// nothing.
class NextCharacterBarUI : public engine::Behaviour {
public:
    void ActivateTab() {}
    void ShowPoints(int amountOfPoints, int pointToAnimate, int levelsTillNextSkin);
    void DeactivateTab() {}

    // The values of the last ShowPoints call.
    int CurrentPoints() const { return currentPoints; }
    int WhichPointToAnimate() const { return whichPointToAnimate; }
    int AmountOfLevelsTillNextSkin() const { return amountOfLevelsTillNextSkin; }

private:
    int whichPointToAnimate = 0;
    int amountOfLevelsTillNextSkin = 0;
    int currentPoints = 0;
};

}  // namespace game
