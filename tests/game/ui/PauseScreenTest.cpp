/*
 * Plays real rounds and interrupts them with SDL events, checking what stands still, what is saved
 * and how play comes back. Each event is translated into an app event and handed to the world's
 * app life, which acts on it at once, so pausing and saving can be checked before another frame is
 * stepped. Taps go through the input system as screen pixels instead. A round left midway waits
 * for the resume button and then a count-in, while menus and the game-over screen go on as soon as
 * the window returns. Snapshots of the round taken before and after show whether anything moved.
 */
#include <SDL.h>

#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MainUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/SettingsUI.h"
#include "sim/Finger.h"
#include "tests/game/flow/RoundTest.h"
#include "tests/support/SdlEvents.h"

namespace {

// The tests delete this file just before an event and then look for it again. Its return proves a
// fresh write, which its mere presence would not.
constexpr const char* kProfile = "data/USER_DATA.json";

using testing_support::Key;
using testing_support::Plain;
using testing_support::WindowEvent;

// One way of leaving the game and coming back: the window's focus, minimising, a phone's
// background, the back key (which needs no way back).
struct LeaveAndReturn {
    const char* name;
    std::vector<SDL_Event> leave;
    std::vector<SDL_Event> back;
};

// The real scene, fed SDL's own events the way the windowed host passes them on.
class PauseScreenTest : public flow_test::RoundTest {
protected:
    // An SDL event with no meaning for the app's life gives an empty result and is dropped.
    void Send(const SDL_Event& event) {
        if (auto life = engine::AppEventFromSdl(event)) world().appLife().Notify(*life);
    }
    void Send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events)
            Send(event);
    }
    game::PauseUI& pause() { return *scene().FindObjectOfType<game::PauseUI>(); }
    engine::Storage& storage() { return world().platform().storage(); }

    // Returns the first match, so a name should be unique on the canvas. A missing name throws
    // with that name in the message, which ends the test there instead of passing a null on to the
    // caller.
    engine::GameObject& Object(const std::string& name) {
        for (engine::Ref<engine::RectTransform> rect :
             scene().FindObjectsOfType<engine::RectTransform>()) {
            if (rect->gameObject().name == name) return rect->gameObject();
        }
        throw std::runtime_error("no " + name + " on the canvas");
    }
    // A quick tap in the middle of a canvas element, as a finger would.
    void Tap(const std::string& name) {
        engine::RectTransform& rect = *Object(name).GetComponent<engine::RectTransform>();
        const auto corners = rect.CanvasCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and
        // (30, 60) give (20, 40). The input takes pixels, not canvas units, hence the conversion.
        // Press and release both arrive before the single frame that handles them.
        const engine::Vector2 pixel =
            rect.canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        world().input().PointerPressed(pixel);
        world().input().PointerReleased(pixel);
        sim().StepFrames(1);
    }

    // What must not move while the round is paused.
    struct Play {
        std::vector<engine::Vector3> balls;
        double time;
        int score;
        float lives;
        int zone;
        // A ball still on its ship reads its place through the ship, a rounding apart.
        bool operator==(const Play& other) const {
            // The counts are compared first, so the loop below can't run past the end of the other
            // list.
            if (balls.size() != other.balls.size()) return false;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                if (glm::length(balls[i] - other.balls[i]) > 1e-5f) return false;
            }
            // Only the ball positions get a tolerance. Time, score, lives and zone must match
            // exactly, because a paused round has no reason to touch them at all.
            return time == other.time && score == other.score && lives == other.lives &&
                   zone == other.zone;
        }
        // Lets a failed comparison print both snapshots. Nine digits are enough to tell any two
        // different floats apart, so ball positions that differ also print differently.
        friend std::ostream& operator<<(std::ostream& out, const Play& play) {
            out << std::setprecision(9) << "time " << play.time << ", score " << play.score
                << ", lives " << play.lives << ", zone " << play.zone << ", balls";
            for (const engine::Vector3& ball : play.balls)
                out << " (" << ball.x << ", " << ball.y << ", " << ball.z << ")";
            return out;
        }
    };
    // Balls are stored in the order the scene search returns them and later compared by index, so
    // two snapshots match only while that order holds.
    Play Now() {
        Play now{{},
                 world().time().timeAsDouble(),
                 data().Score(),
                 data().BoyCurrentLifes(),
                 level().currentZone};
        for (const auto& ball : scene().FindObjectsOfType<game::Ball>())
            now.balls.push_back(ball->transform().position());
        return now;
    }
    // A round with balls in the air, from the main screen or, when `started`, already on.
    void PlayUntilBallsFly(bool started = false) {
        if (started) {
            input().PlayButtonPressed();
        } else {
            Play();
        }
        WaitUntil([&] { return BallsInScene() >= 2; }, "two balls in the air");
        ASSERT_TRUE(data().BoyIsPlaying());
    }
};

class LeavingTest : public PauseScreenTest, public testing::WithParamInterface<LeaveAndReturn> {};

TEST_P(LeavingTest, ARoundStandsStillUntilResumedAndCountedIn) {
    PlayUntilBallsFly();
    const Play before = Now();
    // Sounds may have been stopped earlier, so the checks count from here. Exactly one more stop
    // is allowed, even for ways of leaving that send two events.
    const int stops = sounds().stops();
    ASSERT_TRUE(storage().Remove(kProfile));

    Send(GetParam().leave);
    EXPECT_TRUE(storage().Exists(kProfile)) << "the profile is saved on leaving";
    EXPECT_EQ(sounds().stops(), stops + 1);
    // Skipped for a way of leaving that keeps the game in front, where HIDDEN would be a first
    // departure and not a second one.
    if (!world().appLife().inFront()) {
        // Leaving twice over (focus, then sight) saves once.
        ASSERT_TRUE(storage().Remove(kProfile));
        Send(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
        EXPECT_FALSE(storage().Exists(kProfile));
    }

    // A long absence must change nothing: no time passes, no ball moves, and the sounds are not
    // stopped again.
    sim().StepFrames(600);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(sounds().stops(), stops + 1);

    Send(GetParam().back);
    // Answers the extra HIDDEN sent above, which a way's own list may not do: FocusLost, for one,
    // only sends FOCUS_GAINED. For the others it is one event more, which must not disturb the
    // pause.
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    sim().StepFrames(60);
    EXPECT_TRUE(Shown(pause().pausedTab));
    EXPECT_TRUE(Shown(ui().settingsUI->mainSettingsTab)) << "the gear stays at hand";
    // Coming back only shows the pause screen; the world stays paused until the player resumes and
    // the count-in ends.
    EXPECT_TRUE(world().paused());
    EXPECT_EQ(Now(), before);

    Tap("Resume Button");
    EXPECT_TRUE(pause().IsCountingIn());
    EXPECT_EQ(pause().countInText->text, "3");
    // Stops just short of the end, where the last number must still be showing. The 0.2 seconds
    // that follow cross the end, so the round is running again by about a tenth of a second.
    sim().StepSeconds(pause().countInSeconds - 0.1f);
    EXPECT_EQ(pause().countInText->text, "1");
    EXPECT_EQ(Now(), before) << "no ball moves during the count-in";
    sim().StepSeconds(0.2f);
    EXPECT_FALSE(Shown(pause().pausedTab));
    EXPECT_FALSE(world().paused());
    const Play after = Now();
    EXPECT_GT(after.time, before.time);
    EXPECT_NE(after.balls, before.balls);
    EXPECT_EQ(after.lives, before.lives);
    EXPECT_EQ(after.zone, before.zone);
    EXPECT_TRUE(data().BoyIsPlaying());
}

// The last argument turns each entry's name into the test's suffix, so the names must be unique
// and made of letters and digits only. Minimised and Background send two leaving events each,
// which must still count as one departure.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    testing::Values(LeaveAndReturn{"FocusLost",
                                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
                    LeaveAndReturn{"Minimised",
                                   {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                    WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                                   {WindowEvent(SDL_WINDOWEVENT_RESTORED)}},
                    LeaveAndReturn{"Unmapped",
                                   {WindowEvent(SDL_WINDOWEVENT_HIDDEN)},
                                   {WindowEvent(SDL_WINDOWEVENT_SHOWN)}},
                    LeaveAndReturn{
                        "Background",
                        {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND)},
                        {Plain(SDL_APP_WILLENTERFOREGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)}},
                    LeaveAndReturn{"BackKey", {Key(SDLK_ESCAPE)}, {}}),
    [](const testing::TestParamInfo<LeaveAndReturn>& info) { return info.param.name; });

// The finger that drags as the game leaves the front lifts while it is away, where the game
// never sees it: leaving ends the woosh itself, or the bat would whoosh on with no finger.
TEST_F(PauseScreenTest, LeavingInTheMiddleOfADragEndsItsWoosh) {
    PlayUntilBallsFly();
    // The finger is given the game's own minimum drag distance, so its moves are measured against
    // the same threshold that the input uses.
    sim::Finger finger(world(), data().InpurMinFingerDistanceToMove());
    finger.Press(finger.DragPoint(0.5f));
    sim().StepFrames(1);
    finger.MoveTo(finger.DragPoint(0.7f));
    WaitUntil([&] { return input().wooshPlaying; }, "the drag is heard", 0.5f);

    // The order matters: focus goes first and the finger lifts afterwards, so the release falls in
    // the time when the game is away.
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    finger.Lift();
    sim().StepFrames(30);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Tap("Resume Button");
    sim().StepSeconds(pause().countInSeconds + 0.1f);
    // The round has to be running again before the woosh is checked, since the question is what is
    // heard after the pause.
    ASSERT_FALSE(world().paused());
    EXPECT_FALSE(audio().wooshRoutine().running());
}

TEST_F(PauseScreenTest, MenusStandStillWithoutThePauseScreen) {
    Start(2, true);
    ASSERT_TRUE(Shown(ui().mainUI->mainTab));
    Send(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    // A menu is paused too while the window is hidden. The difference lies in the return, which
    // ends the pause at once, with no pause screen and no count-in.
    EXPECT_TRUE(world().paused());
    sim().StepFrames(30);
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(Shown(pause().pausedTab));
    EXPECT_FALSE(world().paused());

    PlayUntilBallsFly(true);
    // With the round over there is nothing to count back into, so the game-over screen has to
    // behave like a menu.
    core().GameOver();
    sim().StepFrames(1);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Read after the focus is lost, so any advance during the next 30 frames would show. One frame
    // after the return is then enough to move it.
    const double time = world().time().timeAsDouble();
    sim().StepFrames(30);
    EXPECT_EQ(world().time().timeAsDouble(), time);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    sim().StepFrames(1);
    EXPECT_FALSE(Shown(pause().pausedTab));
    EXPECT_GT(world().time().timeAsDouble(), time);
}

TEST_F(PauseScreenTest, TheBackKeyPausesResumesAndAsksBeforeQuitting) {
    Start(2, true);
    // On the main screen the back key opens and closes the quit question, and the world keeps
    // running behind it. The No button must have the same effect as a second press.
    Send(Key(SDLK_ESCAPE));
    EXPECT_TRUE(pause().IsAskingToQuit()) << "on the main screen";
    EXPECT_FALSE(world().paused());
    Send(Key(SDLK_ESCAPE));
    EXPECT_FALSE(pause().IsAskingToQuit()) << "back again says no";
    Send(Key(SDLK_ESCAPE));
    Tap("Quit No Button");
    EXPECT_FALSE(pause().IsAskingToQuit());
    EXPECT_FALSE(world().appLife().quitRequested());

    PlayUntilBallsFly(true);
    Send(Key(SDLK_ESCAPE));
    EXPECT_TRUE(pause().IsPaused());
    EXPECT_FALSE(pause().IsAskingToQuit()) << "in a round it pauses";
    Send(Key(SDLK_ESCAPE));
    EXPECT_TRUE(pause().IsCountingIn()) << "on the pause screen it resumes";
    // A third press falls inside the count-in. It must bring back the full pause screen, resume
    // button included, because that button is tapped next.
    Send(Key(SDLK_ESCAPE));
    EXPECT_TRUE(pause().IsPaused());
    EXPECT_FALSE(pause().IsCountingIn()) << "during the count-in it pauses again";
    EXPECT_TRUE(Shown(pause().resumeButton));

    Tap("Resume Button");
    // The count-in is run to its end, so GameOver comes in a running round and not in a paused
    // one.
    sim().StepSeconds(pause().countInSeconds + 0.1f);
    core().GameOver();
    sim().StepFrames(1);
    Send(Key(SDLK_ESCAPE));
    ASSERT_TRUE(pause().IsAskingToQuit()) << "on the game-over screen";
    ASSERT_TRUE(storage().Remove(kProfile));
    Tap("Quit Yes Button");
    EXPECT_TRUE(world().appLife().quitRequested());
    EXPECT_TRUE(storage().Exists(kProfile)) << "saved before quitting";
}

TEST_F(PauseScreenTest, ClosingTheWindowSavesTheProfileAndSettings) {
    PlayUntilBallsFly();
    data().SetBestScore(1234);
    // Removed after the best score is set, so a save made by the setter can't be taken for the one
    // made on closing.
    ASSERT_TRUE(storage().Remove(kProfile));
    ASSERT_TRUE(storage().Remove(engine::Settings::kFileName));
    // No frame is stepped after this, so both files have to be written while the event is being
    // handled.
    Send(Plain(SDL_QUIT));
    ASSERT_TRUE(storage().Exists(kProfile));
    // Finding 1234 in the text shows that the file holds the current data and not merely that some
    // file was written.
    EXPECT_NE(storage().Read(kProfile).content.find("1234"), std::string::npos);
    EXPECT_TRUE(storage().Exists(engine::Settings::kFileName));
}

}  // namespace
