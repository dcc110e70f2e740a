/*
 * Follows balls from their launch toward the boy and checks heading, speed and height. A test
 * writes settings such as the level, the correction share and the miss chance to the shared game
 * data, places a ball and lets its first frame launch it. It then compares the ball's velocity
 * with a direction and speed worked out from the boy's position, either at once or frame by frame
 * as the ball flies in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "tests/game/balls/BallsTest.h"

namespace balls_test {
namespace {

using engine::Vector3;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Degrees between the level parts of two directions, precise for tiny angles too.
float AngleBetween(const Vector3& a, const Vector3& b) {
    // Cross and dot product in double precision go through atan2, since an arc cosine loses nearly
    // all detail close to zero degrees, where some tests allow no more than 0.01.
    glm::dvec3 x = Flat(a), y = Flat(b);
    return static_cast<float>(std::atan2(glm::length(glm::cross(x, y)), glm::dot(x, y)) * 180 /
                              3.14159265358979);
}

// The boy stands at (0, 1, 0); balls come from 28 units ahead. His bat and body are switched
// off so that a flight can be watched all the way in.
class BallFlightTest : public BallsTest {
protected:
    BallFlightTest() {
        StartLevel();
        for (const auto& collider : boy().GetComponentsInChildren<engine::Collider>()) {
            collider->enabled = false;
        }
        for (const auto& collider :
             boy().bitRigidbody->GetComponentsInChildren<engine::Collider>()) {
            collider->enabled = false;
        }
        // Equal bounds take the chance out of the width: an ordinary ball's aim point lies exactly
        // 3 beside the boy unless a test asks for a miss.
        data().ballSpawnMinWidth = 3;
        data().ballSpawnMaxWidth = 3;
        data().ballSpawnMissWidthChance = 0;
    }

    Vector3 BoyPosition() { return boy().transform().position(); }

    // Places the ball, runs its first frame (the launch) and returns it.
    game::Ball& Launched(const Vector3& from, const Vector3* sequenceLine = nullptr) {
        game::Ball& ball = PlaceBall(from);
        // The line has to be set before the frame below, because the launch in that frame uses it.
        if (sequenceLine) ball.SequentialShot(*sequenceLine);
        sim().StepFrames(1);
        return ball;
    }
};

struct AimRow {
    const char* name;
    bool onboarding;
    float missChance;
    float startX;
    float expectedOffset;
};

TEST_F(BallFlightTest, AimsBesideTheBoyOnItsOwnSideAndNowAndThenWideToMiss) {
    const AimRow rows[] = {
        {"from the right", false, 0, 6, 3},
        {"from the left", false, 0, -6, -3},
        {"straight ahead counts as the right", false, 0, 0, 3},
        {"aimed to miss, right", false, 1, 6, 9},
        {"aimed to miss, left", false, 1, -6, -9},
        {"onboarding never aims to miss", true, 1, 6, 3},
    };
    // A full pull toward the aim point shows it in the first frame's heading.
    data().ballMoveDirectionCorrectionPercent = 1;
    for (const AimRow& row : rows) {
        SCOPED_TRACE(row.name);
        data().isOnBoardingLevel = row.onboarding;
        data().ballSpawnMissWidthChance = row.missChance;
        Vector3 from{row.startX, 1, 28};
        game::Ball& ball = Launched(from);
        // From x = 6 with offset 3 this is (-3, 0, -28); pushed forward it becomes (-3, 0, -27).
        // Both ends are at height 1, so the level part of the normalized launch has length 1 and
        // the speed is 5 x 0.7 = 3.5.
        Vector3 aim = BoyPosition() + Vector3(row.expectedOffset, 0, 0) - from;
        EXPECT_LT(AngleBetween(ball._rigidbody->velocity(), aim), 0.01f);
        // Launched along the aim pushed 1 unit forward, at 5 x the level's factor.
        Vector3 launch = engine::Normalized(aim + Vector3(0, 0, 1));
        float factor = row.onboarding ? 0.5f : 0.7f;
        EXPECT_NEAR(Speed(ball), 5 * factor * glm::length(Flat(launch)), 1e-4f);
        scene().Destroy(ball.gameObject());
    }
}

TEST_F(BallFlightTest, LaunchSpeedFollowsTheLevelsSpeedFactor) {
    struct Row {
        int level;
        bool onboarding;
        // The onboarding flag outranks the level: level 1 gives 0.5 with it and 0.6 without.
        // Levels 15 and 40 share 1.5, so the factor has stopped growing by then.
        float factor;
        float height;
    } rows[] = {
        {1, true, 0.5f, 1},
        {1, false, 0.6f, 1},
        {4, false, 0.9f, 1},
        {5, false, 0.1f, 1},
        {6, false, 1.05f, 1},
        {15, false, 1.5f, 1},
        {40, false, 1.5f, 1},
        // From high above the launch is steep, and only its level part counts.
        {6, false, 1.05f, 11},
    };
    data().ballMoveDirectionCorrectionPercent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + (row.onboarding ? " onboarding" : "") +
                     " height " + std::to_string(row.height));
        data().SetLevel(row.level);
        data().isOnBoardingLevel = row.onboarding;
        Vector3 from{0, row.height, 28};
        game::Ball& ball = Launched(from);
        // From height 11 the vector is (3, -10, -27), about 28.95 long with a level part of 27.17.
        // That share, 0.938, turns 5 x 1.05 = 5.25 into about 4.93.
        Vector3 launch = engine::Normalized(BoyPosition() + Vector3(3, 0, 1) - from);
        EXPECT_NEAR(Speed(ball), 5 * row.factor * glm::length(Flat(launch)), 1e-4f);
        scene().Destroy(ball.gameObject());
    }
}

TEST_F(BallFlightTest, SequenceBallsStartAlongTheirLineAndHomeOnTheBoyHimself) {
    Vector3 line = engine::Normalized(Vector3(1, 0, -1));
    // This would be a certain miss for an ordinary ball outside onboarding; it is set to show that
    // sequence balls ignore it.
    data().ballSpawnMissWidthChance = 1;
    Vector3 from{6, 1, 28};

    data().ballMoveDirectionCorrectionPercent = 0;
    game::Ball& unsteered = Launched(from, &line);
    EXPECT_TRUE(unsteered.isInSequence());
    EXPECT_LT(AngleBetween(unsteered._rigidbody->velocity(), line), 0.01f);
    EXPECT_NEAR(Speed(unsteered), 5 * 0.7f, 1e-4f) << "the line is level, so all of it counts";
    scene().Destroy(unsteered.gameObject());

    // With a full correction the first frame already points at the aim, so the heading reveals it:
    // the boy himself, along (-6, 0, -28).
    data().ballMoveDirectionCorrectionPercent = 1;
    game::Ball& steered = Launched(from, &line);
    EXPECT_LT(AngleBetween(steered._rigidbody->velocity(), BoyPosition() - from), 0.01f)
        << "no offset of its own, and never aimed to miss";
}

TEST_F(BallFlightTest, BendsTowardItsAimAndReachesTheNearBoySpeed) {
    data().ballNearBoySpeedMin = 15;
    data().ballNearBoySpeedMax = 15;
    Vector3 line = engine::Normalized(Vector3(1, 0, -1));
    Vector3 from{-6, 1, 28};
    struct Row {
        const char* name;
        float correction;
        bool bends;
    } rows[] = {{"steered", 0.1f, true}, {"no correction keeps the heading", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        data().ballMoveDirectionCorrectionPercent = row.correction;
        game::Ball& ball = Launched(from, &line);
        Vector3 aim = BoyPosition() - from;
        float startSpeed = Speed(ball);
        // Measured from the launch point, where the ratio is 1 and the speed is the launch speed.
        // With 3.5 at the start and 15 at the boy, half the distance gives 9.25.
        float startDistance = engine::Distance(from, BoyPosition());
        // Uncorrected, this is about 33 degrees: the line runs 45 degrees off straight ahead and
        // the aim 12 degrees to the same side. The steered ball must end within a tenth of its own
        // start angle.
        float startAngle = AngleBetween(ball._rigidbody->velocity(), aim);
        for (int frame = 0; frame < 60; ++frame) {
            sim().StepFrames(1);
            float distance = engine::Distance(ball.transform().position(), BoyPosition());
            // The speed runs from the launch speed to the near-boy speed with the distance left.
            EXPECT_NEAR(Speed(ball), engine::Lerp(15.0f, startSpeed, distance / startDistance),
                        1e-3f);
        }
        float angle = AngleBetween(ball._rigidbody->velocity(), aim);
        if (row.bends) {
            EXPECT_LT(angle, startAngle / 10);
        } else {
            EXPECT_NEAR(angle, startAngle, 1e-3f);
        }
        scene().Destroy(ball.gameObject());
    }
}

TEST_F(BallFlightTest, NeverFliesAboveTheBoy) {
    struct Row {
        const char* name;
        float startHeight;
    } rows[] = {{"from above is brought down at once", 6}, {"from below rises to him", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game::Ball& ball = Launched({6, row.startHeight, 28});
        float boyHeight = BoyPosition().y;
        float startDistance = engine::Distance(Vector3(6, row.startHeight, 28), BoyPosition());
        if (row.startHeight > boyHeight) {
            EXPECT_FLOAT_EQ(ball.transform().position().y, boyHeight);
        }
        float previous = ball.transform().position().y;
        // Stops at 40 percent of the launch distance, about 11.5 units out, so full height must be
        // reached well before the boy. The two checks inside also pin a ball that started above:
        // it may neither rise past him nor sink.
        while (engine::Distance(ball.transform().position(), BoyPosition()) >
               0.4f * startDistance) {
            sim().StepFrames(1);
            float height = ball.transform().position().y;
            EXPECT_LE(height, boyHeight);
            EXPECT_GE(height, previous - 1e-5f) << "glides toward 2 above the boy";
            previous = height;
        }
        EXPECT_FLOAT_EQ(ball.transform().position().y, boyHeight);
        scene().Destroy(ball.gameObject());
    }
}

TEST_F(BallFlightTest, WhenTheBoyDiesBallsFlyOnUnsteeredAndClearedOnesStillGo) {
    Vector3 line = engine::Normalized(Vector3(1, 0, -1));
    game::Ball& flying = Launched({-6, 1, 28}, &line);
    // A tracked reference, because the ball should be gone by the end of the test and the last
    // check asks exactly that.
    engine::Ref<game::Ball> cleared = Launched({6, 1, 28}, &line);
    sim().StepFrames(10);
    data().boyIsAlive = false;
    cleared->Destroy(0);
    // One frame with the boy dead passes before the velocity is noted, so the comparison covers
    // unsteered flight alone.
    sim().StepFrames(1);
    Vector3 velocity = flying._rigidbody->velocity();
    Vector3 position = flying.transform().position();
    sim().StepSeconds(1);
    EXPECT_LT(engine::Distance(flying._rigidbody->velocity(), velocity), 1e-4f) << "no bending";
    EXPECT_GT(engine::Distance(flying.transform().position(), position), 1.0f);
    EXPECT_FALSE(cleared) << "its shrink-away was not cut short";
}

}  // namespace
}  // namespace balls_test
