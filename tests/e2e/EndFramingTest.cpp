#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/ui/HudLayout.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameCore.h"
#include "game/player/Boy.h"
#include "tests/e2e/PlayTest.h"

namespace {

struct FramingCase {
    const char* name;
    int level;
    int width;
    int height;
    bool lose;
};

void PrintTo(const FramingCase& row, std::ostream* out) {
    *out << row.name;
}

// Canvas units from the bottom edge to the top of the screens' big button, and from the
// middle down to the top of a lost round's title.
constexpr float kMainButtonTop = 380.0f + 105.0f;
constexpr float kLostTitleTopBelowMiddle = 205.0f;

// The real game played by the bot to a level's end, or a round lost to a bomb; then the
// camera's moves run out and the boy must stand where the screen's panels leave him in view.
class EndFramingTest : public e2e_test::PlayTest,
                       public testing::WithParamInterface<FramingCase> {};

TEST_P(EndFramingTest, TheEndOfARoundShowsTheBoyBetweenThePanels) {
    const FramingCase& c = GetParam();
    world().screen().SetSize(c.width, c.height);
    Open(c.level);
    if (c.lose) {
        ASSERT_TRUE(PlayUntil([&] { return data().targetsReadyToShot; }, 30.0f));
        sim().StepSeconds(3.0f);
        scene().FindObjectOfType<game::GameCore>()->BombBoyHit();
    } else {
        ASSERT_TRUE(PlayUntilScreen(Screen::LevelPassed, 200.0f));
    }
    sim().StepSeconds(8.0f);

    const float height = scene().FindObjectOfType<engine::Canvas>()->size().y;
    const engine::Vector3 boy =
        engine::Camera::main(world())->WorldToViewportPoint(data().Boy()->transform().position());
    EXPECT_GT(boy.z, 0.0f) << "in front of the camera";
    EXPECT_GT(boy.x, 0.05f);
    EXPECT_LT(boy.x, 0.95f);
    if (c.lose) {
        const float bestBottom = -content::hud_layout::kBestScoreY + 40.0f;
        EXPECT_GT(boy.y, 0.5f - kLostTitleTopBelowMiddle / height) << "above the title";
        EXPECT_LT(boy.y, 1.0f - bestBottom / height) << "below the best score";
    } else {
        EXPECT_GT(boy.y, kMainButtonTop / height) << "above the NEXT button";
        EXPECT_LT(boy.y, 0.5f) << "below the title";
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, EndFramingTest,
                         testing::Values(FramingCase{"PassedLevel2Tall", 2, 390, 844, false},
                                         FramingCase{"PassedLevel5Tall", 5, 390, 844, false},
                                         FramingCase{"PassedLevel2Wide", 2, 960, 540, false},
                                         FramingCase{"PassedLevel12", 12, 540, 960, false},
                                         FramingCase{"PassedLevel55Narrow", 55, 360, 800, false},
                                         FramingCase{"LostLevel2Tall", 2, 390, 844, true},
                                         FramingCase{"LostLevel30", 30, 540, 960, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
