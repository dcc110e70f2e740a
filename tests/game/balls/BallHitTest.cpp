// What happens when a ball meets something, in the order of a ball's life, a group of tests
// each:
//   the bat: batted back, a perfect hit, the hit that completes a zone;
//   bombs: batted home, in flight at the last open hit;
//   the boy: the cost of a hit and the bounce, by case;
//   the batted flight: its direction and the ship it homes on, every ship booked,
//     the onboarding's loose drop;
//   the ball's end: knocked out, the shredder, the shrink away;
//   fast balls: the thin bat still meets them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/Shrederer.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/core/ZoneTally.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/game/balls/BallsTest.h"

namespace balls_test {
namespace {

using engine::Ref;
using engine::Vector3;

// A ball moves to this layer when it is batted, and on the onboarding level also when it bounces
// off the boy.
constexpr int kBattedLayer = game::contract::kBattedBallLayer;

// The tests place or launch a ball, step until it is hit, and check the state in that very frame
// before they let it fly on. Balls that are expected to vanish are held in a Ref, which turns
// false once they are destroyed.
class BallHitTest : public BallsTest {
protected:
    // A ball that has had its first frame and now flies as the test says, unsteered.
    game::Ball& Free(const Vector3& at, const Vector3& velocity = {}, bool bomb = false) {
        // The velocity is set after the first frame, so nothing the ball does in that frame can
        // replace it.
        game::Ball& ball = PlaceBall(at, Launch::None, bomb);
        sim().StepFrames(1);
        ball._rigidbody->SetVelocity(velocity);
        return ball;
    }

    // Ships' shots come straight at the boy, so they meet the middle of his bat.
    void AimAtTheBoy() {
        // Call before spawning, since the values are settings for the shots to come.
        data().ballSpawnMinWidth = 0;
        data().ballSpawnMaxWidth = 0;
        data().ballSpawnMissWidthChance = 0;
    }

    // Lets a ball through to the boy's body, which the bat would otherwise shield. Nothing here
    // switches the bat on again.
    void SwitchOffBat(game::Boy& who) {
        for (const auto& collider : who.bitColliders)
            collider->enabled = false;
    }

    // Looks at x alone. On a tie the earlier ship stays, because the comparison is strict, and
    // with no ships the result is null.
    game::Target* NearestShipInX(float x) {
        game::Target* nearest = nullptr;
        for (game::Target* ship : ships()) {
            if (!nearest || std::abs(ship->transform().position().x - x) <
                                std::abs(nearest->transform().position().x - x)) {
                nearest = ship;
            }
        }
        return nearest;
    }

    static bool HasChild(const game::Ball& ball, const char* name) {
        return static_cast<bool>(ball.transform().Find(name));
    }
    // Dereferences the child and its particle system without a check, so ask it only about markers
    // the ball is sure to have. HasChild is the one for markers that may be missing.
    static bool MarkerPlaying(const game::Ball& ball, const char* name) {
        return ball.transform().Find(name)->GetComponent<engine::ParticleSystem>()->isPlaying();
    }
};

TEST_F(BallHitTest, AShipsShotMeetsTheBatAndFliesBackToDamageTheNearestShip) {
    // Six hits over the three default ships make two for each, which the bookings below count down
    // from.
    StartLevel({.need = 6});
    AimAtTheBoy();
    // Starts the streak above 1, so that its reset by an ordinary hit can be seen.
    data().SetPerfect(3);
    spawner().SpawnBallAtRandomTarget();
    Ref<game::Ball> ball = spawner().balls().back();
    // Set by hand so that the release to None at the hit is a visible change.
    ball->_rigidbody->constraints = engine::RigidbodyConstraints::FreezeRotation;
    StepUntil([&] { return ball->wasHitted; }, "the bat meets the ball");

    // In the frame of the hit.
    EXPECT_EQ(ball->gameObject().layer, kBattedLayer);
    EXPECT_EQ(ball->_rigidbody->constraints, engine::RigidbodyConstraints::None);
    EXPECT_FALSE(ball->GetComponent<engine::Collider>()->enabled);
    EXPECT_TRUE(spawner().balls().empty()) << "a batted ball leaves the spawner's list";
    EXPECT_EQ(data().HitCount(), 1);
    EXPECT_EQ(data().Perfect(), 1) << "an ordinary hit ends the streak";
    EXPECT_EQ(data().Score(), 2) << "level 2 x multiplier 1";
    EXPECT_EQ(level().zoneBallsHitted[0], 1);
    EXPECT_EQ(SoundCount("bat hit"), 1);
    EXPECT_NEAR(Speed(*ball), 60, 1e-3f);
    EXPECT_FALSE(MarkerPlaying(*ball, "Marker"));
    EXPECT_TRUE(MarkerPlaying(*ball, "Hit Marker"));
    EXPECT_TRUE(scene().Find("Hit Sparks"));

    // Position plus velocity is where the ball would be after one second. The target is the ship
    // whose x is nearest to that point, not to the ball's present place.
    float aheadX = (ball->transform().position() + ball->_rigidbody->velocity()).x;
    game::Target* goal = NearestShipInX(aheadX);
    ASSERT_EQ(ball->myTarget().Get(), goal);
    for (game::Target* ship : ships()) {
        // The hit books its ship at once, 2 down to 1, while the ball is still in the air.
        // NeedHitsToDie follows only at the landing.
        EXPECT_EQ(ship->predictedNeedHits(), ship == goal ? 1 : 2);
    }

    StepUntil([&] { return !ball; }, "the ball lands on its ship");
    // With one of its two hits left the ship has lost two masts. The third stands until the hit
    // that sinks it.
    EXPECT_EQ(goal->NeedHitsToDie(), 1);
    EXPECT_FALSE(goal->mast1);
    EXPECT_FALSE(goal->mast2);
    EXPECT_TRUE(goal->mast3);
    // An ordinary ball lights no fire, unlike a perfect hit or a bomb.
    EXPECT_EQ(goal->fireHits(), 0);
    EXPECT_EQ(SoundCount("ship hit"), 1);
    EXPECT_TRUE(scene().Find("Ship Hit"));
}

TEST_F(BallHitTest, ABallInTheSweetSpotWhenItMeetsTheBatIsAPerfectHit) {
    StartLevel({.need = 6});
    Ref<game::Ball> ball = Free({0.8f, 1, 6}, {0, 0, -15});
    StepUntil([&] { return ball->wasHitted; }, "the bat meets the ball");
    EXPECT_TRUE(ball->perfectHit());
    EXPECT_TRUE(ball->perfectFire->activeSelf());
    EXPECT_EQ(data().PerfectHitCount(), 1);
    EXPECT_EQ(data().Perfect(), 2);
    // Level 2 times the multiplier just raised to 2 gives 4, where an ordinary first hit gives 2.
    EXPECT_EQ(data().Score(), 4) << "scored with the raised multiplier";
    EXPECT_EQ(SoundCount("perfect"), 1);
    EXPECT_LT(world().time().timeScale(), 0.04f) << "slow motion, one recovery step in";
    // Taken now because the ball, and its target with it, is gone once it lands.
    game::Target* goal = ball->myTarget().Get();
    ASSERT_NE(goal, nullptr);
    StepUntil([&] { return !ball; }, "the ball lands on its ship");
    EXPECT_EQ(goal->fireHits(), 1);
    EXPECT_TRUE(goal->burnFire1->activeSelf());
    EXPECT_FALSE(goal->burnFire2->activeSelf());
}

struct CompletingRow {
    const char* name;
    bool finalZone;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const CompletingRow& row, std::ostream* out) {
    *out << row.name;
}

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class CompletingHitTest : public BallHitTest, public testing::WithParamInterface<CompletingRow> {};

TEST_P(CompletingHitTest, TheHitThatCompletesTheZoneLeavesFastAndEndsThePlay) {
    const bool finalZone = GetParam().finalZone;
    // One ship that needs one hit, so the first batted ball completes the zone.
    StartLevel({.shipXs = {0}, .need = 1, .finalZone = finalZone ? 1 : 2});
    AimAtTheBoy();
    // Spawning sends one ball at once, and the long timer keeps the next one out of the test.
    data().ballSpawnTimerMin = 100;
    data().ballSpawnTimerMax = 100;
    data().SetBoyIsPlaying(true);
    // Fewer lives than the basic number, so that the refill at the end of the zone shows.
    data().SetBoyCurrentLifes(1);
    spawner().StartBallSpawning();
    ASSERT_EQ(spawner().balls().size(), 1u);
    Ref<game::Ball> ball = spawner().balls().back();
    // Another shot still on its way when the zone ends.
    spawner().SpawnBallAtRandomTarget();
    Ref<game::Ball> other = spawner().balls().back();
    // Far to the side and far out, so this shot meets neither bat nor boy before the zone is
    // cleared.
    other->transform().SetPosition({20, 1, 40});
    const float fullSize = ball->transform().localScale().x;
    StepUntil([&] { return ball->wasHitted; }, "the bat meets the ball");

    EXPECT_TRUE(ball->isLastBall);
    // A completing ball leaves at 96, which is 1.6 times the ordinary 60. In the final zone the
    // frame of the hit shows nine tenths of that, 86.4.
    EXPECT_NEAR(Speed(*ball), finalZone ? 96 * 0.9f : 96, 1e-3f);
    EXPECT_FALSE(data().targetsReadyToShot) << "the zone is passed in the frame of the hit";
    EXPECT_FALSE(data().BoyIsPlaying());
    EXPECT_EQ(data().BoyCurrentLifes(), data().BoyBasicLifes());
    ASSERT_TRUE(other);
    // The cleared shot still exists in this frame but can no longer touch anything. It is gone by
    // the end of the test.
    EXPECT_FALSE(other->GetComponent<engine::Collider>()->enabled) << "cleared, shrinking";
    EXPECT_EQ(HasChild(*ball, "Last Hit Marker"), finalZone);
    EXPECT_EQ(world().time().timeScale() < 1, finalZone) << "the last-hit camera's slow motion";

    sim().StepFrames(1);
    EXPECT_NEAR(Speed(*ball), 96, 1e-3f) << "the homing gives the speed back";
    // The ship is fetched while the ball still exists, as the checks after the landing need it.
    game::Target& ship = *ball->myTarget();
    // The zone's clearing takes the balls still coming, never the one that closed it: that one
    // left the spawner's list before it was scored.
    float smallest = fullSize;
    // The condition doubles as a probe that notes the smallest size seen on the way. It must ask
    // whether the ball is gone before it reads the ball's scale.
    StepUntil(
        [&] {
            if (!ball) return true;
            smallest = std::min(smallest, ball->transform().localScale().x);
            return false;
        },
        "the ball lands on its ship");
    // An exact comparison, since even one step of shrinking would lower the smallest size.
    EXPECT_EQ(smallest, fullSize) << "the completing ball flies at full size all the way";
    EXPECT_EQ(ship.NeedHitsToDie(), 0);
    EXPECT_FALSE(ship.mast3) << "sinking";
    EXPECT_EQ(SoundCount("ship hit"), 1);
    EXPECT_EQ(world().Service<game::ZoneTally>().lastHits, 1) << "the last-hit moment on arrival";
    sim().StepSeconds(0.6f);
    EXPECT_FALSE(other) << "the cleared shot has shrunk away";
}

INSTANTIATE_TEST_SUITE_P(Zones, CompletingHitTest,
                         testing::Values(CompletingRow{"final_zone", true},
                                         CompletingRow{"zone_before_a_bridge", false}),
                         [](const testing::TestParamInfo<CompletingRow>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // hence the underscores in the rows.
                             return std::string(info.param.name);
                         });

// The parameter says whether the bomb's ship is the last one with open hits.
class BattedBombTest : public BallHitTest, public testing::WithParamInterface<bool> {};

TEST_P(BattedBombTest, BooksItsShipWholeAndAtTheLastOpenShipEndsTheZoneAtOnce) {
    const bool lastOpenShip = GetParam();
    // Six hits over two ships make three for each, and the score and fire counts at the end rest
    // on that.
    StartLevel({.shipXs = {-8, 8}, .need = 6});
    data().SetBoyIsPlaying(true);
    game::Target& left = *ships()[0];
    game::Target& right = *ships()[1];
    if (lastOpenShip) {
        // Three bookings use up the left ship's hits without a ball in flight. A fully booked ship
        // leaves the zone's targets, so one remains.
        for (int i = 0; i < 3; ++i)
            left.SetAsAGoal();
        ASSERT_EQ(zone().Targets().size(), 1u);
    }
    // At x 8 and batted straight, the bomb heads for the ship at 8.
    Ref<game::Ball> bomb = Free({8, 1, 2}, {}, true);
    BatWith(*bomb, {0, 0, -15});
    ASSERT_EQ(bomb->myTarget().Get(), &right);
    // The booking drops from 3 to 0 in one go, and the ship leaves the list of targets before
    // anything has landed.
    EXPECT_EQ(right.predictedNeedHits(), 0) << "a bomb takes all the ship's hits";
    EXPECT_EQ(
        std::count(zone().Targets().begin(), zone().Targets().end(), Ref<game::Target>(right)), 0);
    EXPECT_EQ(bomb->isLastBall, lastOpenShip);
    EXPECT_EQ(data().targetsReadyToShot, !lastOpenShip) << "passed before the bomb lands";
    EXPECT_EQ(data().BoyIsPlaying(), !lastOpenShip);
    // When batted, a bomb scores like any ball, level 2 x multiplier 1. The rest comes when it
    // lands.
    EXPECT_EQ(data().Score(), 2);

    StepUntil([&] { return !bomb; }, "the bomb lands on its ship");
    EXPECT_EQ(right.fireHits(), 3);
    EXPECT_TRUE(right.burnFire1->activeSelf());
    EXPECT_TRUE(right.burnFire2->activeSelf());
    EXPECT_TRUE(right.burnFire3->activeSelf());
    EXPECT_EQ(right.NeedHitsToDie(), 0);
    EXPECT_EQ(SoundCount("explosion"), 1);
    // 2 from the bat and 3 x 2 x 1 x 2 = 12 from the landing make 14.
    EXPECT_EQ(data().Score(), 2 + 3 * 2 * 1 * 2) << "the ship's 3 hits x level x multiplier x 2";
    // The ship is worth three hits and one was counted at the bat, so the landing adds two, not
    // three.
    EXPECT_EQ(level().zoneBallsHitted[0], 1 + 2) << "the bomb itself was counted when batted";
}

INSTANTIATE_TEST_SUITE_P(Ships, BattedBombTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "last_open_ship" : "ships_left");
                         });

// A bomb books its ship whole, then balls book the other ship while it flies. The ball that
// takes the last open hit makes the zone certain, although the bomb's landing fills the count:
// that ball carries the zone's one last-hit moment, with the final zone's ride and slow motion.
class BombInFlightTest : public BallHitTest, public testing::WithParamInterface<CompletingRow> {};

TEST_P(BombInFlightTest, TheBallThatTakesTheLastOpenHitCarriesTheLastHitMoment) {
    const bool finalZone = GetParam().finalZone;
    // Three hits for each ship: the bomb takes the right one whole, and the left one is kept for
    // the three balls.
    StartLevel({.shipXs = {-8, 8}, .need = 6, .finalZone = finalZone ? 1 : 2});
    data().SetBoyIsPlaying(true);
    game::Target& left = *ships()[0];
    game::Target& right = *ships()[1];
    Ref<game::Ball> bomb = Free({8, 1, 2}, {}, true);
    BatWith(*bomb, {0, 0, -15});
    ASSERT_EQ(bomb->myTarget().Get(), &right);
    EXPECT_FALSE(bomb->isLastBall);
    // This counts hits not yet promised to anything, so the bomb's two outstanding ones are
    // already off. The 3 that remain are exactly what the balls below take.
    EXPECT_EQ(level().CurrentZoneOpenNeed(), 6 - 1 - 2) << "batted, and promised by the bomb";

    std::vector<Ref<game::Ball>> balls;
    for (int i = 0; i < 3; ++i) {
        // Free steps one frame for each ball, so the bomb and the earlier balls fly on in the
        // meantime.
        balls.push_back(Free({-8, 1, 2}));
        BatWith(*balls.back(), {0, 0, -15});
        ASSERT_EQ(balls.back()->myTarget().Get(), &left);
        EXPECT_EQ(balls.back()->isLastBall, i == 2) << "ball " << i;
    }
    game::Ball& last = *balls.back();
    // No frame has passed since the last bat, so the final zone still shows the reduced speed.
    EXPECT_NEAR(Speed(last), finalZone ? 96 * 0.9f : 96, 1e-3f);
    EXPECT_EQ(HasChild(last, "Last Hit Marker"), finalZone);
    EXPECT_EQ(world().time().timeScale() < 1, finalZone) << "the last-hit camera's slow motion";
    // One from the bomb's bat and three from the balls make 4. The bomb's landing brings the 2
    // that fill the zone.
    EXPECT_LT(level().zoneBallsHitted[0], 6) << "the bomb still owes its hits";
    EXPECT_FALSE(data().targetsReadyToShot) << "yet the zone ends with the hit that settles it";
    EXPECT_FALSE(data().BoyIsPlaying());

    StepUntil([&] { return !bomb && std::ranges::none_of(balls, [](auto& b) { return !!b; }); },
              "the bomb and the balls land");
    EXPECT_EQ(level().zoneBallsHitted[0], 6);
    const game::ZoneTally& tally = world().Service<game::ZoneTally>();
    // The bomb's landing completes the count but must not set off a second last-hit moment.
    EXPECT_EQ(tally.lastHits, 1);
    if (finalZone) return;  // the level-passed screens are not part of this scene
    StepUntil([&] { return tally.zonesPassed == 1; }, "the ships go down");
    // Checked again after the sinking, as passing the zone must not add one either.
    EXPECT_EQ(tally.lastHits, 1);
}

INSTANTIATE_TEST_SUITE_P(Zones, BombInFlightTest,
                         testing::Values(CompletingRow{"final_zone", true},
                                         CompletingRow{"zone_before_a_bridge", false}),
                         [](const testing::TestParamInfo<CompletingRow>& info) {
                             return std::string(info.param.name);
                         });

// The four flags choose the situation: the level, the kind of ball, and whether a clone stands in
// for the boy. The rest is what the hit must leave behind.
struct BoyRow {
    const char* name;
    bool onboarding;
    bool bomb;
    bool sequence;
    bool clone;
    float lives;
    float livesAfter;
    int userHits;
    const char* reason;
    // The reason as the game-over logic saw it, or none when the round goes on.
    const char* reasonAtGameOver;
};

void PrintTo(const BoyRow& row, std::ostream* out) {
    *out << row.name;
}

class BallMeetsBoyTest : public BallHitTest, public testing::WithParamInterface<BoyRow> {};

TEST_P(BallMeetsBoyTest, CostsWhatTheCaseSaysAndBouncesOff) {
    const BoyRow& row = GetParam();
    StartLevel({.onboarding = row.onboarding});
    SwitchOffBat(boy());
    data().SetBoyCurrentLifes(row.lives);
    game::Boy* struck = &boy();
    if (row.clone) {
        // The clone stands at x 5, away from the boy, and carries a bat of its own that has to be
        // switched off as well.
        engine::GameObject& character =
            scene().Instantiate(data().inGamePlayers[0], {5, 1, 0}, engine::Quaternion());
        struck = character.GetComponentInChildren<game::Boy>().Get();
        struck->SetClone();
        SwitchOffBat(*struck);
    }
    // The ball is lined up with whoever is to be struck, so it passes the real boy in the clone
    // rows.
    float x = struck->transform().position().x;
    Ref<game::Ball> ball = Free({x, 1, 5}, {0, 0, -15}, row.bomb);
    // Turns the ball already in flight into one of a sequence. The hit is then put down to
    // "seq_shot" instead of "natural".
    if (row.sequence) ball->SequentialShot(engine::Normalized(Vector3(0, 0, -1)));
    StepUntil([&] { return ball->wasHitted; }, "the ball reaches the boy");

    EXPECT_EQ(data().BoyCurrentLifes(), row.livesAfter);
    EXPECT_EQ(data().UserHitCount(), row.userHits);
    // The reason is noted at the hit even when lives remain, as in the first row with 2 left.
    // Where the hit costs nothing it stays "null".
    EXPECT_EQ(data().ReasonPlayerDied(), row.reason);
    std::vector<std::string> seen;
    if (row.reasonAtGameOver) seen.push_back(row.reasonAtGameOver);
    // Comparing the whole list also shows that the game ended once at most, and that the reason
    // was already set by then.
    EXPECT_EQ(gameOverProbe().reasonsSeen, seen);
    EXPECT_EQ(data().boyIsAlive, row.reasonAtGameOver == nullptr);
    EXPECT_EQ(static_cast<bool>(scene().Find("Ship Hit")),
              row.bomb && !row.onboarding && !row.clone)
        << "a bomb's blast at the boy";

    // It pops back toward the ships, slightly down, under gravity.
    EXPECT_NEAR(ball->_rigidbody->velocity().y, -1, 1e-3f);
    EXPECT_NEAR(ball->_rigidbody->velocity().z, 5, 1e-3f);
    EXPECT_TRUE(ball->_rigidbody->useGravity);
    // Elsewhere the hit switches the collider off, so the same ball cannot strike a second time.
    EXPECT_EQ(ball->GetComponent<engine::Collider>()->enabled, row.onboarding)
        << "on the onboarding level the ball stays in play";
    if (row.onboarding) {
        EXPECT_EQ(ball->gameObject().layer, kBattedLayer);
    }

    // The clone's tint is looked for two frames later, and the boy's own parts must stay white:
    // the colour may not leak through a shared material.
    if (row.clone) {
        sim().StepFrames(2);
        EXPECT_NE(struck->allBoyParts[0]->material().color, engine::colors::White) << "tinted";
        EXPECT_EQ(boy().allBoyParts[0]->material().color, engine::colors::White);
    }
}

// An ordinary ball costs one life and a bomb takes all three at once. Onboarding hits are counted
// as hits but cost no life, and hits on a clone are neither counted nor paid for.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallMeetsBoyTest,
    testing::Values(
        BoyRow{"ball", false, false, false, false, 3, 2, 1, "natural", nullptr},
        BoyRow{"ball_on_the_last_life", false, false, false, false, 1, 0, 1, "natural", "natural"},
        BoyRow{"sequence_ball", false, false, true, false, 3, 2, 1, "seq_shot", nullptr},
        BoyRow{"bomb", false, true, false, false, 3, 0, 1, "bomb", "bomb"},
        BoyRow{"onboarding_ball", true, false, false, false, 5, 5, 1, "null", nullptr},
        BoyRow{"onboarding_bomb", true, true, false, false, 5, 5, 1, "null", nullptr},
        BoyRow{"clone", false, false, false, true, 3, 3, 0, "null", nullptr},
        BoyRow{"bomb_on_a_clone", false, true, false, true, 3, 3, 0, "null", nullptr}),
    [](const testing::TestParamInfo<BoyRow>& info) { return std::string(info.param.name); });

// The rows fix the limits of the three parts: sideways at most 0.4 either way, up from 0.1 to 0.2,
// forward from 0.75 to 1. For (30, 5, 20) all three are capped, giving (0.4, 0.2, 1). The fourth
// row's 0.15 and 0.9 lie inside the limits and pass unchanged, and the tiny last velocity is
// raised to the lower ones.
TEST_F(BallHitTest, BattedBallsLeaveMostlyForwardAtSixty) {
    struct Row {
        Vector3 incoming;
        // Before the x 1000 and the clamp to 60: sideways from the direction, up and forward
        // from the velocity itself.
        Vector3 leaving;
    } rows[] = {
        {{0, 0, -15}, {0, 0.1f, 0.75f}},
        {{-20, 0, -5}, {-0.4f, 0.1f, 0.75f}},
        {{30, 5, 20}, {0.4f, 0.2f, 1}},
        {{3, 0.15f, 0.9f}, {0.4f, 0.15f, 0.9f}},
        {{0.001f, 0, 0.001f}, {0.4f, 0.1f, 0.75f}},
    };
    // So many hits that the balls batted here neither complete the zone, which would change their
    // speed, nor run out of ships.
    StartLevel({.need = 100});
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "incoming " << row.incoming.x << ", " << row.incoming.y
                                        << ", " << row.incoming.z);
        game::Ball& ball = Free({0, 1, 2});
        BatWith(ball, row.incoming);
        Vector3 velocity = ball._rigidbody->velocity();
        // The clamp fixes the length at 60, so only the direction of the expected parts matters.
        EXPECT_LT(engine::Distance(velocity, 60.0f * engine::Normalized(row.leaving)), 1e-3f);
        float sideways = std::atan2(std::abs(velocity.x), velocity.z) * engine::kRad2Deg;
        // The widest case is 0.4 sideways to 0.75 forward, and atan(0.4 / 0.75) is about 28.07
        // degrees.
        EXPECT_LE(sideways, 28.1f);
        scene().Destroy(ball.gameObject());
    }
}

TEST_F(BallHitTest, BattedBallsHomeOnTheShipNearestWhereTheyAreHeading) {
    // The test bats 35 balls and each books a hit. With 100 hits a ship none fills up and drops
    // out of the choice.
    StartLevel({.need = 300});
    std::vector<game::Target*> fleet = ships();  // at x -8, 0 and 8
    // The straight rows sit on either side of the midpoints between ships. From 3.9 the ship at 0
    // is 3.9 away and the one at 8 is 4.1, so the middle one wins; -4.1 tips the other way, to the
    // ship at -8.
    struct Row {
        float ballX;
        Vector3 incoming;
        int ship;
    } rows[] = {
        {0, {0, 0, -15}, 1}, {0, {-20, 0, -5}, 0},  // flies off to the left: 28 units in a second
        {5, {0, 0, -15}, 2}, {3.9f, {0, 0, -15}, 1}, {-4.1f, {0, 0, -15}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("ball at x " + std::to_string(row.ballX));
        game::Ball& ball = Free({row.ballX, 1, 2});
        BatWith(ball, row.incoming);
        EXPECT_EQ(ball.myTarget().Get(), fleet[row.ship]);
        scene().Destroy(ball.gameObject());
    }

    // Heading for x 4, halfway between the ships at 0 and 8: the random first pick wins the tie
    // when it is one of them, else the one earlier in the list.
    int wins[3] = {0, 0, 0};
    for (int trial = 0; trial < 30; ++trial) {
        game::Ball& ball = Free({4, 1, 2});
        BatWith(ball, {0, 0, -15});
        // A ball without a target gives 3 here, one past the last index, and the ASSERT stops it
        // before it reaches the array.
        auto won = std::find(fleet.begin(), fleet.end(), ball.myTarget().Get()) - fleet.begin();
        ASSERT_LT(won, 3);
        wins[won] += 1;
        scene().Destroy(ball.gameObject());
    }
    // From x 4 the ship at -8 is 12 away and the others 4, so it loses even when picked first.
    // Picking it or the ship at 0 ends at 0, and only picking the ship at 8 ends at 8, so about
    // two wins in three go to the middle.
    EXPECT_EQ(wins[0], 0);
    EXPECT_GT(wins[2], 0);
    EXPECT_GT(wins[1], wins[2]) << "the earlier ship also wins when the far one was picked";
}

TEST_F(BallHitTest, WithEveryShipBookedABattedBallCountsAndShrinksAwayAsItFlies) {
    StartLevel({.shipXs = {-8, 8}, .need = 4});
    // Books the ships full without a ball. ships() goes on listing them, while the zone's targets
    // empty out.
    for (game::Target* ship : ships()) {
        while (ship->predictedNeedHits() > 0)
            ship->SetAsAGoal();
    }
    ASSERT_TRUE(zone().Targets().empty());
    Ref<game::Ball> ball = Free({0, 1, 2});
    BatWith(*ball, {0, 0, -15});
    EXPECT_FALSE(ball->myTarget());
    // The hit counts for the player and the zone even though there is no ship left for it.
    EXPECT_EQ(data().HitCount(), 1);
    EXPECT_EQ(level().zoneBallsHitted[0], 1);
    float startZ = ball->transform().position().z;
    sim().StepSeconds(0.3f);
    ASSERT_TRUE(ball);
    EXPECT_LT(ball->transform().localScale().x, 1.0f);
    // At nearly 60 units a second forward, 0.3 seconds cover about 18, so 10 leaves a wide margin.
    EXPECT_GT(ball->transform().position().z, startZ + 10) << "it flies on along its batted line";
    // At 0.6 seconds the half-second shrink is over: with no ship to fly to it starts at the bat,
    // without a pause.
    sim().StepSeconds(0.3f);
    EXPECT_FALSE(ball);
}

TEST_F(BallHitTest, OnTheOnboardingLevelABattedBallDropsLooseAndTouchesAgainLater) {
    StartLevel({.onboarding = true});
    Ref<game::Ball> ball = Free({0, 1, 2});
    BatWith(*ball, {0, 0, -15});
    EXPECT_NEAR(Speed(*ball), 60 * 1.6f, 1e-3f);
    EXPECT_TRUE(ball->_rigidbody->useGravity);
    EXPECT_FALSE(ball->myTarget()) << "no ship to fly to";
    EXPECT_EQ(data().HittedBallsInOnboarding(), 1);
    EXPECT_EQ(data().Score(), 1) << "onboarding hits score the multiplier alone";
    // A mass other than 1, so that its return to 1 along with the collider can be seen.
    ball->_rigidbody->mass = 3;
    auto& collider = *ball->GetComponent<engine::Collider>();
    // The two checks, at 0.45 and 0.55 seconds, bracket the moment the ball can be touched again.
    sim().StepSeconds(0.45f);
    EXPECT_FALSE(collider.enabled);
    sim().StepSeconds(0.1f);
    EXPECT_TRUE(collider.enabled);
    EXPECT_EQ(ball->_rigidbody->mass, 1);
}

// However a ball is knocked out of play it keeps its size for a pause, then shrinks away. Each
// row knocks one out and checks what that knock alone does; the boy's row goes last, as it
// switches his bat off.
TEST_F(BallHitTest, AKnockedOutBallKeepsItsSizeForItsPauseThenShrinksAway) {
    struct Row {
        const char* name;
        std::function<Ref<game::Ball>()> knockOut;
        float pause;
        // Checked at the end of the pause.
        std::function<void(game::Ball&)> meanwhile = [](game::Ball&) {};
    };
    StartLevel();
    // Borders built by a knock-out are kept here, so the row's end can remove them before the next
    // ball flies.
    std::vector<Ref<engine::GameObject>> props;
    float height = 0;
    int hitsBefore = 0;
    // Returns the knock-out itself, to be run later from the row. The tag and side are copied
    // because they are gone by then, while the rest is shared by reference and outlives the rows.
    auto atTheBorder = [&](const char* tag, float side) {
        return [&, tag, side] {
            engine::GameObject& border = scene().CreateGameObject(tag);
            props.push_back(border);
            border.tag = tag;
            border.transform().SetPosition({5 * side, 1, 2});
            border.AddComponent<engine::BoxCollider>().size = {1, 4, 10};
            Ref<game::Ball> ball = Free({2 * side, 1, 2}, {10 * side, 0, 0});
            // A border does not mark the ball as hit, so the collider going off is the sign that
            // it was met.
            StepUntil([&] { return !ball->GetComponent<engine::Collider>()->enabled; },
                      "the ball meets the border", 1);
            EXPECT_TRUE(ball->_rigidbody->useGravity);
            EXPECT_FALSE(ball->wasHitted);
            // Noted as the fall begins, for fallsUncounted to measure against.
            height = ball->transform().position().y;
            return ball;
        };
    };
    auto fallsUncounted = [&](game::Ball& ball) {
        EXPECT_LT(ball.transform().position().y, height - 1) << "falls";
        EXPECT_EQ(data().HitCount() + data().UserHitCount(), hitsBefore) << "no hit of either";
    };
    const Row rows[] = {
        {"at the left border", atTheBorder(game::contract::kTagBorderLeft, -1), 2, fallsUncounted},
        {"at the right border", atTheBorder(game::contract::kTagBorderRight, 1), 2, fallsUncounted},
        {"hit from behind",
         [&] {
             Ref<game::Ball> ball = Free({0, 1, 2}, {0.5f, 0, 1});
             // Called directly, with no collision. The ball keeps its direction, and only its
             // speed changes, to 30.
             ball->BackHitBounce();
             EXPECT_TRUE(ball->wasHitted);
             EXPECT_TRUE(ball->_rigidbody->useGravity);
             EXPECT_LT(engine::Distance(ball->_rigidbody->velocity(),
                                        30.0f * engine::Normalized(Vector3(0.5f, 0, 1))),
                       1e-3f);
             return ball;
         },
         2},
        {"off the boy",
         [&] {
             SwitchOffBat(boy());
             Ref<game::Ball> ball = Free({0, 1, 5}, {0, 0, -15});
             StepUntil([&] { return ball->wasHitted; }, "the ball reaches the boy");
             return ball;
         },
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must be read before the knock-out, or a hit it wrongly counted would already be
        // included.
        hitsBefore = data().HitCount() + data().UserHitCount();
        Ref<game::Ball> ball = row.knockOut();
        ASSERT_TRUE(ball);
        // For a pause of 2 the ball is checked at 1.9 seconds, still at full size, and again at
        // 2.6. The half-second shrink ends at 2.5.
        sim().StepSeconds(row.pause - 0.1f);
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->transform().localScale(), Vector3(1.0f));
        row.meanwhile(*ball);
        sim().StepSeconds(0.7f);
        EXPECT_FALSE(ball);
        // The exchange empties the list as it hands it over, so the next row does not destroy
        // these again.
        for (const Ref<engine::GameObject>& prop : std::exchange(props, {}))
            scene().Destroy(*prop);
    }
}

TEST_F(BallHitTest, TheShredderTakesBallsAtOnceAndNothingElse) {
    StartLevel();
    engine::GameObject& shredder = scene().CreateGameObject("Shredder");
    shredder.transform().SetPosition({0, 1, -8});
    shredder.AddComponent<engine::BoxCollider>().size = {30, 6, 1};
    shredder.AddComponent<game::Shrederer>();
    Ref<game::Ball> ball = Free({0, 1, -2}, {0, 0, -20});
    // A crate on the same course at the same speed, to show that the shredder picks out balls and
    // does not take whatever touches it.
    engine::GameObject& crate = scene().CreateGameObject("Crate");
    crate.transform().SetPosition({4, 1, -2});
    crate.AddComponent<engine::BoxCollider>();
    auto& crateBody = crate.AddComponent<engine::Rigidbody>();
    // Without this the crate would drop on its way and might miss the shredder.
    crateBody.useGravity = false;
    crateBody.SetVelocity({0, 0, -20});
    Ref<engine::GameObject> crateRef = crate;
    StepUntil([&] { return !ball; }, "the shredder takes the ball", 1);
    // Covering the 6 units at 20 a second takes 0.3 seconds, so by now the crate has had time to
    // arrive as well.
    sim().StepSeconds(0.5f);
    EXPECT_TRUE(crateRef);
}

TEST_F(BallHitTest, ShrinkAwayTakesBallTrailAndMarkerToNothingOverTheDestroyTime) {
    StartLevel();
    Ref<game::Ball> ball = Free({0, 1, 10});
    engine::Transform& marker = *ball->transform().Find("Marker");
    auto& trail = *ball->GetComponent<engine::TrailRenderer>();
    // A pause of 0.25 seconds and a shrink of 0.5 put the end at 0.75. The checks fall at 0.2,
    // 0.5, 0.7 and 0.8.
    ball->Destroy(0.25f);
    EXPECT_FALSE(ball->GetComponent<engine::Collider>()->enabled);
    sim().StepSeconds(0.2f);
    EXPECT_EQ(ball->transform().localScale(), Vector3(1.0f)) << "still in its pause";
    sim().StepSeconds(0.3f);
    // About halfway through the half-second shrink.
    EXPECT_NEAR(ball->transform().localScale().x, 0.5f, 0.06f);
    EXPECT_NEAR(trail.widthMultiplier, 0.25f, 0.03f);
    // This is the marker's own local scale, so it shrinks by itself as well as with the ball it
    // hangs on.
    EXPECT_NEAR(marker.localScale().x, 0.5f, 0.06f);
    // If this restarted the countdown, the ball would return to a pause and still be there at 0.8
    // seconds.
    ball->Destroy(5);  // no second shrink-away
    sim().StepSeconds(0.2f);
    ASSERT_TRUE(ball);
    sim().StepSeconds(0.1f);
    EXPECT_FALSE(ball);
}

// At 60 units a second a step of 1.2 is twelve times the bat's thickness, so testing the ball only
// where each step leaves it could miss the bat.
TEST_F(BallHitTest, AFastBallMeetsTheThinBatInsteadOfPassingThrough) {
    StartLevel({.need = 6});
    // 1.2 units a physics step against a bat 0.1 thick.
    Ref<game::Ball> ball = Free({0, 1, 12}, {0, 0, -60});
    StepUntil([&] { return ball->wasHitted; }, "the bat meets the ball", 1);
    EXPECT_EQ(data().HitCount(), 1);
    // The ships lie toward positive z, so a larger z than the bat's means the hit was found on the
    // side the ball came from.
    EXPECT_GT(ball->transform().position().z, batBody().position().z) << "still in front";
}

}  // namespace
}  // namespace balls_test
