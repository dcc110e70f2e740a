/*
 * Checks game::BattedVelocity as a plain function, with no scene or physics. A table of contact
 * velocities is compared with hand-worked flights, then a second test changes the bounds and the
 * speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/balls/BattedFlight.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_LT(engine::Distance(actual, expected), 1e-3f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

// Take "hard to the left": its direction has x = -20 / 20.6 = -0.97, held to -0.4, while up rises
// from 0 to 0.1 and forward from -5 to 0.75. The widest flight, 0.4 sideways to 0.75 forward, is
// 28.07 degrees off.
TEST(BattedFlightTest, ShapesTheContactVelocityIntoAForwardFlightAtOneSpeed) {
    struct Row {
        const char* name;
        Vector3 contact;
        float speedFactor;
        // Before the speed is set: sideways from the direction, up and forward from the velocity.
        Vector3 shaped;
    } rows[] = {
        {"straight back at the boy", {0, 0, -15}, 1, {0, 0.1f, 0.75f}},
        {"hard to the left", {-20, 0, -5}, 1, {-0.4f, 0.1f, 0.75f}},
        {"fast up and away", {30, 5, 20}, 1, {0.4f, 0.2f, 1}},
        {"inside every bound", {3, 0.15f, 0.9f}, 1, {0.4f, 0.15f, 0.9f}},
        {"barely moving", {0.001f, 0, 0.001f}, 1, {0.4f, 0.1f, 0.75f}},
        {"standing still", {0, 0, 0}, 1, {0, 0.1f, 0.75f}},
        {"the completing ball", {0, 0, -15}, 1.6f, {0, 0.1f, 0.75f}},
    };
    const game::BattedFlight flight;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vector3 velocity = game::BattedVelocity(row.contact, flight, row.speedFactor);
        // Normalizing leaves the shape only the direction; the completing ball's speed is 60 * 1.6
        // = 96.
        ExpectNear(velocity, 60.0f * row.speedFactor * engine::Normalized(row.shaped));
        // However it was struck, the ball never leaves more than 28 degrees off straight ahead.
        EXPECT_LE(std::atan2(std::abs(velocity.x), velocity.z) * engine::kRad2Deg, 28.1f);
    }
}

TEST(BattedFlightTest, TheSceneMayReshapeTheFlight) {
    // Fields not named keep their defaults, so up is still raised to 0.1.
    const game::BattedFlight wide{.speed = 40.0f, .maxSideways = 1.0f, .maxForward = 2.0f};
    ExpectNear(game::BattedVelocity({-30, 0, 1.5f}, wide, 1.0f),
               40.0f * engine::Normalized(Vector3(-0.9988f, 0.1f, 1.5f)));
}

}  // namespace
