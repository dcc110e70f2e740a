/*
 * Checks the feedback drawn over a running round: scores that float up from the hit point, a
 * single praise word at a time, and the screen flash. The fixture builds the canvas and shows the
 * in-game layer; tests then spawn labels through PerfectScoringUI and read them back as the living
 * children of its two parent transforms. Time is stepped between checks, so position, scale and
 * alpha are sampled part-way through each animation. The rule that stacks scores is also tested as
 * a plain function on positions, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FlashUI.h"
#include "game/ui/FloatingPerfect.h"
#include "game/ui/PerfectScoringUI.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using engine::Vector3;

class FeedbackTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Build();
        // Needed before any spawn: while the layer is hidden, the spawn calls create nothing.
        ui().ShowInGameUI();
    }

    game::PerfectScoringUI& feedback() { return *ui().PerfectScoringUI(); }

    std::vector<engine::Transform*> Labels(const engine::Ref<engine::Transform>& parent) {
        std::vector<engine::Transform*> alive;
        for (engine::Transform* child : parent->children()) {
            // A destroyed label can still be listed under its parent for a while. Skipping it lets
            // the tests count right after a spawn or a clear, without stepping a frame.
            if (child->alive()) alive.push_back(child);
        }
        return alive;
    }
    std::vector<engine::Transform*> Scores() { return Labels(feedback().scoreParent); }
    std::vector<engine::Transform*> Perfects() { return Labels(feedback().perfectParent); }
    // The reference points into the label's own Text component, so it must not be used after the
    // label is gone.
    static const std::string& TextOn(engine::Transform* label) {
        return label->gameObject().GetComponent<engine::Text>()->text;
    }
    // A world point that the camera at the origin sees at this viewport point.
    Vector3 SeenAt(float vx, float vy) { return camera().ViewportToWorldPoint({vx, vy, 12.0f}); }
};

TEST_F(FeedbackTest, WorldPointsMapOntoTheCanvasRelativeToItsPivot) {
    // Expected is (viewport - pivot) times the canvas size of 1080 by 1920. With the pivot at (1,
    // 0.25) the centre of the view gives (0.5 - 1) * 1080 = -540 and (0.5 - 0.25) * 1920 = 480.
    struct Case {
        engine::Vector2 pivot;
        float vx, vy;
        engine::Vector2 expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 0.5f, 0.5f, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, 0.5f, 0.5f, {540.0f, 960.0f}},
        {{1.0f, 0.25f}, 0.5f, 0.5f, {-540.0f, 480.0f}},
        {{0.5f, 0.5f}, 0.25f, 1.0f, {-270.0f, 960.0f}},
        {{0.5f, 0.5f}, 0.0f, 0.0f, {-540.0f, -960.0f}},
    };
    engine::RectTransform& area = *ui().GetComponent<engine::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " viewport "
                                        << c.vx << "," << c.vy);
        area.SetPivot(c.pivot);
        const Vector3 point = feedback().WorldToCanvasPosition(SeenAt(c.vx, c.vy));
        EXPECT_NEAR(point.x, c.expected.x, 0.05f);
        EXPECT_NEAR(point.y, c.expected.y, 0.05f);
        // The hit point's depth is dropped, which keeps labels in the plane of the canvas.
        EXPECT_EQ(point.z, 0.0f);
    }
    area.SetPivot({0.5f, 0.5f});
}

TEST_F(FeedbackTest, NothingFloatsWhileTheLayerIsHidden) {
    feedback().DeactivateTab();
    feedback().SpawnFloatingScore("10", SeenAt(0.5f, 0.3f));
    feedback().SpawnFloatingPerfect(2);
    EXPECT_TRUE(Scores().empty());
    EXPECT_TRUE(Perfects().empty());
}

TEST_F(FeedbackTest, FloatingScoresStandSideBySideAtTheirHitPoints) {
    feedback().SpawnFloatingScore("10", SeenAt(0.25f, 0.3f));
    Frames(6);
    feedback().SpawnFloatingScore("25!", SeenAt(0.75f, 0.35f));
    const std::vector<engine::Transform*> labels = Scores();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(TextOn(labels[0]), "+10");
    EXPECT_EQ(TextOn(labels[1]), "+25!");
    // A quarter of the way across is (0.25 - 0.5) * 1080 = -270 from the middle. The two labels
    // are 540 apart, so neither pushes the other up.
    EXPECT_NEAR(labels[0]->localPosition().x, -270.0f, 0.1f);
    EXPECT_NEAR(labels[1]->localPosition().x, 270.0f, 0.1f);
    EXPECT_NEAR(labels[1]->localPosition().y, 0.35f * 1920.0f - 960.0f, 0.1f);
}

TEST(FloatingScoreStack, ANewScorePushesTheOnesInItsWayUpInOrder) {
    // raises runs parallel to live: entry i is how far label i has to move up, or 0 if it may
    // stay.
    struct Case {
        const char* name;
        std::vector<engine::Vector2> live;
        std::vector<float> raises;
    };
    // A new score at (0, 0); labels 100 apart are clear, those within 50 across are in the way.
    const engine::Vector2 spawn{0.0f, 0.0f};
    // Labels are settled from the bottom up, whatever their order in the list. In the column case
    // the one at 20 goes to 100, a raise of 80; the one at 90 must then clear that and goes to
    // 200, a raise of 110; the one at 300 is already clear. A label at -60 is less than 100 below
    // the new score, so it is lifted 160 to stand at 100, while one at -120 stays.
    for (const Case& c : {
             Case{"nothing live", {}, {}},
             Case{"clear above", {{0, 150}}, {0}},
             Case{"just covered", {{0, 40}}, {60}},
             Case{"on the spot", {{0, 0}}, {100}},
             Case{"a column, listed newest first", {{0, 20}, {0, 90}, {0, 300}}, {80, 110, 0}},
             Case{"beside it", {{60, 0}}, {0}},
             Case{"well below", {{0, -120}}, {0}},
             Case{"slightly below still covers", {{10, -60}}, {160}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::PerfectScoringUI::StackRaises(spawn, c.live, 100.0f, 50.0f), c.raises);
    }
}

TEST_F(FeedbackTest, ScoresOnTheSameSpotStackAndTheTopOneGivesWay) {
    const float spacing = feedback().scoreStackSpacing;
    ASSERT_GT(spacing, 0.0f);
    const Vector3 hit = SeenAt(0.5f, 0.3f);
    feedback().SpawnFloatingScore("60", hit);
    Frames(2);
    feedback().SpawnFloatingScore("90", hit);
    std::vector<engine::Transform*> labels = Scores();
    ASSERT_EQ(labels.size(), 2u);
    // The older label is the one that moves, by the full spacing, and the new score stays at its
    // hit point.
    EXPECT_NEAR(labels[0]->localPosition().y - labels[1]->localPosition().y, spacing, 0.1f)
        << "+60 stands clear above +90";

    // More hits on the spot than the rise has room for: the oldest go, none above the top.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        feedback().SpawnFloatingScore("30", hit);
    }
    const float top = feedback().scoreFlowFinish->transform().localPosition().y;
    labels = Scores();
    // Fourteen scores were spawned in all, so a smaller number shows that some were removed to
    // make room.
    EXPECT_LT(labels.size(), 14u);
    for (engine::Transform* label : labels)
        EXPECT_LE(label->localPosition().y, top);
}

TEST_F(FeedbackTest, AFloatingScorePopsInThenRisesFadingAndGoes) {
    const Vector3 hit = SeenAt(0.5f, 0.25f);
    // A quarter of the way up a canvas 1920 high whose origin is in the middle: 480 - 960 = -480.
    const float startY = 0.25f * 1920.0f - 960.0f;
    const float finishY = feedback().scoreFlowFinish->transform().localPosition().y;
    ASSERT_GT(finishY, startY) << "scores rise";
    feedback().SpawnFloatingScore("10", hit);
    // at() throws if no label was spawned, where plain indexing would be undefined. The reference
    // is not used after the last step below, when the label no longer exists.
    engine::Transform& label = *Scores().at(0);
    const engine::Text& text = *label.gameObject().GetComponent<engine::Text>();
    const engine::Color fullColor = text.color;
    EXPECT_LT(label.localScale().x, 0.1f) << "starts from nothing";

    // The pop-in takes 0.4 s: half size here, full size after the next step. The rise and the fade
    // share the following 0.4 s, so 0.6 s after the spawn both are about half done.
    Seconds(0.2f);
    EXPECT_NEAR(label.localScale().x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(label.localPosition().y, startY) << "no rise during the pop-in";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);

    Seconds(0.2f);
    EXPECT_NEAR(label.localPosition().y, (startY + finishY) / 2, 25.0f);
    EXPECT_NEAR(text.color.a, fullColor.a / 2, 0.07f);
    EXPECT_NEAR(label.localPosition().x, 0.0f, 0.1f) << "straight up";
    Seconds(0.25f);
    EXPECT_TRUE(Scores().empty()) << "gone after 0.8 s";
}

TEST_F(FeedbackTest, OneFloatingPerfectAtATime) {
    feedback().SpawnFloatingPerfect(2);
    ASSERT_EQ(Perfects().size(), 1u);
    EXPECT_EQ(TextOn(Perfects()[0]), "NICE x2");
    Seconds(0.3f);
    feedback().SpawnFloatingPerfect(3);
    // The new word replaces the old one within the call; no frame has been stepped since the
    // spawn.
    ASSERT_EQ(Perfects().size(), 1u);
    EXPECT_EQ(TextOn(Perfects()[0]), "GREAT x3");
    // The second runs its own full course: still there after the first would have ended.
    const game::FloatingPerfect& praise =
        *Perfects()[0]->gameObject().GetComponent<game::FloatingPerfect>();
    const float life = praise.sizeIncrTimer + praise.fadePause + praise.fadeTimer;
    // The first word started 0.3 s earlier, so by now it would be 0.1 s past its end. A label
    // still there must be the second one on its own clock.
    Seconds(life - 0.2f);
    EXPECT_EQ(Perfects().size(), 1u);
    Seconds(0.3f);
    EXPECT_TRUE(Perfects().empty());
}

TEST_F(FeedbackTest, PraiseWordsFollowTheMultiplierAndRunOutIntoRandomOnes) {
    const std::vector<std::string>& words = feedback().perfectWords;
    ASSERT_GE(words.size(), 4u);
    for (int mult = 2; mult < 2 + static_cast<int>(words.size()); ++mult) {
        feedback().SpawnFloatingPerfect(mult);
        // Multiplier 2 takes the first word, so the index is mult - 2.
        EXPECT_EQ(TextOn(Perfects().at(0)), words[mult - 2] + " x" + std::to_string(mult));
    }
    std::vector<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        // Begins at the first multiplier beyond the list, where mult - 2 equals its size and a
        // word has to be drawn instead.
        const int mult = 2 + static_cast<int>(words.size()) + i;
        feedback().SpawnFloatingPerfect(mult);
        const std::string& shown = TextOn(Perfects().at(0));
        const std::string suffix = " x" + std::to_string(mult);
        // Checked before the suffix is cut off, since a text shorter than the suffix would make
        // the unsigned length below wrap round.
        ASSERT_TRUE(shown.ends_with(suffix)) << shown;
        const std::string word = shown.substr(0, shown.size() - suffix.size());
        ASSERT_NE(std::find(words.begin(), words.end(), word), words.end()) << shown;
        drawn.push_back(word);
    }
    std::sort(drawn.begin(), drawn.end());
    // unique only drops neighbouring repeats, hence the sort. The distance is the number of
    // different words, and 40 draws must give at least three.
    EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 2) << "a random word";
}

TEST_F(FeedbackTest, AFloatingPerfectFliesInRestsAndFliesBack) {
    feedback().SpawnFloatingPerfect(2);
    engine::Transform& label = *Perfects().at(0);
    const game::FloatingPerfect& praise = *label.gameObject().GetComponent<game::FloatingPerfect>();
    // The word rests at perfectSpawnSpot; perfectFinishSpot is both where it comes from and where
    // it returns.
    const Vector3 rest = feedback().perfectSpawnSpot->transform().localPosition();
    const Vector3 source = feedback().perfectFinishSpot->transform().localPosition();
    // Without a real distance between the two spots, the nearer and farther checks below would
    // prove little.
    ASSERT_GT(glm::distance(rest, source), 100.0f);
    EXPECT_GT(label.localScale().x, 1.2f) << "starts large";
    EXPECT_LT(glm::distance(label.localPosition(), source), glm::distance(rest, source) / 2)
        << "starts near its source";

    Seconds(praise.sizeIncrTimer + 0.05f);  // fly-in done, resting
    EXPECT_NEAR(glm::distance(label.localPosition(), rest), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);
    // The 0.05 s from the step before carries over, so this is slightly past the middle of the way
    // back.
    Seconds(praise.fadePause + praise.fadeTimer / 2);  // half-way back
    EXPECT_LT(label.localScale().x, 0.95f);
    EXPECT_LT(glm::distance(label.localPosition(), source), glm::distance(rest, source));
    Seconds(praise.fadeTimer / 2 + 0.05f);
    EXPECT_TRUE(Perfects().empty());
}

// A praise word must read over sea and lava: in its own colour all along (no wash through grey
// as it fades), fully opaque most of its life, with an outline.
TEST_F(FeedbackTest, APraiseWordKeepsItsColourAndIsFullyOpaqueMostOfItsLife) {
    feedback().SpawnFloatingPerfect(2);
    // Held as a Ref because the loop below runs until the label is destroyed, and the Ref then
    // turns false.
    engine::Ref<engine::Text> word = Perfects().at(0)->gameObject().GetComponent<engine::Text>();
    EXPECT_GT(word->outlineWidth, 0.0f);
    EXPECT_GT(word->outlineColor.a, 0.8f);
    int frames = 0;
    int opaque = 0;
    engine::Color full{0.0f};
    // The frame limit keeps a word that never goes away from hanging the test; the assertion after
    // the loop reports that case.
    while (word && frames < 600) {
        const engine::Color now = word->color;
        if (now.a >= 0.99f) {
            ++opaque;
            full = now;
        }
        // Alpha stays 0 in full until the first opaque frame, so there is nothing to compare
        // before that. Afterwards red, green and blue must hold while only alpha falls.
        if (full.a > 0.0f) {
            EXPECT_NEAR(now.r, full.r, 1e-3f);
            EXPECT_NEAR(now.g, full.g, 1e-3f);
            EXPECT_NEAR(now.b, full.b, 1e-3f);
        }
        ++frames;
        Frames(1);
    }
    ASSERT_LT(frames, 600) << "it never went";
    EXPECT_GT(opaque, frames / 2) << opaque << " of " << frames << " frames at full colour";
}

TEST_F(FeedbackTest, HidingTheLayerClearsWhatFloats) {
    feedback().SpawnFloatingScore("10", SeenAt(0.5f, 0.3f));
    feedback().SpawnFloatingPerfect(2);
    feedback().ClearScreen();
    // Checked with no frame stepped, so the labels have to be gone as soon as ClearScreen returns.
    // ShowGameOver must do the same below.
    EXPECT_TRUE(Scores().empty());
    EXPECT_TRUE(Perfects().empty());
    feedback().SpawnFloatingScore("10", SeenAt(0.5f, 0.3f));
    ui().ShowGameOver();
    EXPECT_TRUE(Scores().empty());
    Frames(2);
}

TEST_F(FeedbackTest, TheFlashFadesOnceAndDoesNotRestartWhileRunning) {
    game::FlashUI& flashUI = *ui().flashUI;
    engine::GameObject& flashObject = *flashUI.flash;
    const engine::Image& image = *flashObject.GetComponent<engine::Image>();
    // Read before the first flash, so this is the brightness that a flash starts from.
    const float startAlpha = image.color.a;
    Frames(1);  // flashes start inside a frame
    ui().Flash();
    ASSERT_TRUE(flashObject.activeSelf());
    EXPECT_GT(image.color.a, 0.5f);
    EXPECT_LT(image.color.a, startAlpha) << "the first step runs at once";

    Seconds(0.15f);
    const float midway = image.color.a;
    // Half of the 0.3 s fade has passed, so about half the alpha is left.
    EXPECT_NEAR(midway, startAlpha / 2, 0.1f);
    ui().Flash();
    Frames(1);
    // A restart would have put the alpha back near its starting value, well above midway.
    EXPECT_LT(image.color.a, midway) << "a running flash goes on fading";

    // Brings the total to more than 0.35 s since the first flash. Had the second call started a
    // new fade, the object would still be active here.
    Seconds(0.2f);
    EXPECT_FALSE(flashObject.activeSelf()) << "ends after 0.3 s";
    ui().Flash();
    EXPECT_GT(image.color.a, midway) << "the next flash starts bright again";
}

}  // namespace
