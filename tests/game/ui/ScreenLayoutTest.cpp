/*
 * Brings the game to a list of screens at several window sizes and fails when two visible labels
 * or buttons cover each other. Each case first sets the size and then drives the fixture to the
 * screen through real game calls and simulated seconds. What is drawn there becomes a list of
 * boxes in canvas coordinates, and the boxes are compared pair by pair. The size has to come
 * first, so that the screen is reached and laid out at the shape under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/runtime/AppLife.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/game/services/AdsTest.h"

namespace {

// What a player sees of one element: the letters of a label as laid out, or a button's face,
// as a box on the canvas.
struct Box {
    std::string name;
    engine::Vector2 min;
    engine::Vector2 max;
    // Not owned, and used only to find out whether one element sits inside another. It is valid as
    // long as the scene object lives, so the boxes should be used before the scene changes.
    const engine::Transform* transform;
};

// Needs at least one point, as the box starts at the first and grows from there: (1, 5) and (4, 2)
// give min (1, 2) and max (4, 5). The result is always upright, so a turned element gets a box
// larger than itself.
Box Around(const std::string& name, const engine::Transform& transform,
           const std::vector<engine::Vector2>& points) {
    Box box{name, points.front(), points.front(), &transform};
    for (const engine::Vector2& point : points) {
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

const engine::Font& GameFont() {
    // Loaded on the first call and kept for the rest of the run, so the cases share one font.
    static const engine::Font font = engine::Font::LoadGameFont();
    return font;
}

// Every label drawn with some colour and every button with a face, on any canvas. A panel
// that dims what lies beneath still lets it show through, so nothing under it is left out.
std::vector<Box> VisibleBoxes(engine::World& world) {
    std::vector<Box> boxes;
    for (const auto& text : world.scene().FindObjectsOfType<engine::Text>()) {
        if (!text->enabled || text->text.empty() || text->DrawColor().a <= 0.0f) continue;
        engine::Ref<engine::RectTransform> area = text->GetComponent<engine::RectTransform>();
        if (!area || !area->canvas()) continue;
        // Measures the laid-out letters and not the label's rectangle, so a short word in a wide
        // area doesn't collide through its empty space.
        const engine::Rect letters = engine::TextLayout(GameFont(), *text, area->rect()).bounds();
        const glm::mat3 toCanvas = area->LocalToCanvas();
        std::vector<engine::Vector2> corners;
        // All four corners are converted, because after a rotation two opposite ones would no
        // longer bound the letters. The third coordinate of 1 lets the matrix apply its
        // translation.
        for (const engine::Vector2& corner :
             {letters.min(), letters.max(), engine::Vector2(letters.min().x, letters.max().y),
              engine::Vector2(letters.max().x, letters.min().y)}) {
            corners.emplace_back(toCanvas * glm::vec3(corner, 1.0f));
        }
        std::string words = text->text;
        // Keeps a label of several lines on one line of the failure report.
        std::replace(words.begin(), words.end(), '\n', ' ');
        boxes.push_back(Around("\"" + words + "\"", text->transform(), corners));
    }
    for (const auto& button : world.scene().FindObjectsOfType<engine::Button>()) {
        // A bare press catcher under an overlay has no face to see.
        engine::Ref<engine::Image> face = button->GetComponent<engine::Image>();
        if (!face || !face->enabled || face->DrawColor().a <= 0.0f) continue;
        engine::Ref<engine::RectTransform> area = button->GetComponent<engine::RectTransform>();
        if (!area || !area->canvas()) continue;
        const auto corners = area->CanvasCorners();
        boxes.push_back(Around("button " + button->gameObject().name, button->transform(),
                               {corners.begin(), corners.end()}));
    }
    return boxes;
}

// Climbs from `inner` to the root and counts `inner` itself, so two components on the same object
// also enclose each other. A null `inner` gives false.
bool Encloses(const engine::Transform& outer, const engine::Transform* inner) {
    for (; inner; inner = inner->parent()) {
        if (inner == &outer) return true;
    }
    return false;
}

// Pairs of boxes that cover each other by more than a hair; a button's own label is part of it.
std::vector<std::string> Overlaps(const std::vector<Box>& boxes) {
    constexpr float kTouching = 2.0f;  // reference units: outlines may meet
    std::vector<std::string> overlaps;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        // Starting after `a` visits each pair once and never compares a box with itself.
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const Box& one = boxes[a];
            const Box& other = boxes[b];
            // Asked both ways round, because either of the two may be the parent.
            if (Encloses(*one.transform, other.transform) ||
                Encloses(*other.transform, one.transform)) {
                continue;
            }
            // The shared area runs from the larger minimum to the smaller maximum; for boxes apart
            // the difference is negative and fails the test below. Both directions must exceed the
            // limit: an overlap 10 wide but only 1 high is a touch, not a cover.
            const engine::Vector2 low = glm::max(one.min, other.min);
            const engine::Vector2 high = glm::min(one.max, other.max);
            if (high.x - low.x > kTouching && high.y - low.y > kTouching)
                overlaps.push_back(one.name + " and " + other.name);
        }
    }
    return overlaps;
}

struct ScreenSize {
    int width;
    int height;
};

// The phones' shapes from 16:9 to 20:9, and a landscape window.
constexpr ScreenSize kSizes[] = {{540, 960}, {390, 844}, {360, 800}, {960, 540}};

// Declared ahead because ScreenCase takes the fixture by reference, while the fixture in turn
// returns a list of ScreenCase.
class ScreenLayoutTest;

struct ScreenCase {
    const char* name;
    std::function<void(ScreenLayoutTest&)> reach;
};

// The parameter pairs a window size with an index into Screens(). That list is public because the
// suite's instantiation, outside the class, reads its length and names.
class ScreenLayoutTest : public services_test::AdsTest,
                         public testing::WithParamInterface<std::tuple<ScreenSize, int>> {
public:
    static const std::vector<ScreenCase>& Screens();

protected:
    void Shown(int level, float seconds) {
        // A best score above zero, so that its panel is visible and takes part in the comparison.
        data().SetBestScore(40);
        Start(level, true);
        sim().StepSeconds(seconds);
    }
    void Playing(float seconds) {
        Play(2);
        sim().StepSeconds(seconds);
    }
    // The best score beaten, so the level's end brings the new-best caption too.
    void ScoreAndPass(int level, float seconds) {
        // Set before the round starts, and low enough for the three hits below to beat; otherwise
        // the caption would be missing from the layout.
        data().SetBestScore(5);
        Play(level);
        for (int hit = 0; hit < 3; ++hit)
            core().BallHit(theBoy().transform().position());
        core().LevelPassed();
        sim().StepSeconds(seconds);
    }
    // The time and the reason together choose the screen: 31 seconds with a sequence shot leads to
    // the continue offer, 5 seconds with a bomb to the game-over screen. One more second is run
    // before anything is measured.
    void Lose(float seconds, const std::string& reason) {
        data().SetBestScore(50);
        Play();
        core().BallHit(theBoy().transform().position());
        data().SetReasonPlayerDied(reason);
        PlayAndLose(seconds);
        sim().StepSeconds(1.0f);
    }
};

const std::vector<ScreenCase>& ScreenLayoutTest::Screens() {
    // The lambdas may call the protected helpers only because they are written inside a member
    // function. Timing matters as much as the calls: passing level 3 shows the teaser after 0.6
    // seconds and the reveal after 3.0.
    static const std::vector<ScreenCase> screens = {
        {"Main", [](ScreenLayoutTest& t) { t.Shown(2, 2.0f); }},
        {"Settings",
         [](ScreenLayoutTest& t) {
             t.Shown(2, 1.0f);
             t.ui().ToggleSettings();
             t.sim().StepSeconds(1.0f);
         }},
        // The console's rebuild brings the main screen back over a round in play.
        {"MainAfterARound",
         [](ScreenLayoutTest& t) {
             t.Playing(1.0f);
             t.core().BallHit(t.theBoy().transform().position());
             t.ui().ShowMainScreen();
             t.sim().StepSeconds(0.5f);
         }},
        {"Play", [](ScreenLayoutTest& t) { t.Playing(1.0f); }},
        {"Paused",
         [](ScreenLayoutTest& t) {
             t.Playing(1.0f);
             // Sends the app event directly, with no SDL event in between. The half second after
             // it is simulated with the round already paused.
             t.world().appLife().Notify(engine::AppEvent::EnteredBackground);
             t.sim().StepSeconds(0.5f);
         }},
        {"LevelComplete", [](ScreenLayoutTest& t) { t.ScoreAndPass(2, 2.5f); }},
        {"UnlockTeaser", [](ScreenLayoutTest& t) { t.ScoreAndPass(3, 0.6f); }},
        {"UnlockReveal", [](ScreenLayoutTest& t) { t.ScoreAndPass(3, 3.0f); }},
        {"ContinueOffer",
         [](ScreenLayoutTest& t) { t.Lose(31.0f, game::GameData::ReasonSequenceShot()); }},
        {"GameOver", [](ScreenLayoutTest& t) { t.Lose(5.0f, game::GameData::ReasonBomb()); }},
    };
    return screens;
}

TEST_P(ScreenLayoutTest, NoTwoLabelsOrButtonsCoverEachOther) {
    const auto& [size, screen] = GetParam();
    world().screen().SetSize(size.width, size.height);
    const ScreenCase& c = Screens()[screen];
    c.reach(*this);

    const std::vector<Box> boxes = VisibleBoxes(world());
    // Without this an empty screen would pass, since no boxes means no pairs.
    ASSERT_FALSE(boxes.empty()) << "nothing on the screen to lay out";
    std::ostringstream found;
    // Pairs are gathered first, so a single failure names every overlap on the screen.
    for (const std::string& overlap : Overlaps(boxes))
        found << "\n  " << overlap;
    EXPECT_TRUE(found.str().empty())
        << c.name << " at " << size.width << "x" << size.height << " overlaps:" << found.str();
}

// Combines every size with every screen, 4 by 10. The range ends at the list's length, so a screen
// added to Screens() is covered without a change here.
INSTANTIATE_TEST_SUITE_P(
    EveryScreenAtEveryShape, ScreenLayoutTest,
    testing::Combine(testing::ValuesIn(kSizes),
                     testing::Range(0, static_cast<int>(ScreenLayoutTest::Screens().size()))),
    [](const auto& info) {
        // Builds names such as "MainAt540x960". They must be unique, so neither a screen name nor
        // a size may appear twice.
        const ScreenSize size = std::get<0>(info.param);
        return std::string(ScreenLayoutTest::Screens()[std::get<1>(info.param)].name) + "At" +
               std::to_string(size.width) + "x" + std::to_string(size.height);
    });

}  // namespace
