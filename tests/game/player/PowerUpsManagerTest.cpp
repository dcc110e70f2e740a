// The power-up manager's rules, on the real scene: which kind a check offers, when it fails,
// and where the pickup lies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpBehavior.h"
#include "game/player/PowerUpKinds.h"
#include "game/player/PowerUpsManager.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "tests/content/ContentTest.h"

namespace {

// The codes are kept as plain ints because a pickup carries its kind as `buffCode`, and the sets
// below compare those codes directly.
const int kBigBat = game::PowerUpCode(game::PowerUpKind::BigBat);
const int kSuperSpin = game::PowerUpCode(game::PowerUpKind::SuperSpin);
const int kClones = game::PowerUpCode(game::PowerUpKind::Clones);

// The manager is taken from the built scene, not made by hand, so its checks run against the real
// level, play zone and boy. The tests steer it through `spawnChance`, the failure count and the
// profile's level.
class PowerUpsManagerTest : public content_test::ContentTest {
protected:
    // The scene set up for `level` (the round not started), with the manager's own defaults for
    // the chance and the failures.
    game::PowerUpsManager& ManagerAtLevel(int level) {
        Build(level);
        sim().StepFrames(1);
        game::PowerUpsManager& manager = *data().PowerUpsManager();
        // A chance of 1 makes each check spawn wherever a kind is allowed; tests about failing set
        // it to 0 afterwards. The maximum of 4 is what the counts in the tests below rest on.
        manager.spawnChance = 1;
        manager.powerUpNotSpawnedMaxCount = 4;
        return manager;
    }
    std::vector<engine::Ref<game::PowerUpBehavior>> Pickups() {
        return scene().FindObjectsOfType<game::PowerUpBehavior>();
    }
    // The kinds of the pickups lying about, which are then cleared away.
    std::multiset<int> TakeAwayPickups() {
        // A multiset keeps duplicates, so its size is the number of pickups, while a set built
        // from it gives the distinct kinds.
        std::multiset<int> kinds;
        for (const auto& pickup : Pickups()) {
            kinds.insert(pickup->buffCode);
            // No frame is stepped after this, yet tests expect `Pickups()` to be empty straight
            // away, so a destroyed pickup has to drop out of the search at once.
            scene().Destroy(pickup->gameObject());
        }
        return kinds;
    }
    // Changes the profile's level without building the scene again, so one manager, with its
    // failure count, carries over from one level to the next.
    void SetLevel(int level) { data().SetLevel(level); }
};

// An empty `kinds` means that no check may spawn anything at that level.
struct KindCase {
    int level;
    std::string cohort;
    std::set<int> kinds;
};

TEST_F(PowerUpsManagerTest, EachLevelOffersItsNewestKindAndTheMixingLevelsAnyKind) {
    // The rows sit on both sides of each boundary: nothing at 5, the first kind from 6 to 12, the
    // second from 13 to 17, the third from 18 to 23, and any of them from 24. The cohort rows show
    // that the mix overrides the level, even at 2 where the level alone offers nothing.
    const std::vector<KindCase> cases = {
        {5, "", {}},
        {6, "", {kBigBat}},
        {12, "", {kBigBat}},
        {13, "", {kSuperSpin}},
        {17, "", {kSuperSpin}},
        {18, "", {kClones}},
        {23, "", {kClones}},
        {24, "", {kBigBat, kSuperSpin, kClones}},
        {40, "", {kBigBat, kSuperSpin, kClones}},
        {2, "MixPowerUp", {kBigBat, kSuperSpin, kClones}},
        {13, "MixPowerUp", {kBigBat, kSuperSpin, kClones}},
    };
    game::PowerUpsManager& manager = ManagerAtLevel(6);
    for (const KindCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "level " << test.level << " cohort " << test.cohort);
        SetLevel(test.level);
        data().myCohort = test.cohort;
        // Enough checks for a random mix to show all three kinds: if they are equally likely, the
        // odds that one is missing after 30 are about 3 * (2/3)^30, or 1 in 60,000.
        constexpr int kChecks = 30;
        for (int i = 0; i < kChecks; ++i)
            manager.CheckForStartPowerUp();
        std::multiset<int> spawned = TakeAwayPickups();
        EXPECT_EQ(std::set<int>(spawned.begin(), spawned.end()), test.kinds);
        // The set above hides how many there were; this proves that each of the 30 checks spawned
        // exactly one pickup.
        EXPECT_EQ(static_cast<int>(spawned.size()), test.kinds.empty() ? 0 : kChecks);
    }
}

TEST_F(PowerUpsManagerTest, LevelFiveDoesNothingAndLeavesTheFailuresAlone) {
    game::PowerUpsManager& manager = ManagerAtLevel(5);
    manager.spawnChance = 0;
    manager.powerUpNotSpawnedCount = 2;
    manager.CheckForStartPowerUp();
    manager.CheckForNextStagePowerUp();
    // Elsewhere a count at its maximum makes the next check spawn, but level five has no kind to
    // give, so the raised count brings no pickup.
    manager.PowerUpAfterDeath();
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(data().PowerUpSpawned(), 0);
    // The continue raised the count to its maximum; the check itself left it there.
    EXPECT_EQ(manager.powerUpNotSpawnedCount, 4);
}

// With no chance at all, four checks in a row fail and the fifth spawns, for the newest kind
// and for the random mix alike.
TEST_F(PowerUpsManagerTest, AtChanceZeroFourChecksFailAndTheFifthSpawns) {
    game::PowerUpsManager& manager = ManagerAtLevel(8);
    manager.spawnChance = 0;
    // Neither level is one where a kind starts (6, 13, 18), so no owed first spawn can break the
    // row of failures.
    for (int level : {8, 30}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SetLevel(level);
        manager.powerUpNotSpawnedCount = 0;
        data().SetPowerUpSpawned(0);
        // The count goes 0, 1, 2, 3, 4 over four failed checks. Standing at the maximum of 4, it
        // forces the fifth check to spawn, which sets it back to 0.
        for (int failed = 1; failed <= 4; ++failed) {
            manager.CheckForStartPowerUp();
            EXPECT_EQ(manager.powerUpNotSpawnedCount, failed);
            EXPECT_TRUE(Pickups().empty());
        }
        manager.CheckForStartPowerUp();
        EXPECT_EQ(Pickups().size(), 1u);
        EXPECT_EQ(manager.powerUpNotSpawnedCount, 0);
        EXPECT_EQ(data().PowerUpSpawned(), 1);
        manager.CheckForStartPowerUp();
        EXPECT_EQ(manager.powerUpNotSpawnedCount, 1) << "the count starts again";
        TakeAwayPickups();
    }
}

// The owed first spawn is kept once per run of the game, not once per level.
TEST_F(PowerUpsManagerTest, TheFirstCheckAtAKindsStartLevelSpawnsEvenAtChanceZero) {
    game::PowerUpsManager& manager = ManagerAtLevel(6);
    manager.spawnChance = 0;
    for (auto [level, kind] : {std::pair{6, kBigBat}, {13, kSuperSpin}, {18, kClones}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SetLevel(level);
        manager.CheckForStartPowerUp();
        EXPECT_EQ(TakeAwayPickups(), std::multiset<int>{kind});
        // An owed spawn does not count as a failure, so the count is still 0 here; the chance of 0
        // then makes the second check fail and raises it to 1.
        EXPECT_EQ(manager.powerUpNotSpawnedCount, 0);
        manager.CheckForStartPowerUp();
        EXPECT_TRUE(Pickups().empty()) << "the second check follows the chance";
        EXPECT_EQ(manager.powerUpNotSpawnedCount, 1);
        // Cleared so that the failure just counted does not carry over into the next level's
        // expectations.
        manager.powerUpNotSpawnedCount = 0;
    }
    SetLevel(6);
    manager.CheckForStartPowerUp();
    EXPECT_TRUE(Pickups().empty()) << "the level played again owes nothing";
}

TEST_F(PowerUpsManagerTest, TheContinueAfterDeathAlwaysSpawnsWhereAKindIsAllowed) {
    game::PowerUpsManager& manager = ManagerAtLevel(8);
    manager.spawnChance = 0;
    for (auto [level, cohort] : {std::pair{8, ""}, {20, ""}, {30, ""}, {3, "MixPowerUp"}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << " cohort " << cohort);
        SetLevel(level);
        data().myCohort = cohort;
        // Three in a row tell this from an ordinary check, which at chance 0 would fail four times
        // before spawning. Pickups are left lying, so their number grows by one with each
        // continue.
        for (int i = 0; i < 3; ++i) {
            manager.PowerUpAfterDeath();
            EXPECT_EQ(Pickups().size(), static_cast<std::size_t>(i + 1));
        }
        TakeAwayPickups();
    }
}

TEST_F(PowerUpsManagerTest, APickupLiesBesideTheBoyInTheCurrentZone) {
    game::PowerUpsManager& manager = ManagerAtLevel(8);
    game::Level& level = *data().CurrentLevel();
    engine::Transform& boy = data().Boy()->transform();
    const engine::Transform& zone = level.CurrentPlayZone()->transform();
    const float z = level.CurrentPlayPos()->position().z - manager.spawnZPosModifier;
    bool left = false;
    bool right = false;
    // With even odds, 40 pickups would all fall on one side about twice in 10^12 runs, so the
    // check for both sides practically cannot fail by luck.
    for (int i = 0; i < 40; ++i) {
        manager.CheckForStartPowerUp();
        // The pickups pile up over the loop, and the last one found is taken as the one just
        // spawned.
        engine::Transform& pickup = Pickups().back()->transform();
        const float side = pickup.position().x - boy.position().x;
        EXPECT_GE(std::abs(side), manager.spawnDistanceMin);
        EXPECT_LE(std::abs(side), manager.spawnDistanceMax);
        (side < 0 ? left : right) = true;
        EXPECT_FLOAT_EQ(pickup.position().y, manager.spawnYPos + 0.0f);
        EXPECT_FLOAT_EQ(pickup.position().z, z);
        EXPECT_EQ(pickup.parent(), &zone);
        EXPECT_EQ(pickup.rotation(), engine::Quaternion());
    }
    EXPECT_TRUE(left && right) << "either side at random";
}

// The next-stage pickup lies across the island's middle from the boy, a boy on the middle line
// counting as on the right.
TEST_F(PowerUpsManagerTest, TheNextStagePickupLiesAcrossTheMiddleFromTheBoy) {
    game::PowerUpsManager& manager = ManagerAtLevel(8);
    engine::Transform& boy = data().Boy()->transform();
    // At 0 and 3 the boy counts as on the right and the pickup must lie to his left; at -0.5 it
    // must lie to his right.
    for (float x : {0.0f, 3.0f, -0.5f}) {
        SCOPED_TRACE(testing::Message() << "boy at x = " << x);
        engine::Vector3 at = boy.position();
        at.x = x;
        boy.SetPosition(at);
        for (int i = 0; i < 20; ++i) {
            manager.CheckForNextStagePowerUp();
            // The offset is measured from the boy, not from the middle line. With a distance of 2,
            // say, a boy at 3 gets a pickup at 1: the rule fixes the direction, not that the
            // pickup passes the middle.
            const float side = Pickups().back()->transform().position().x - x;
            EXPECT_EQ(side < 0, x >= 0) << side;
            EXPECT_GE(std::abs(side), manager.spawnDistanceMin);
            EXPECT_LE(std::abs(side), manager.spawnDistanceMax);
        }
        TakeAwayPickups();
    }
}

}  // namespace
