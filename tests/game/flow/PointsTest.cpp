/*
 * Checks the points formula on its own, without a scene, by passing level, streak and ship count
 * straight to Points and comparing the result with a table.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/Points.h"

namespace {

using game::Points;
using game::Scored;

// Serves both as a huge input and as the ceiling that results must stop at.
constexpr int kMax = std::numeric_limits<int>::max();

// A ball earns level * streak, as in 12 * 3 = 36. A bomb doubles that for each ship, so 4 * 3 * 2
// * 3 = 72, and no ship means no points.
TEST(PointsTest, EachMomentIsWorthItsShareOfLevelStreakAndShips) {
    struct Row {
        const char* name;
        Scored what;
        int level, perfect, shipHits;
        int points;
    } rows[] = {
        // The onboarding counts the streak alone, whatever level the profile shows.
        {"onboarding first hit", Scored::OnboardingHit, 1, 1, 1, 1},
        {"onboarding streak", Scored::OnboardingHit, 7, 4, 1, 4},
        {"level one, no streak", Scored::BattedBall, 1, 1, 1, 1},
        {"level times streak", Scored::BattedBall, 12, 3, 1, 36},
        {"ship count ignored for balls", Scored::BattedBall, 5, 2, 9, 10},
        {"one ship doubles a ball", Scored::BombBurst, 5, 1, 1, 10},
        {"every ship counts", Scored::BombBurst, 4, 3, 3, 72},
        {"a bomb that took no ship", Scored::BombBurst, 4, 3, 0, 0},
        // Huge profiles saturate instead of wrapping into negative scores.
        {"ball at the int limit", Scored::BattedBall, kMax, 2, 1, kMax},
        {"bomb streak doubling saturates", Scored::BombBurst, 1, kMax, 1, kMax},
        {"bomb ships times level saturates", Scored::BombBurst, kMax, 1, 3, kMax},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Points(row.what, row.level, row.perfect, row.shipHits), row.points);
    }
}

}  // namespace
