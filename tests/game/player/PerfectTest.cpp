/*
 * Checks the streak visuals on the bat and the sweet spot that marks balls, using the world and
 * character that PlayerTest builds. The streak tests write a counter to the game data, let the boy
 * update his visuals from it, and read back the lit groups, the bat's material name and the number
 * of bursts. The sweet spot tests move a kinematic ball into the trigger and read the flag on it.
 * StartLevel comes first in each test, because the boy, his bat and the streak are reached through
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/player/PerfectPart.h"
#include "tests/game/player/PlayerTest.h"

namespace player_test {
namespace {

class PerfectTest : public PlayerTest {
protected:
    // Which of the four streak groups are on, as "1234" with '-' for an off group.
    std::string Groups() {
        // Looking at front() is enough because the character template puts exactly one object in
        // each group; an empty group would make the call undefined. Groups 2 and 3 on give "-23-".
        std::string shown;
        const std::vector<engine::Ref<engine::GameObject>>* groups[] = {
            &streak().stage1, &streak().stage2, &streak().stage3, &streak().stage4};
        for (int i = 0; i < 4; ++i)
            shown += groups[i]->front()->activeSelf() ? static_cast<char>('1' + i) : '-';
        return shown;
    }
    std::string BatMaterial() { return streak().perfectParts.front()->material().name; }
    void Show(int counter) {
        // UpdatePerfect takes no argument, so the counter has to be in the game data before the
        // call.
        data().SetPerfect(counter);
        boy().UpdatePerfect();
    }
};

TEST_F(PerfectTest, ANewBoyStartsWithTheNormalLook) {
    StartLevel();
    EXPECT_EQ(Groups(), "----") << "the template's groups are switched off on the first frame";
    // Look gives the blade a colour but sets no material name, so "normal" shows that the streak
    // visuals have already put their own material on it.
    EXPECT_EQ(BatMaterial(), "normal");
    EXPECT_EQ(streak().perfectStage(), 1);
}

TEST_F(PerfectTest, TheStreakLightsTheGroupsStageByStage) {
    struct Row {
        int counter;
        const char* groups;
        const char* material;
    };
    // The rows run on one boy without a reset, so their order matters. Group 1 is lit only at 2,
    // groups 2 to 4 add up from 3 on, and past 5 the look stays the same while perfectStage still
    // follows the counter. Bursts add up as well: the row for 4 expects three.
    const std::vector<Row> rows = {
        {1, "----", "normal"},  {2, "1---", "normal"},  {3, "-2--", "perfect"},
        {4, "-23-", "perfect"}, {5, "-234", "perfect"}, {6, "-234", "perfect"},
        {7, "-234", "perfect"},
    };
    StartLevel();
    int rises = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.counter);
        Show(row.counter);
        if (row.counter > 1) ++rises;
        EXPECT_EQ(Groups(), row.groups);
        EXPECT_EQ(BatMaterial(), row.material);
        EXPECT_EQ(streak().perfectStage(), row.counter);
        EXPECT_EQ(BurstCount(kPerfectBurst), rises) << "one burst for every rise";
        EXPECT_EQ(BurstCount(kLostStreakBurst), 0) << "no loss from a streak that never was";
    }
}

TEST_F(PerfectTest, LosingTheStreakBurstsOnceAndRestoresTheNormalLook) {
    StartLevel();
    for (int counter : {2, 3, 4})
        Show(counter);
    // The loss has to start from a lit state, or the checks below would hold without anything
    // being switched off.
    ASSERT_EQ(Groups(), "-23-");
    Show(1);
    EXPECT_EQ(Groups(), "----");
    EXPECT_EQ(BatMaterial(), "normal");
    EXPECT_EQ(BurstCount(kLostStreakBurst), 1);
    Show(1);
    EXPECT_EQ(BurstCount(kLostStreakBurst), 1) << "already at 1: nothing more to lose";
    EXPECT_EQ(Groups(), "----");
}

TEST_F(PerfectTest, BurstsSpawnAtTheBatAndStayWithIt) {
    StartLevel();
    Show(2);
    engine::Ref<engine::GameObject> burst = scene().Find(kPerfectBurst);
    ASSERT_TRUE(burst);
    // The streak object hangs under the bat, so being its child is what carries the burst along.
    EXPECT_EQ(burst->transform().parent(), &streak().transform());
    EXPECT_EQ(burst->transform().position(), streak().transform().position());
}

// The sweet spot reaches above the blade, so a ball can pass through it without touching the
// bat.
class SweetSpotTest : public PerfectTest {
protected:
    // The trigger's centre is 0.3 above the bat's and this adds another 0.3, so the ball's centre
    // is 0.6 up. With its radius of 0.2 it reaches down to 0.4, clear of the blade's top at 0.15.
    engine::Vector3 InsideTheSweetSpot() { return sweetSpot().TransformPoint({0, 0.3f, 0}); }
    engine::Vector3 FarAway() { return {0, 30, 0}; }
    void MoveTo(game::Ball& ball, const engine::Vector3& position) {
        ball.transform().SetPosition(position);
        // SetPosition only places the ball; the trigger reacts during the frames stepped
        // afterwards.
        sim().StepFrames(3);
    }
};

TEST_F(SweetSpotTest, ItMarksBallsOnlyWhileTheBoyIsAliveAndAlwaysUnmarksThem) {
    struct Case {
        const char* name;
        bool aliveOnEntry;
        bool aliveOnExit;
        bool markedInside;
    };
    const std::vector<Case> cases = {
        {"alive throughout", true, true, true},
        {"dead on entry", false, false, false},
        {"dies while the ball is inside", true, false, true},
    };
    StartLevel();
    sim().StepSeconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Ball& ball = PlaceBall(FarAway());
        sim().StepFrames(1);
        data().boyIsAlive = c.aliveOnEntry;
        MoveTo(ball, InsideTheSweetSpot());
        EXPECT_EQ(ball.wasHittedByPerfect, c.markedInside);
        EXPECT_FALSE(ball.wasHitted) << "it passed above the blade";
        // Marked by hand, so the exit is seen to clear it either way.
        ball.wasHittedByPerfect = true;
        data().boyIsAlive = c.aliveOnExit;
        MoveTo(ball, FarAway());
        EXPECT_FALSE(ball.wasHittedByPerfect);
        scene().Destroy(ball.gameObject());
        // The next case places its ball with the boy alive again, so the cases do not depend on
        // each other.
        data().boyIsAlive = true;
    }
}

TEST_F(SweetSpotTest, OtherObjectsPassingThroughAreIgnored) {
    StartLevel();
    sim().StepSeconds(1);
    game::Ball& ball = PlaceBall(FarAway());
    // The object keeps its Ball component, body and collider, so the tag is the only thing that
    // sets it apart from a ball that gets marked.
    ball.gameObject().tag = "Coin";
    sim().StepFrames(1);
    MoveTo(ball, InsideTheSweetSpot());
    EXPECT_FALSE(ball.wasHittedByPerfect);
}

TEST_F(SweetSpotTest, TheDelayedCheckSkipsABallClearedMeanwhile) {
    StartLevel();
    game::Ball& ball = PlaceBall(FarAway());
    sim().StepFrames(1);
    sweetSpot().GetComponent<game::PerfectPart>()->CheckHittedFromBackDelayed(ball);
    // The ball goes before any frame is stepped, so whatever the call above put off finds it gone.
    scene().Destroy(ball.gameObject());
    sim().StepFrames(5);
    EXPECT_EQ(data().PerfectHitCount(), 0);
}

}  // namespace
}  // namespace player_test
