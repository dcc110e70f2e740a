#include "game/ui/NextCharacterBarUI.h"

namespace game {

void NextCharacterBarUI::ShowPoints(int amountOfPoints, int pointToAnimate,
                                    int levelsTillNextSkin) {
    amountOfLevelsTillNextSkin = levelsTillNextSkin;
    currentPoints = amountOfPoints;
    whichPointToAnimate = pointToAnimate;
}

}  // namespace game
