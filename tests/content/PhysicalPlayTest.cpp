#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Ball.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"
#include "tests/content/ContentTest.h"

namespace {

// The real characters, balls, ships and islands in motion: what the joints, colliders, layers
// and tuning of the scene do together when the game drives the boy.
class PhysicalPlayTest : public content_test::ContentTest {
protected:
    // A round of `level` under way. The pointer stays off, so only the test moves the boy.
    game::Boy& Play(int level, bool rounded = false) {
        game::GameData& hub = Build(level);
        hub.DEBUG_voxelCharacters = rounded;
        sim().StepFrames(1);
        scene().FindObjectOfType<game::GameCore>()->PlayButton();
        return *hub.Boy();
    }

    // Steps frame by frame, doing `each` before every frame, until `done` holds.
    bool StepWhile(const std::function<void()>& each, const std::function<bool()>& done,
                   float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            if (each) each();
            sim().StepFrames(1);
        }
        return done();
    }

    static float YawOf(const engine::Vector3& v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }
    // The bat's direction round the boy, in degrees clockwise from his forward.
    static float BatAngle(const game::Boy& boy) {
        engine::Vector3 out = boy.bitTransform->position() - boy.transform().position();
        return engine::DeltaAngle(YawOf(boy.transform().forward()), YawOf(out));
    }
    static float BatYaw(const game::Boy& boy) {
        return YawOf(boy.bitTransform->position() - boy.transform().position());
    }
};

struct Swing {
    bool rounded;
    bool right;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const Swing& row, std::ostream* out) {
    *out << (row.rounded ? "rounded" : "square") << (row.right ? " right" : " left");
}

class BatSwingTest : public PhysicalPlayTest, public testing::WithParamInterface<Swing> {};

TEST_P(BatSwingTest, TurningTheBoySwingsTheBatRoundHimAndItSettlesAheadOfHim) {
    const Swing swing = GetParam();
    game::Boy& boy = Play(2, swing.rounded);
    sim().StepSeconds(0.5f);
    float hipHeight = boy.transform().position().y;
    // A quarter of a second of dragging: the boy turns and the bat is carried round.
    float travelled = 0.0f;
    float previous = BatYaw(boy);
    for (int frame = 0; frame < 15; ++frame) {
        swing.right ? boy.MoveRight() : boy.MoveLeft();
        sim().StepFrames(1);
        float now = BatYaw(boy);
        travelled += engine::DeltaAngle(previous, now);
        previous = now;
        float reach = engine::Distance(boy.bitTransform->position(), boy.transform().position());
        EXPECT_GT(reach, 0.8f);
        EXPECT_LT(reach, 3.0f);
        EXPECT_NEAR(boy.bitTransform->position().y, hipHeight, 1e-3f) << "it sweeps level";
    }
    EXPECT_GT(swing.right ? travelled : -travelled, 60.0f) << "swung with his turn";
    // Let go: the springs bring it back in front of him.
    sim().StepSeconds(1.5f);
    EXPECT_LT(std::abs(BatAngle(boy)), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(BothStylesBothWays, BatSwingTest,
                         testing::Values(Swing{false, true}, Swing{false, false}, Swing{true, true},
                                         Swing{true, false}));

TEST_F(PhysicalPlayTest, ABallFiredFromAShipArrivesWhereTheBatSweeps) {
    game::Boy& boy = Play(3);
    engine::Ref<game::Ball> ball;
    ASSERT_TRUE(StepWhile(
        {},
        [&] {
            auto balls = scene().FindObjectsOfType<game::Ball>();
            if (!balls.empty()) ball = balls.front();
            return bool(ball);
        },
        10.0f));
    // Where it left from: a cannon of one of the zone's ships.
    bool fromCannon = false;
    for (const auto& ship : data().CurrentLevel()->CurrentPlayZone()->Targets()) {
        for (const auto& cannon : ship->ballSpawnPositions) {
            fromCannon |= engine::Distance(cannon->position(), ball->transform().position()) < 1.0f;
        }
    }
    EXPECT_TRUE(fromCannon);
    // Follow it in; as it closes on the boy it flies at the height of the bat's sweep, inside the
    // bat's reach to one side of him.
    ASSERT_TRUE(StepWhile(
        {},
        [&] {
            return !ball || ball->transform().position().z < boy.transform().position().z + 3.0f;
        },
        10.0f));
    ASSERT_TRUE(ball);
    engine::Vector3 at = ball->transform().position();
    engine::Vector3 boyAt = boy.transform().position();
    const auto& bat = boy.bitColliders.back();
    float batHalfHeight = bat->GetComponent<engine::BoxCollider>()->size.y * 0.5f;
    float ballRadius = ball->GetComponent<engine::SphereCollider>()->radius;
    EXPECT_LT(std::abs(at.y - boy.bitTransform->position().y), batHalfHeight + ballRadius);
    float reach = boy.bitStartSizePosition.z + 1.6f;
    EXPECT_LT(std::abs(at.x - boyAt.x), reach);
    EXPECT_GT(std::abs(at.x - boyAt.x), 0.5f) << "aimed clear of the bat resting ahead of him";
}

TEST_F(PhysicalPlayTest, SpinningTheBatSendsBallsBackAndBreaksTheShips) {
    game::Boy& boy = Play(3);
    engine::Vector3 stand = boy.transform().position();
    // Turning on the spot, as a player keeps the bat going round.
    auto spin = [&] {
        boy.MoveRight();
        boy.transform().SetPosition(stand);
    };
    ASSERT_TRUE(StepWhile(
        spin, [&] { return data().HitCount() >= 3; }, 40.0f))
        << data().BallsSpawned() << " balls fired";
    EXPECT_LT(data().UserHitCount(), data().HitCount()) << "the bat going round shields him";
    // Batted balls fly home and knock the masts down.
    game::PlayZone& zone = *data().CurrentLevel()->CurrentPlayZone();
    auto mastLost = [&] {
        for (const auto& ship : zone.aliveTargets()) {
            if (!ship || !ship->mast1) return true;
        }
        return false;
    };
    EXPECT_TRUE(StepWhile(spin, mastLost, 20.0f));
}

TEST_F(PhysicalPlayTest, AStillBoyIsHitAndMissedBallsLeaveTheScene) {
    game::Boy& boy = Play(4);
    // How long each ball has been past him.
    std::map<std::uint64_t, float> behind;
    float longest = 0.0f;
    StepWhile(
        [&] {
            for (const auto& ball : scene().FindObjectsOfType<game::Ball>()) {
                if (ball->transform().position().z > boy.transform().position().z - 2.0f) continue;
                float& seconds = behind[ball->instanceId()];
                seconds += 1.0f / 60.0f;
                longest = std::max(longest, seconds);
            }
        },
        [] { return false; }, 30.0f);
    EXPECT_GT(data().BallsSpawned(), 10);
    EXPECT_GT(data().UserHitCount(), 0) << "balls aimed past the bat at rest strike his body";
    // The shredder behind him takes a ball at once; one knocked off the side rocks drops and
    // shrinks away a couple of seconds later.
    EXPECT_LT(longest, 3.0f);
}

TEST_F(PhysicalPlayTest, TheBoyStopsAtTheIslandsBorders) {
    game::Boy& boy = Play(2);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        StepWhile([&] { right ? boy.MoveRight() : boy.MoveLeft(); }, [] { return false; }, 4.0f);
        float x = boy.transform().position().x;
        EXPECT_GT(right ? x : -x, 4.5f);
        EXPECT_LT(right ? x : -x, 7.0f) << "the sand goes on to 9 m, the bat reaches 3.7 m more";
        EXPECT_FALSE(right ? boy.CanMoveRight() : boy.CanMoveLeft());
    }
}

TEST_F(PhysicalPlayTest, ALevelPlaysFromIslandToIslandAndTheBoyStaysOnTheBridge) {
    game::GameData& hub = Build(1);
    hub.DEBUG_godMode = true;
    sim().StepFrames(1);
    scene().FindObjectOfType<game::GameCore>()->PlayButton();
    game::Level& level = *hub.CurrentLevel();
    float firstStand = level.playerPos[0]->position().z;
    float secondStand = level.playerPos[1]->position().z;
    float furthest = 0.0f;
    float widestOnTheBridge = 0.0f;
    auto play = [&] {
        game::Boy& boy = *hub.Boy();
        engine::Vector3 at = boy.transform().position();
        furthest = std::max(furthest, at.z);
        if (hub.boyIsPlaying) {
            // Turning on the spot in play.
            boy.MoveRight();
            boy.transform().SetPosition(at);
        } else if (at.z > firstStand) {
            // Walking over: steering as hard as he can to one side.
            boy.MoveRight();
            if (at.z > firstStand + 7.0f && at.z < secondStand - 7.0f) {
                float bridgeX = level.bridges[0]->transform().position().x;
                widestOnTheBridge = std::max(widestOnTheBridge, std::abs(at.x - bridgeX));
            }
        }
    };
    ASSERT_TRUE(StepWhile(
        play, [&] { return level.currentZone >= level.finalZone; }, 240.0f))
        << "zone " << level.currentZone << ", " << hub.HitCount() << " hits";
    EXPECT_NEAR(furthest, secondStand, 0.01f) << "he walked over to the second island";
    EXPECT_GT(widestOnTheBridge, 1.5f) << "he was steered";
    EXPECT_LT(widestOnTheBridge, 3.3f) << "and stayed on the planks";
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0u) << LastLogLines();
}

TEST_F(PhysicalPlayTest, ABoyWhoArrivesBeyondTheBorderIsStillHeldByIt) {
    game::Boy& boy = Play(2);
    // Put him where a slide along a bridge lined up far out could bring him.
    boy.transform().SetPosition(boy.transform().position() + engine::Vector3(8.0f, 0, 0));
    StepWhile([&] { boy.MoveRight(); }, [] { return false; }, 2.0f);
    EXPECT_LT(boy.transform().position().x, 8.2f) << "no further out";
    EXPECT_FALSE(boy.CanMoveRight());
    StepWhile([&] { boy.MoveLeft(); }, [] { return false; }, 4.0f);
    EXPECT_GT(boy.transform().position().x, -6.5f) << "and back in, the other border holds";
}

}  // namespace
