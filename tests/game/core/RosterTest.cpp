/*
 * These tests check which character, ball and unlock screen the game data picks for a level, and
 * how the cohort and the debug switches change that choice. The fixture moves the hub to a level,
 * and the getters are then compared with tables of expected values by the names of the templates.
 * Freezing an index makes the game keep the chosen character or ball whatever the level or a later
 * setter says.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/HubTest.h"

namespace {

using game_test::HubTest;

class RosterTest : public HubTest {};

// The order is the roster's own: the indices in the tables below point into it, and the names
// complete both "Character ..." and "Skin ...".
constexpr const char* kNames[] = {"Kip",   "Marina",      "Barnacle Bo", "Coco",
                                  "Pearl", "Captain Rex", "Salty Sam",   "Admiral Pip"};

TEST_F(RosterTest, TheRosterUnfoldsLevelByLevel) {
    constexpr int kNone = -1;
    // A row covers a span of levels with equal answers. Levels 7 to 9 play character 3, the
    // previous skin came at 6 and the next is due at 10; level 10 has its own row because passing
    // it unlocks character 4.
    struct Row {
        int firstLevel, lastLevel;
        int character;
        bool characterBall;
        int unlocksOnPass;  // the character whose unlock screen follows the last level of the row
        int previousSkinWasAt, nextSkinOn;
    } rows[] = {
        {1, 1, 0, true, 1, 1, 3},        {2, 2, 1, true, kNone, 1, 3},
        {3, 3, 1, true, 2, 3, 6},        {4, 5, 2, true, kNone, 3, 6},
        {6, 6, 2, true, 3, 6, 10},       {7, 9, 3, true, kNone, 6, 10},
        {10, 10, 3, true, 4, 10, 15},    {11, 14, 4, true, kNone, 10, 15},
        {15, 15, 4, true, 5, 15, 20},    {16, 19, 5, true, kNone, 15, 20},
        {20, 20, 5, true, 6, 20, 25},    {21, 24, 6, true, kNone, 20, 25},
        {25, 25, 6, true, 7, 0, 0},      {26, 29, 7, true, kNone, 0, 0},
        {30, 30, 7, false, kNone, 0, 0}, {31, 35, 0, false, kNone, 0, 0},
        {36, 36, 1, false, kNone, 0, 0}, {71, 71, 0, false, kNone, 0, 0},
    };
    for (const Row& row : rows) {
        for (int level = row.firstLevel; level <= row.lastLevel; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            game::GameData& data = AtLevel(level);
            EXPECT_EQ(data.CurrentPlayer().name(),
                      std::string("Character ") + kNames[row.character]);
            EXPECT_EQ(data.DEBUG_boyIndex(), row.character);
            EXPECT_EQ(data.BallsRefToPlayers(), row.characterBall);
            EXPECT_EQ(data.isAllSkinsUnlocked(), level > 25);
            EXPECT_EQ(data.PreviousSkinWasAt(), row.previousSkinWasAt);
            EXPECT_EQ(data.NextSkinOn(), row.nextSkinOn);

            // Within a row only its last level can unlock. Level 6 gives index 3 and "Skin Coco";
            // level 4 unlocks nobody, so the index falls back to 0 and the template to "Skin Kip".
            bool unlocks = level == row.lastLevel && row.unlocksOnPass != kNone;
            EXPECT_EQ(data.PassThisLevelUnlockScreen(), unlocks);
            int unlocked = unlocks ? row.unlocksOnPass : 0;
            EXPECT_EQ(data.CurrentUnlockedCharacterIndex(), unlocked);
            EXPECT_EQ(data.CurrentUnlockedCharacter().name(),
                      std::string("Skin ") + kNames[unlocked]);
        }
    }
}

// Level 1 uses the character's ball in the table above, so the false answer here comes from the
// onboarding flag alone.
TEST_F(RosterTest, TheOnboardingLevelNeverUsesTheCharactersBall) {
    game::GameData& data = AtLevel(1);
    data.isOnBoardingLevel = true;
    EXPECT_FALSE(data.BallsRefToPlayers());
}

// At level 3 the player is character 1 and the unlock screen shows character 2. The cohort name
// rounds both, the switch only the player, and the name is matched by case, so "voxel" changes
// nothing.
TEST_F(RosterTest, VoxelRoundsBothSetsWhileTheConsoleSwitchRoundsOnlyThePlayableOnes) {
    struct Row {
        const char* cohort;
        bool voxelSwitch;
        const char* player;
        const char* unlockScreen;
    } rows[] = {
        {"", false, "Character Marina", "Skin Barnacle Bo"},
        {"Voxel", false, "Character Marina Rounded", "Skin Barnacle Bo Rounded"},
        {"", true, "Character Marina Rounded", "Skin Barnacle Bo"},
        {"voxel", false, "Character Marina", "Skin Barnacle Bo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("cohort \"") + row.cohort + "\"" +
                     (row.voxelSwitch ? " with the switch" : ""));
        game::GameData& data = AtLevel(3);
        data.myCohort = row.cohort;
        data.DEBUG_voxelCharacters = row.voxelSwitch;
        EXPECT_EQ(data.CurrentPlayer().name(), row.player);
        EXPECT_EQ(data.CurrentUnlockedCharacter().name(), row.unlockScreen);
    }
}

TEST_F(RosterTest, AFrozenCharacterIgnoresTheLevel) {
    game::GameData& data = AtLevel(12);
    data.SetDEBUG_boyIndex(6);
    data.DEBUG_freezeBoyIndex = true;
    // Unfrozen, levels 1 and 12 would give characters 0 and 4; frozen, each gives index 6.
    for (int level : {1, 12, 40}) {
        EXPECT_EQ(AtLevel(level).CurrentPlayer().name(), "Character Salty Sam");
    }
    EXPECT_EQ(data.DEBUG_boyIndex(), 6);
}

TEST_F(RosterTest, TheBallPrefabSetterRecordsTheChoiceUnlessTheConsoleFrozeIt) {
    game::GameData& data = this->data();
    // These are copies, not references, because the list they come from is cleared further down
    // and they are used after that.
    const engine::Prefab cannonball = data.DEBUG_ballPrefabsList[0];
    const engine::Prefab marinasBall = data.DEBUG_ballPrefabsList[2];

    data.SetBallPrefab(marinasBall);
    EXPECT_EQ(data.BallPrefab().name(), "Ball Marina");
    EXPECT_EQ(data.DEBUG_ballIndex(), 2);

    const engine::Prefab stray("Ball Nobody Listed", {});
    data.SetBallPrefab(stray);
    EXPECT_EQ(data.BallPrefab().name(), "Ball Nobody Listed");
    EXPECT_EQ(data.DEBUG_ballIndex(), 8) << "a template missing from the list shows as the last";

    // The index is chosen before the freeze, so entry 0 is the one held; setting Marina's ball
    // afterwards changes neither the ball nor the index.
    data.SetDEBUG_ballIndex(0);
    data.DEBUG_freezeBallIndex = true;
    data.SetBallPrefab(marinasBall);
    EXPECT_EQ(data.BallPrefab().name(), cannonball.name()) << "the level's choice is ignored";
    EXPECT_EQ(data.DEBUG_ballIndex(), 0);

    data.DEBUG_freezeBallIndex = false;
    // With an empty list there is nothing to search or to call last, so the ball is still taken
    // and the index stays at 0.
    data.DEBUG_ballPrefabsList.clear();
    data.SetBallPrefab(marinasBall);
    EXPECT_EQ(data.BallPrefab().name(), "Ball Marina");
    EXPECT_EQ(data.DEBUG_ballIndex(), 0) << "no list, no position";
}

}  // namespace
