// The debug console on the real scene: each operation as a panel control would call it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugCharacterTracker.h"
#include "game/debug/DebugConsole.h"
#include "game/debug/DebugFingerTracker.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/SettingsUI.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/game/flow/RoundTest.h"

namespace {

using math_expect::Near;

// Shared by the tests below, including the parameterized and press suites. It keeps no state of
// its own: each accessor asks the scene or the game data again, which matters because closing the
// console replaces the level.
class DebugConsoleTest : public flow_test::RoundTest {
protected:
    // Looks the console up anew on each call and dereferences the result at once, so the scene
    // must already hold one.
    game::DebugConsole& console() { return *scene().FindObjectOfType<game::DebugConsole>(); }
    // The level instance now in the scene; a rebuild replaces it.
    engine::Ref<game::Level> CurrentLevel() { return data().CurrentLevel(); }
    // Both halves are needed: the main screen could be showing over a round that is still being
    // played.
    bool OnMainScreenBeforePlay() { return ui().mainUI->IsActive() && !data().BoyIsPlaying(); }
};

TEST_F(DebugConsoleTest, ItStartsClosedAndOpensAtTheTopWithTheCurrentNames) {
    Start(7, true);
    EXPECT_FALSE(console().IsOpen());
    // The name arrays run parallel to the data's lists, one name per entry, so an index into one
    // is an index into the other. A length mismatch ends the test here, before names are compared
    // by index.
    ASSERT_EQ(console().boyNamesArray.size(), data().inGamePlayers.size());
    ASSERT_EQ(console().ballNamesArray.size(), data().DEBUG_ballPrefabsList.size());
    ASSERT_EQ(console().envNamesArray.size(), data().levels.size());

    console().OpenTab();
    EXPECT_TRUE(console().IsOpen());
    EXPECT_TRUE(Near(console().contentTab->localPosition(), engine::Vector3(0, -5000, 0)));
    // The names shown on opening come from the indices in effect now, not from a choice made
    // earlier in the panel.
    EXPECT_EQ(console().envName, data().levels[data().DEBUG_envIndex()].name());
    EXPECT_EQ(console().boyName, data().inGamePlayers[data().DEBUG_boyIndex()].name());
    EXPECT_EQ(console().ballName, data().DEBUG_ballPrefabsList[data().DEBUG_ballIndex()].name());
    // Level 7 is a tenth of the way up both curves: the rate's rises to 2.2 by level 25.
    EXPECT_EQ(console().ballSpawnSpeedModifierPlaceHolder, "1.12");
    // A tenth of the rate's climb is 1 + 0.1 × (2.2 − 1) = 1.12. The texts carry no padding zeros,
    // so the speed reads 1.1 and not 1.10.
    EXPECT_EQ(console().ballMoveSpeedModifierPlaceHolder, "1.1");
}

TEST_F(DebugConsoleTest, ClosingRebuildsTheLevelOnTheMainScreenEvenFromTheMiddleOfARound) {
    Play(4);
    // Waiting for a first ball makes sure there is a running round for the closing to tear down.
    WaitUntil([&] { return data().BallsSpawned() > 0; }, "a ball is fired");
    // In the slow motion of a perfect hit.
    core().SlowMotion();
    // This reference turns false once its level is destroyed, so it tells a real rebuild from a
    // level that was merely reset in place.
    const engine::Ref<game::Level> before = CurrentLevel();
    console().OpenTab();
    console().CloseTab();

    EXPECT_FALSE(console().IsOpen());
    // Slow motion has to be undone in both the time scale and the fixed step; a check of one alone
    // would miss the other being left at its slow value.
    EXPECT_EQ(world().time().timeScale(), 1.0f) << "the main screen runs at the normal pace";
    EXPECT_EQ(world().time().fixedDeltaTime(), core().fixedStepAtNormalTime);
    EXPECT_FALSE(before) << "the old level is gone";
    ASSERT_TRUE(CurrentLevel());
    EXPECT_TRUE(OnMainScreenBeforePlay());
    EXPECT_FALSE(input().canControl);
    EXPECT_EQ(BallsInScene(), 0u);
    // The count is taken after closing, then four seconds are run. A spawning routine left over
    // from the old round would raise it in that time.
    const int fired = data().BallsSpawned();
    sim().StepSeconds(4);
    EXPECT_EQ(data().BallsSpawned(), fired) << "no round runs behind the main screen";
}

// One text typed into the level field and the level expected afterwards. The test starts on level
// 7, so an expected 7 means the text was refused.
struct LevelTextCase {
    const char* text;
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failing row would be printed as raw bytes.
void PrintTo(const LevelTextCase& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class SetLevelTest : public DebugConsoleTest,
                     public ::testing::WithParamInterface<LevelTextCase> {};

// Every row starts from level 7 and expects a rebuild, so a refused text still costs the old
// level; only the level number tells the two outcomes apart.
TEST_P(SetLevelTest, AWholeNumberJumpsThereAnythingElseRebuildsTheCurrentLevel) {
    Start(7, true);
    const engine::Ref<game::Level> before = CurrentLevel();
    console().SetLevel(GetParam().text);
    EXPECT_EQ(data().Level(), GetParam().level);
    EXPECT_FALSE(before) << "rebuilt either way";
    ASSERT_TRUE(CurrentLevel());
    // The label is checked apart from the data because a rebuild that left the progress bar alone
    // would still pass the check on the level number.
    EXPECT_EQ(ui().LevelProgressUI()->currentLevelText->text, std::to_string(GetParam().level));
    EXPECT_TRUE(OnMainScreenBeforePlay());
}

// Spaces around a number are tolerated, but the whole text must be the number: "12.5" and "12a"
// are not cut down to 12. Zero and negatives fall below the first level and 99999999999 overflows
// a 32-bit int. 100001 would fit one, so its refusal shows a separate upper limit.
INSTANTIATE_TEST_SUITE_P(Texts, SetLevelTest,
                         ::testing::Values(LevelTextCase{"12", 12}, LevelTextCase{" 12 ", 12},
                                           LevelTextCase{"twelve", 7}, LevelTextCase{"12.5", 7},
                                           LevelTextCase{"", 7}, LevelTextCase{"12a", 7},
                                           LevelTextCase{"0", 7}, LevelTextCase{"-3", 7},
                                           LevelTextCase{"99999999999", 7},
                                           LevelTextCase{"100001", 7}));

// Either way the factor ends up frozen. A good text freezes the number entered, while a bad one
// freezes whatever the curve gave just before the call.
TEST_F(DebugConsoleTest, FactorTextsFreezeTheEnteredValueOrTheCurvesValueOfTheMoment) {
    Start(30, true);
    struct Row {
        const char* text;
        bool parses;
    };
    // Only 2.5 is accepted. The comma is no decimal sign, and "3.4e38" fits a float yet is refused
    // for its size. As 2.5 passes and 10.5 does not, the upper limit lies between them.
    for (const Row& row :
         {Row{"nonsense", false}, Row{"2.5", true}, Row{"inf", false}, Row{"-1", false},
          Row{"1,5", false}, Row{"1e9", false}, Row{"3.4e38", false}, Row{"10.5", false}}) {
        SCOPED_TRACE(row.text);
        // Unfreezing comes before the two reads below; otherwise they would return the value
        // frozen by the previous row instead of the curve's.
        data().DEBUG_freezeBallRate = data().DEBUG_freezeBallSpeed = false;
        const float rate = data().RateModifierCalculated();
        const float speed = data().SpeedModifierCalculated();
        console().SetBallSpawnSpeed(row.text);
        console().SetBallMoveSpeed(row.text);
        EXPECT_TRUE(data().DEBUG_freezeBallRate);
        EXPECT_TRUE(data().DEBUG_freezeBallSpeed);
        // Exact equality holds for a refused text because the frozen number must be the very one
        // the curve returned, with no rounding through text.
        EXPECT_EQ(data().DEBUG_ballRate, row.parses ? 2.5f : rate);
        EXPECT_EQ(data().DEBUG_ballSpeed, row.parses ? 2.5f : speed);
        // While frozen, the calculated modifier is the stored one, so the rest of the game sees
        // the override without knowing about it.
        EXPECT_EQ(data().RateModifierCalculated(), data().DEBUG_ballRate);
        if (row.parses) {
            EXPECT_EQ(console().ballSpawnSpeedModifierPlaceHolder, "2.5");
            EXPECT_EQ(console().ballMoveSpeedModifierPlaceHolder, "2.5");
        }
    }
}

// Runs in two parts: texts that no field can read must leave the level, the field of view and the
// angle as they were, then extreme but readable numbers must still leave a game that can be
// played.
TEST_F(DebugConsoleTest, HostileTextInEveryFieldChangesNothingItShouldNotAndFaultsNowhere) {
    Start(30, true);
    using Field = void (game::DebugConsole::*)(std::string_view);
    // The setters share one signature, so member pointers let each text be sent through all the
    // listed fields. A new text field is covered by adding it here.
    const Field fields[] = {&game::DebugConsole::SetLevel,
                            &game::DebugConsole::SetBallSpawnSpeed,
                            &game::DebugConsole::SetBallMoveSpeed,
                            &game::DebugConsole::SetCameraFov,
                            &game::DebugConsole::SetCameraRotation_x,
                            &game::DebugConsole::SetCameraRotation_y,
                            &game::DebugConsole::SetCameraRotation_z,
                            &game::DebugConsole::SetCoveredBackColor};
    const float fov = engine::Camera::main(world())->fieldOfView;
    // The length given with "12\0" keeps the null inside the string; without it the text would end
    // early and become a readable 12. "\n12" is refused although the level field accepts spaces
    // around a number.
    const std::string unreadable[] = {std::string(5000, '9'),
                                      std::string("12\0", 3),
                                      "1e40",
                                      "-1e40",
                                      "nan",
                                      "-nan",
                                      "0x1F",
                                      "\xff\xfe",
                                      "#",
                                      "   ",
                                      "\n12"};
    for (const std::string& text : unreadable) {
        // PrintToString escapes the null and the bytes that are not valid text, so a failure
        // message stays readable.
        SCOPED_TRACE(testing::PrintToString(text));
        for (Field field : fields)
            (console().*field)(text);
        EXPECT_EQ(data().Level(), 30);
        EXPECT_EQ(engine::Camera::main(world())->fieldOfView, fov);
        // 32 is the console's starting x angle; any bad text that was taken as a number, even as
        // 0, would change it.
        EXPECT_EQ(console().x_rot, 32);
    }
    // Numbers far out of any sensible range are a tester's choice, and the game takes them.
    for (const char* text : {"2147483648", "-2147483649", "1e30", "-0"}) {
        // The first two numbers lie one past either end of the 32-bit int range, where a careless
        // conversion would overflow. Nothing is checked field by field, since some of these values
        // may be accepted.
        for (Field field : fields)
            (console().*field)(text);
    }
    // Closing builds a level from whatever was accepted, and three seconds of play then run with
    // it, so a bad value has the chance to do harm before the last check.
    console().CloseTab();
    input().PlayButtonPressed();
    sim().StepSeconds(3);
    // A rate that is infinite, not a number or negative would upset the firing of balls, so those
    // are ruled out whatever the fields took.
    EXPECT_TRUE(std::isfinite(data().DEBUG_ballRate) && data().DEBUG_ballRate >= 0);
}

TEST_F(DebugConsoleTest, TheSkinArrowsWrapRoundTheirListsAndFreezeTheChoice) {
    Start(7, true);
    const int layouts = static_cast<int>(data().levels.size());
    // Starting on the last entry makes a single step wrap: from layouts − 1 forward to 0, then
    // back to layouts − 1.
    data().SetDEBUG_envIndex(layouts - 1);
    console().NextEnvSkin();
    EXPECT_TRUE(data().DEBUG_freezeEnvIndex);
    EXPECT_EQ(data().DEBUG_envIndex(), 0);
    EXPECT_EQ(console().envName, console().envNamesArray.front());
    console().PrevEnvSkin();
    EXPECT_EQ(data().DEBUG_envIndex(), layouts - 1);
    EXPECT_EQ(console().envName, console().envNamesArray.back());

    // A character comes with his own ball, so choosing one fixes the ball too.
    const int characters = static_cast<int>(data().inGamePlayers.size());
    // Index 0 is the other end, so one step back must give characters − 1 and not −1.
    data().SetDEBUG_boyIndex(0);
    console().PrevBoySkin();
    EXPECT_EQ(data().DEBUG_boyIndex(), characters - 1);
    EXPECT_TRUE(data().DEBUG_freezeBoyIndex);
    EXPECT_TRUE(data().DEBUG_freezeBallIndex);
    EXPECT_EQ(console().boyName, console().boyNamesArray.back());
    // Choosing the boy has just moved the ball index as well, so it is put back to 0 to make the
    // next step back a wrap.
    data().SetDEBUG_ballIndex(0);
    console().PrevBallSkin();
    EXPECT_EQ(console().ballName, console().ballNamesArray.back());
    console().NextBallSkin();
    EXPECT_EQ(console().ballName, console().ballNamesArray.front());

    // They take effect with the level built when the panel closes.
    console().CloseTab();
    // The last layout was chosen above, so the new level's object should bear that prefab's name.
    EXPECT_EQ(data().CurrentLevel()->gameObject().name, data().levels.back().name());
    // The boy hangs under his character's object, so the parent's name shows which character was
    // really built, not just which index is stored.
    EXPECT_EQ(theBoy().transform().parent()->gameObject().name, data().CurrentPlayer().name());
    EXPECT_EQ(data().CurrentPlayer().name(), data().inGamePlayers.back().name());
}

TEST_F(DebugConsoleTest, CameraTextsSetTheRotationFromTheLastEnteredAnglesAndTheFieldOfView) {
    Start(7, true);
    engine::Camera& lens = *engine::Camera::main(world());
    // Only y is entered; the expected x of 32 and z of 0 are the console's remembered angles. Each
    // entry rebuilds the rotation from all three.
    console().SetCameraRotation_y("10");
    EXPECT_TRUE(data().DEBUG_freezeCameraRotation);
    EXPECT_TRUE(Near(engine::EulerAngles(camera().transform().rotation()),
                     engine::Vector3(32, 10, 0), 1e-3f));
    console().SetCameraRotation_x("not an angle");
    EXPECT_TRUE(Near(engine::EulerAngles(camera().transform().rotation()),
                     engine::Vector3(32, 10, 0), 1e-3f))
        << "a bad angle keeps the last one";
    // The 10 entered for y must survive an entry for another axis, and the refused x must not have
    // spoiled it.
    console().SetCameraRotation_z("5");
    EXPECT_TRUE(Near(engine::EulerAngles(camera().transform().rotation()),
                     engine::Vector3(32, 10, 5), 1e-3f));

    const float fov = lens.fieldOfView;
    // Unlike the rotation, the field of view has a single number, so a refused text simply leaves
    // the lens alone.
    console().SetCameraFov("wide");
    EXPECT_EQ(lens.fieldOfView, fov);
    console().SetCameraFov("45");
    EXPECT_EQ(lens.fieldOfView, 45.0f);

    // The frozen rotation outlives the framings of a round.
    input().PlayButtonPressed();
    // One second of play gives the round time to frame its own shots, which would turn the camera
    // if the freeze were ignored.
    sim().StepSeconds(1);
    EXPECT_TRUE(Near(engine::EulerAngles(camera().transform().rotation()),
                     engine::Vector3(32, 10, 5), 1e-3f));
}

TEST_F(DebugConsoleTest, ResetDataStartsAFreshProfileAndOnlineTakesThePublishersCohort) {
    // The network and the cohort are set before Start, yet the run goes on reporting "NoRunner".
    // That is what makes the change of cohort after the reset visible.
    world().platform().network().SetReachable(true);
    publisher().SetPlayerCohort("HardnessExperiment");
    Start(9, true);
    // The first read online fixed the cohort for the run.
    ASSERT_EQ(data().MyCohort(), "NoRunner");
    // From here to the reset, values are moved away from those of a new profile and three
    // overrides are frozen, so that anything the reset skips shows up below.
    data().SetBestScore(500);
    data().SetScore(120);
    data().SetSound(false);
    const int sessions = data().Session();
    console().SetBallSpawnSpeed("3");
    console().NextEnvSkin();
    console().SetCameraRotation_y("10");

    console().ResetData();
    EXPECT_EQ(data().Level(), 1);
    EXPECT_FALSE(data().OnBoardingPassed());
    EXPECT_EQ(data().BestScore(), 0);
    EXPECT_EQ(data().Score(), 0);
    EXPECT_FALSE(data().DEBUG_freezeBallRate);
    EXPECT_FALSE(data().DEBUG_freezeEnvIndex);
    EXPECT_FALSE(data().DEBUG_freezeCameraRotation);
    EXPECT_FALSE(data().Sound()) << "the switches stay";
    // The session count may stay or grow but must not start over with the profile.
    EXPECT_GE(data().Session(), sessions);
    EXPECT_EQ(data().MyCohort(), "HardnessExperiment");
    // With onboarding no longer passed, level 1 is the onboarding level. The reset has already
    // built it, before the panel closes.
    EXPECT_EQ(level().gameObject().name, data().OnBoardingLevel().name());
    EXPECT_TRUE(data().isOnBoardingLevel);

    // Closing rebuilds the level once more, and that must not bring back the old cohort.
    console().CloseTab();
    EXPECT_EQ(data().MyCohort(), "HardnessExperiment") << "and it stays in effect";
}

TEST_F(DebugConsoleTest, InterfaceTogglesHideTheirPartsAtOnce) {
    Play(4);
    ui().PerfectScoringUI()->SpawnFloatingPerfect(3);
    // Without a floating text present, the later check for zero children would pass even if the
    // toggle cleared nothing.
    ASSERT_GT(ui().PerfectScoringUI()->perfectParent->children().size(), 0u);
    console().Toggle_showPerfects(false);
    EXPECT_FALSE(data().DEBUG_showPerfects);
    EXPECT_FALSE(Shown(ui().PerfectScoringUI()->perfectTab));
    // Floating texts are removed and not just hidden with their tab, so none can reappear when
    // perfects are switched on again.
    EXPECT_EQ(ui().PerfectScoringUI()->perfectParent->children().size(), 0u);

    console().Toggle_showScore(false);
    EXPECT_FALSE(Shown(ui().ScoreUI()->scoreTab));
    console().Toggle_showLevelBar(false);
    EXPECT_FALSE(Shown(ui().LevelProgressUI()->levelProgressTab));
    console().Toggle_showLevelBar(true);
    // The bar has a normal and an easy form, and either one showing counts as switched on.
    EXPECT_TRUE(Shown(ui().LevelProgressUI()->levelProgressTab) ||
                Shown(ui().LevelProgressUI()->levelProgressEasyTab));
    // The level bar was switched on just before, so this toggle has something to hide and has to
    // override that choice.
    console().Toggle_noUI(true);
    EXPECT_TRUE(data().DEBUG_noUI);
    EXPECT_FALSE(Shown(ui().LevelProgressUI()->levelProgressTab));
    EXPECT_FALSE(Shown(ui().LevelProgressUI()->levelProgressEasyTab));
    EXPECT_FALSE(Shown(ui().settingsUI->mainSettingsTab));
}

TEST_F(DebugConsoleTest, SwitchesForAdsCoverAndMarkersActOnThemAtOnce) {
    Start(4, true);
    // The banner is put up first so that switching ads off has something to take down.
    publisher().ShowCrossPromotion();
    ASSERT_TRUE(publisher().bannerShown());
    console().Toggle_showAds(true);
    EXPECT_TRUE(publisher().bannerShown()) << "on asks for nothing";
    console().Toggle_showAds(false);
    EXPECT_FALSE(data().DEBUG_showAds);
    EXPECT_FALSE(publisher().bannerShown());
    EXPECT_FALSE(publisher().crossPromotionShown());

    engine::GameObject& cover = *console().coveredBackground;
    console().Toggle_coverBackground(true);
    EXPECT_TRUE(cover.activeInHierarchy());
    auto& sprite = *cover.GetComponent<engine::SpriteRenderer>();
    // The text is read as red, green, blue, alpha in hex pairs: FF is 255 / 255 = 1 and 80 is 128
    // / 255, about 0.5.
    console().SetCoveredBackColor("#FF000080");
    EXPECT_TRUE(Near(sprite.color, engine::Color(1, 0, 0, 128 / 255.0f), 1e-6f));
    // The bad text follows a good one, so a fallback to some default colour would be noticed.
    console().SetCoveredBackColor("not a colour");
    EXPECT_TRUE(Near(sprite.color, engine::Color(1, 0, 0, 128 / 255.0f), 1e-6f));
    console().Toggle_coverBackground(false);
    EXPECT_FALSE(cover.activeInHierarchy());

    // Hiding the boy puts the marker on him, so he can still be found.
    game::DebugCharacterTracker& marker = *console().debugCharacterTracker;
    console().Toggle_showPlayer(false);
    EXPECT_TRUE(marker.tracking);
    // The tracking flag and the visible point are checked separately, as a marker could track
    // unseen or show without following.
    EXPECT_TRUE(marker.trackPoint->activeInHierarchy());
    console().Toggle_showPlayer(true);
    EXPECT_FALSE(marker.tracking);
    EXPECT_FALSE(marker.trackPoint->activeInHierarchy());

    console().Toggle_trackFinger(true);
    EXPECT_TRUE(data().DEBUG_trackFinger);
    EXPECT_TRUE(console().debugFingerTracker->tracking);
    console().Toggle_trackFinger(false);
    EXPECT_FALSE(console().debugFingerTracker->tracking);

    // Switches read when the next level or walk is built.
    console().Toggle_godMode(true);
    console().Toggle_noOnboarding(true);
    console().Toggle_thinBridge(true);
    console().Toggle_coinsOnWideBridge(false);
    console().Toggle_voxelCharacters(true);
    console().ShowDebugABConsole();
    EXPECT_TRUE(data().DEBUG_godMode && data().DEBUG_noOnboarding && data().DEBUG_thinBridge &&
                !data().DEBUG_coinsOnWideBridge && data().DEBUG_voxelCharacters);
    EXPECT_TRUE(data().UsesRoundedCharacters());
}

TEST_F(DebugConsoleTest, TheBackquoteKeyOpensAndClosesIt) {
    Start(4, true);
    // The key works only in a tester session; the players' session test below presses it without
    // this call and nothing opens.
    console().SetTesterSession(true);
    world().input().KeyPressed(engine::Key::Backquote);
    sim().StepFrames(1);
    EXPECT_TRUE(console().IsOpen());
    // No second press is sent in these three frames, so a key read as held instead of newly
    // pressed would toggle the panel again.
    sim().StepFrames(3);
    EXPECT_TRUE(console().IsOpen()) << "one press, one change";
    const engine::Ref<game::Level> before = CurrentLevel();
    world().input().KeyPressed(engine::Key::Backquote);
    sim().StepFrames(1);
    EXPECT_FALSE(console().IsOpen());
    EXPECT_FALSE(before) << "closing rebuilt the level";
}

// The gear of the settings, pressed through the pointer as a finger would.
class SettingsPressTest : public DebugConsoleTest {
protected:
    // Corners 0 and 2 are opposite, so their average is the middle of the button. It is in canvas
    // coordinates and has to be converted, as pointer events use screen pixels.
    engine::Vector2 GearOnScreen() {
        engine::RectTransform& rect =
            *ui().settingsUI->mainSettingsTab->GetComponent<engine::RectTransform>();
        const auto corners = rect.CanvasCorners();
        return rect.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    }
    bool SettingsOpen() { return Shown(ui().settingsUI->settingsTab); }
    // Press and release land on the same point, as a click needs. The two frames afterwards let
    // the release be handled before a test looks at the result.
    void Hold(float seconds) {
        world().input().PointerPressed(GearOnScreen());
        sim().StepSeconds(seconds);
        world().input().PointerReleased(GearOnScreen());
        sim().StepFrames(2);
    }
};

TEST_F(SettingsPressTest, ATwoSecondPressOpensTheConsoleInsteadOfTheSettings) {
    Start(4, true);
    console().SetTesterSession(true);
    // A little over two seconds, so frame rounding cannot leave the press short. The release then
    // comes with the console already open and must not also count as a click on the gear.
    Hold(2.2f);
    EXPECT_TRUE(console().IsOpen());
    EXPECT_FALSE(SettingsOpen());

    console().CloseTab();
    // The console is closed first, so this shorter press starts from the same state as the long
    // one.
    Hold(1.0f);
    EXPECT_FALSE(console().IsOpen()) << "a shorter press is the settings button's own";
    EXPECT_TRUE(SettingsOpen());
}

// Start alone gives a player's session; the three ways in that work for a tester are tried in turn
// without SetTesterSession.
TEST_F(SettingsPressTest, APlayersSessionHasNoWayInByKeyLongPressOrCommand) {
    Start(4, true);
    world().input().KeyPressed(engine::Key::Backquote);
    sim().StepFrames(2);
    EXPECT_FALSE(console().IsOpen()) << "the key";
    // The same length of press opens the console for a tester. Here it has to remain an ordinary
    // click, not be swallowed.
    Hold(2.2f);
    EXPECT_FALSE(console().IsOpen()) << "the long press";
    EXPECT_TRUE(SettingsOpen()) << "the press is the settings button's own";
    world().input().PostCommand("Toggle_godMode 1");
    sim().StepFrames(2);
    EXPECT_FALSE(data().DEBUG_godMode) << "a command";
}

// The console is a pause: the round stands still behind it, as behind the pause screen, and
// its commands still run.
TEST_F(DebugConsoleTest, WhileOpenTheRoundStandsStillAndItsCommandsRun) {
    Play(4);
    console().SetTesterSession(true);
    WaitUntil([&] { return data().BallsSpawned() > 0; }, "a ball is fired");
    world().input().KeyPressed(engine::Key::Backquote);
    sim().StepFrames(1);
    ASSERT_TRUE(console().IsOpen());
    EXPECT_TRUE(world().paused());
    // Compared exactly later on: even a tiny advance of game time would mean the pause leaks.
    const double gameTime = world().time().timeAsDouble();
    const int fired = data().BallsSpawned();
    // Frames still run during these seconds, which is why the commands posted next can be carried
    // out although game time is frozen.
    sim().StepSeconds(3);
    EXPECT_EQ(world().time().timeAsDouble(), gameTime) << "no game time passes";
    EXPECT_EQ(data().BallsSpawned(), fired) << "no ship fires";

    // Both commands are posted before a single frame, so the queue must be emptied in that frame
    // and not one command at a time.
    world().input().PostCommand("Toggle_godMode 1");
    world().input().PostCommand("SetLevel 9");
    sim().StepFrames(1);
    EXPECT_TRUE(data().DEBUG_godMode);
    EXPECT_EQ(data().Level(), 9);

    world().input().PostCommand("CloseTab");
    sim().StepFrames(1);
    EXPECT_FALSE(console().IsOpen());
    EXPECT_FALSE(world().paused()) << "closing lets go of its own pause";
}

TEST_F(DebugConsoleTest, ClosingUnderThePauseScreenLeavesTheGameItsPause) {
    Play(4);
    console().SetTesterSession(true);
    // This is the game's own hold on the pause, separate from the console's. Closing may release
    // only the hold that opening took.
    world().HoldPaused(true);
    console().OpenTab();
    console().CloseTab();
    EXPECT_TRUE(world().paused());
    // Releasing the game's hold ends the pause at once, which also proves the console left no hold
    // of its own behind.
    world().HoldPaused(false);
    EXPECT_FALSE(world().paused());
}

// The flag expected after the command, not the argument sent. It starts out false, so a refused
// command and a toggle to 0 both expect false.
struct CommandCase {
    const char* command;
    bool godMode;
};

void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << '"' << row.command << '"';
}

class ConsoleCommandTest : public DebugConsoleTest,
                           public testing::WithParamInterface<CommandCase> {};

// Commands come from the panel and from replays, which may be hostile: only a known name with
// an argument of its kind runs.
TEST_P(ConsoleCommandTest, OnlyAKnownOperationWithItsKindOfArgumentRuns) {
    // RunCommand is called directly with no tester session set, so the outcome here depends only
    // on how the text is read. The session check applies to posted commands.
    Start(4, true);
    console().RunCommand(GetParam().command);
    EXPECT_EQ(data().DEBUG_godMode, GetParam().godMode);
}

// The name must match exactly, including case and with no space before it. A missing argument or
// "yes" does not count as on; only "1" switches the flag on here.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConsoleCommandTest,
    testing::Values(CommandCase{"Toggle_godMode 1", true}, CommandCase{"Toggle_godMode 0", false},
                    CommandCase{"Toggle_godMode", false}, CommandCase{"Toggle_godMode yes", false},
                    CommandCase{"Toggle_godmode 1", false}, CommandCase{"", false},
                    CommandCase{" Toggle_godMode 1", false}));

}  // namespace
