/*
 * Checks what stands still and what goes on when a world is paused, by a direct hold or because
 * the app is not in front. Two tickers, one of them marked to run while paused, count their
 * updates and routine steps, and a falling ball shows whether physics runs. The tests take a
 * snapshot of the counts, step frames and compare. The last test covers the listeners that app
 * events are sent to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts its Updates and the steps of a frame routine and a timed one.
struct Counts {
    int updates = 0;
    int frameSteps = 0;
    int timedSteps = 0;
};

// Counts is a base class so that a test can copy just the numbers out of a live ticker.
class Ticker : public engine::Behaviour, public Counts {
public:
    void Start() override {
        StartRoutine(EveryFrame());
        StartRoutine(EverySecond());
    }
    void Update() override { ++updates; }

private:
    engine::Routine EveryFrame() {
        while (true) {
            ++frameSteps;
            co_await engine::NextFrame();
        }
    }
    engine::Routine EverySecond() {
        while (true) {
            ++timedSteps;
            co_await engine::Seconds(1.0f);
        }
    }
};

class PauseTest : public testing_support::EngineTest {
protected:
    // The second of stepping at the end lets Start run, so both routines are under way and the
    // ball is already falling before a test takes its snapshot.
    PauseTest() {
        game_ = &scene().CreateGameObject("game").AddComponent<Ticker>();
        ui_ = &scene().CreateGameObject("ui").AddComponent<Ticker>();
        ui_->runsWhilePaused = true;
        engine::GameObject& ball = scene().CreateGameObject("ball");
        ball.AddComponent<engine::SphereCollider>();
        ball_ = &ball.AddComponent<engine::Rigidbody>();
        sim().StepSeconds(1.0f);
    }
    Ticker* game_;
    Ticker* ui_;
    engine::Rigidbody* ball_;
};

TEST_F(PauseTest, APausedWorldFreezesPlayButKeepsTheUiGoing) {
    world().time().SetTimeScale(0.25f);  // a slow motion under way
    const double time = world().time().timeAsDouble();
    const auto steps = world().time().fixedStepCount();
    const engine::Vector3 fallingAt = ball_->transform().position();
    // Copies the Counts part of the ticker, a snapshot that later frames do not change.
    const Counts game = *game_;
    const Counts ui = *ui_;

    world().HoldPaused(true);
    sim().StepFrames(600);
    // Exact comparison on purpose: even a tiny advance in 600 frames would be a failure.
    EXPECT_EQ(world().time().timeAsDouble(), time);
    EXPECT_EQ(world().time().fixedStepCount(), steps);
    EXPECT_EQ(world().time().deltaTime(), 0.0f);
    EXPECT_GT(world().time().unscaledDeltaTime(), 0.0f);
    // Pausing leaves the time scale as it was, so the slow motion carries on after the hold.
    EXPECT_EQ(world().time().timeScale(), 0.25f);
    EXPECT_EQ(ball_->transform().position(), fallingAt);
    EXPECT_EQ(game_->updates, game.updates);
    EXPECT_EQ(game_->frameSteps, game.frameSteps);
    EXPECT_EQ(game_->timedSteps, game.timedSteps);
    EXPECT_EQ(ui_->updates, ui.updates + 600);
    EXPECT_EQ(ui_->frameSteps, ui.frameSteps + 600);
    // Its timed routine waits for game time, which stands still.
    EXPECT_EQ(ui_->timedSteps, ui.timedSteps);

    world().HoldPaused(false);
    // Enough frames for a fixed step at a quarter of the speed.
    sim().StepFrames(10);
    EXPECT_GT(world().time().timeAsDouble(), time);
    EXPECT_EQ(game_->updates, game.updates + 10);
    EXPECT_EQ(game_->frameSteps, game.frameSteps + 10);
    EXPECT_LT(ball_->transform().position().y, fallingAt.y);
}

TEST_F(PauseTest, TheWorldStandsStillWhileTheAppIsNotInFront) {
    struct Case {
        std::vector<engine::AppEvent> events;
        bool inFront;
    };
    using E = engine::AppEvent;
    const std::vector<Case> cases = {
        {{E::FocusLost}, false},
        {{E::Hidden}, false},
        {{E::EnteredBackground}, false},
        {{E::FocusLost, E::Hidden}, false},
        {{E::Hidden, E::Shown}, true},
        {{E::FocusLost, E::FocusGained}, true},
        {{E::EnteredBackground, E::EnteredForeground}, true},
        {{E::BackPressed}, true},
        {{E::Closing}, true},
    };
    for (const Case& c : cases) {
        engine::AppLife& life = world().appLife();
        // The cases share one world, and the first four leave it out of front. Shown brings it
        // back before the next events arrive.
        life.Notify(E::Shown);
        for (E event : c.events)
            life.Notify(event);
        EXPECT_EQ(life.inFront(), c.inFront) << c.events.size() << " events";
        const int updates = game_->updates;
        sim().StepFrames(3);
        EXPECT_EQ(world().paused(), !c.inFront);
        // With the app out of front, not even the first of the three frames may update the game.
        EXPECT_EQ(game_->updates - updates, c.inFront ? 3 : 0) << c.events.size() << " events";
    }
}

TEST_F(PauseTest, ListenersHearEveryEventAndCanLeaveWhileCalled) {
    engine::AppLife& life = world().appLife();
    std::vector<std::string> heard;
    int second = 0;
    int first = life.AddListener([&](engine::AppEvent) {
        heard.push_back("first");
        // Removes the second listener while the first notification is still being handed out. The
        // id is captured by reference because it is assigned only after this lambda is made.
        life.RemoveListener(second);
    });
    second = life.AddListener([&](engine::AppEvent) { heard.push_back("second"); });
    life.Notify(engine::AppEvent::BackPressed);
    life.Notify(engine::AppEvent::BackPressed);
    life.RemoveListener(first);
    life.Notify(engine::AppEvent::BackPressed);
    // The first listener hears two of the three events, then is removed. The second is gone before
    // its turn comes.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
