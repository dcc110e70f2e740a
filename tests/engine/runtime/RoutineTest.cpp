/*
 * Checks when routines run, wait, end and get stopped. A runner behaviour holds the coroutines and
 * writes its progress into a list of steps. The tests start a routine, step the simulation by a
 * known number of frames, and compare that list and the handle's state. What a routine does before
 * its first wait is already in the list when StartRoutine returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    int fixedUpdates = 0;

    void FixedUpdate() override { ++fixedUpdates; }

    // Writes "frame 0" at the start and "done" in the frame after its last wait, so Counting(2)
    // needs two more frames to end. With 0 it goes straight to "done".
    Routine Counting(int frames) {
        for (int i = 0; i < frames; ++i) {
            steps.push_back("frame " + std::to_string(i));
            co_await engine::NextFrame();
        }
        steps.push_back("done");
    }
    Routine WaitSeconds(double seconds) {
        steps.push_back("begin");
        co_await engine::Seconds(seconds);
        steps.push_back("end at " + std::to_string(time().time()));
    }
    Routine Outer() {
        steps.push_back("outer begins");
        co_await StartRoutine(Counting(2));
        steps.push_back("outer ends");
    }
    Routine Failing() {
        // The wait moves the throw out of StartRoutine and into the frame that resumes the
        // routine.
        co_await engine::NextFrame();
        throw std::runtime_error("cannon jammed");
    }
    // Takes its parameters by value, because a coroutine keeps its own copies of those across the
    // wait. A reference to a temporary label would be dead by the time it resumes.
    Routine StepAndEnd(engine::WaitAwaiter wait, std::string label) {
        co_await wait;
        steps.push_back(label);
    }
    Routine StopsItself() {
        steps.push_back("before stop");
        StopAllRoutines();
        co_await engine::NextFrame();
        steps.push_back("after stop");
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    // The runner is added outside a prefab build, so it is awake at once and can start routines
    // before the first frame.
    Runner& MakeRunner() { return scene().CreateGameObject("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutine) {
    Runner& runner = MakeRunner();
    RoutineHandle handle = runner.StartRoutine(runner.Counting(2));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 0"}));
    EXPECT_TRUE(handle.running());
    sim().StepFrames(1);
    EXPECT_EQ(runner.steps.back(), "frame 1");
    sim().StepFrames(1);
    EXPECT_EQ(runner.steps.back(), "done");
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(handle) << "a handle stays set after its routine ends";
    runner.StopRoutine(handle);  // stopping an ended routine is harmless
    // Stopping an empty handle must do no harm either.
    runner.StopRoutine(RoutineHandle());
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsEndsInsideStartRoutine) {
    Runner& runner = MakeRunner();
    RoutineHandle handle = runner.StartRoutine(runner.Counting(0));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, SecondsFollowGameTimeWhilePhysicsKeepsFiftyStepsARealSecond) {
    Runner& runner = MakeRunner();
    world().time().SetTimeScale(0.03f);
    // The step shrinks along with the time scale: 0.0006 s of game time at 0.03 speed takes 0.02 s
    // of real time, which is 50 steps a second.
    world().time().SetFixedDeltaTime(0.02f * 0.03f);
    runner.StartRoutine(runner.WaitSeconds(1.0));
    int framesWaited = 0;
    // One game second at 0.03 speed takes about 33.3 real seconds, or 2000 frames, well inside the
    // 60 s limit. The second entry in steps marks the end of the wait.
    ASSERT_TRUE(sim().StepUntil(
        [&] {
            ++framesWaited;
            return runner.steps.size() == 2;
        },
        60.0f));
    float realSeconds = framesWaited / 60.0f;
    EXPECT_NEAR(realSeconds, 1.0f / 0.03f, 0.1f);
    EXPECT_NEAR(runner.fixedUpdates / realSeconds, 50.0f, 0.5f);
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameResumeInTheNextFrameNotThisOne) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.StepAndEnd(engine::Seconds(0), "zero"));
    runner.StartRoutine(runner.StepAndEnd(engine::NextFrame(), "next"));
    runner.StartRoutine(runner.StepAndEnd(engine::EndOfFrame(), "end of frame"));
    EXPECT_TRUE(runner.steps.empty());
    sim().StepFrames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"zero", "next", "end of frame"}))
        << "resumed in start order";
}

TEST_F(RoutineTest, FixedStepWaitsResumeAfterAPhysicsStep) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.StepAndEnd(engine::NextFixedStep(), "stepped"));
    sim().StepFrames(1);
    EXPECT_TRUE(runner.steps.empty()) << "no physics step in the first 1/60 s";
    // Two frames add up to 0.033 s, enough for one 0.02 s step but not for two.
    sim().StepFrames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"stepped"}));
    EXPECT_EQ(runner.fixedUpdates, 1);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineGoesOnWhenItEnds) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.Outer());
    // The inner routine ends in the second frame, and the outer one goes on in that same frame
    // without waiting for another.
    sim().StepFrames(2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer begins", "frame 0", "frame 1", "done",
                                                      "outer ends"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndActivationDoesNotRestartThem) {
    Runner& runner = MakeRunner();
    RoutineHandle handle = runner.StartRoutine(runner.Counting(5));
    // The handle reads as stopped straight away, before another frame is stepped.
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(handle.running());
    runner.gameObject().SetActive(true);
    sim().StepFrames(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 0"}));
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesGoing) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(runner.Counting(1));
    // Unlike deactivating the object, this leaves the routine to be resumed.
    runner.enabled = false;
    sim().StepFrames(1);
    EXPECT_EQ(runner.steps.back(), "done");
}

TEST_F(RoutineTest, DestroyStopsTheRoutinesOfTheObject) {
    Runner& runner = MakeRunner();
    RoutineHandle handle = runner.StartRoutine(runner.Counting(5));
    scene().Destroy(runner.gameObject());
    EXPECT_FALSE(handle.running());
    sim().StepFrames(2);
    // The routine is gone from the world's scheduler too, beyond its handle reading as stopped.
    EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, AStoppedRoutineRunsOnlyToItsNextWait) {
    Runner& runner = MakeRunner();
    RoutineHandle handle = runner.StartRoutine(runner.StopsItself());
    // StopAllRoutines ran inside the first step, so the routine had already stopped when its
    // handle came back. The code goes on up to the wait and is not resumed from there.
    EXPECT_FALSE(handle.running());
    sim().StepFrames(2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"before stop"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothingAndWarns) {
    Runner& runner = MakeRunner();
    runner.gameObject().SetActive(false);
    RoutineHandle handle = runner.StartRoutine(runner.Counting(1));
    // The handle is set but not running, the same state as that of a routine that has ended.
    EXPECT_TRUE(handle);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_EQ(world().log().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    Runner& runner = MakeRunner();
    RoutineHandle failing = runner.StartRoutine(runner.Failing());
    RoutineHandle counting = runner.StartRoutine(runner.Counting(3));
    // The failing routine throws in this frame. The one started after it must still get its turn
    // and keep running.
    sim().StepFrames(1);
    EXPECT_FALSE(failing.running());
    EXPECT_TRUE(counting.running());
    EXPECT_EQ(world().log().CountContaining("cannon jammed"), 1u);
    ExpectCaughtErrors(1);
}

}  // namespace
