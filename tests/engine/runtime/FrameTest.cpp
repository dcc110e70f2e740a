/*
 * Steps a world frame by frame and checks its clock and the pointer state that behaviours read.
 * The tests feed time or pointer events in between frames, then compare what the clock reports or
 * what a probe behaviour noted during Update.
 */
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "tests/support/EngineTest.h"

namespace {

using FrameTest = testing_support::EngineTest;

TEST_F(FrameTest, DeltaTimeIsCappedAndScaled) {
    world().time().SetTimeScale(0.5f);
    // The 2 s step is cut to 1/3 s before the scale applies: 1/3 * 0.5 = 1/6 s of game time. The
    // unscaled delta keeps the full 2 s.
    world().Step(2.0f);
    EXPECT_FLOAT_EQ(world().time().unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(world().time().deltaTime(), 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(world().time().time(), 0.5f / 3.0f);
    EXPECT_EQ(world().time().frameCount(), 1);
}

// Records what the pointer looked like in each Update.
class PointerProbe : public engine::Behaviour {
public:
    struct Frame {
        bool down, held, up;
        float x;
    };
    std::vector<Frame> frames;
    void Update() override {
        frames.push_back({input().PointerDown(), input().PointerHeld(), input().PointerUp(),
                          input().pointerPosition().x});
    }
};

TEST_F(FrameTest, PointerReadsDownHeldAndUpPerFrame) {
    auto& probe = scene().CreateGameObject("probe").AddComponent<PointerProbe>();
    auto& input = world().input();
    input.PointerPressed({10, 0});
    sim().StepFrames(1);
    input.PointerMoved({20, 0});
    sim().StepFrames(1);
    input.PointerReleased({30, 0});
    sim().StepFrames(1);
    input.PointerPressed({40, 0});  // a tap inside one frame
    input.PointerReleased({41, 0});
    sim().StepFrames(1);
    // A frame without events: the three flags drop, while the position stays at 41.
    sim().StepFrames(1);
    ASSERT_EQ(probe.frames.size(), 5u);
    auto expect = [&](int i, bool down, bool held, bool up, float x) {
        EXPECT_EQ(probe.frames[i].down, down) << i;
        EXPECT_EQ(probe.frames[i].held, held) << i;
        EXPECT_EQ(probe.frames[i].up, up) << i;
        EXPECT_EQ(probe.frames[i].x, x) << i;
    };
    expect(0, true, true, false, 10);
    expect(1, false, true, false, 20);
    expect(2, false, false, true, 30);
    expect(3, true, true, true, 41);
    expect(4, false, false, false, 41);
}

}  // namespace
