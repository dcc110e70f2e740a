/*
 * Asks the game's shared GameData what one level would be like and gathers the answers into an
 * ordered JSON object. The level and the onboarding flag are written to it before anything is
 * read, and they stay set afterwards. The layout is reported as a list name and an index instead
 * of as the prefab itself.
 */
#include "sim/LevelReport.h"

#include <algorithm>
#include <string>

#include "engine/math/Decimal.h"
#include "game/core/GameData.h"

namespace sim {

namespace {

struct Layout {
    // Points at a string literal in each return of LayoutOf, so nothing has to own or free it.
    const char* list;
    int index;
};

// The layout the scene set-up instantiates for this level, and where it sits.
Layout LayoutOf(game::GameData& data) {
    // Tested first, so onboarding wins even on a level that also counts as easy.
    if (data.isOnBoardingLevel) return {"onboarding", 0};
    if (!data.isEasyLevel()) {
        // The prefab itself is not needed; the call comes first so that the index is read after
        // the game has been asked for its layout.
        data.CurrentLevelPrefab();
        return {"levels", data.DEBUG_envIndex()};
    }
    const engine::Prefab& layout = data.CurrentEasyLevelPrefab();
    auto found = std::find(data.easyLevels.begin(), data.easyLevels.end(), layout);
    // Not among them: the console froze a layout of levels.
    if (found == data.easyLevels.end()) return {"levels", data.DEBUG_envIndex()};
    // Distance from the front of the list: a match on the third entry gives 2.
    return {"easyLevels", static_cast<int>(found - data.easyLevels.begin())};
}

}  // namespace

nlohmann::ordered_json LevelReport(game::GameData& data, int level, bool onboarding) {
    data.SetLevel(level);
    data.isOnBoardingLevel = onboarding;
    // Read first, as the game's first look at the cohort is what fixes it when online.
    std::string cohort = data.MyCohort();
    Layout layout = LayoutOf(data);
    data.CurrentPlayer();

    nlohmann::ordered_json report;
    report["level"] = level;
    report["cohort"] = cohort;
    report["onboarding"] = onboarding;
    report["isEasyLevel"] = data.isEasyLevel();
    report["isEasyLevel2Stages"] = data.isEasyLevel2Stages();
    // JSON numbers are held as doubles, in which a plain 0.1f would print as 0.10000000149011612.
    report["speedFactor"] = engine::ShortestDecimalValue(data.SpeedFactorInUse());
    report["rateFactor"] = engine::ShortestDecimalValue(data.RateFactorInUse());
    report["layoutList"] = layout.list;
    report["layoutIndex"] = layout.index;
    report["characterIndex"] = data.DEBUG_boyIndex();
    report["roundedCharacters"] = data.UsesRoundedCharacters();
    report["ballFromCharacter"] = data.BallsRefToPlayers();
    report["boyBasicLifes"] = engine::ShortestDecimalValue(data.BoyBasicLifes());
    report["isAllSkinsUnlocked"] = data.isAllSkinsUnlocked();
    report["passThisLevelUnlockScreen"] = data.PassThisLevelUnlockScreen();
    report["currentUnlockedCharacterIndex"] = data.CurrentUnlockedCharacterIndex();
    report["nextSkinOn"] = data.NextSkinOn();
    report["previousSkinWasAt"] = data.PreviousSkinWasAt();
    report["firstBombGuaranteed"] = data.FirstBombGuaranteed();
    report["firstSequenceGuaranteed"] = data.FirstSequenceGuaranteed();
    return report;
}

}  // namespace sim
