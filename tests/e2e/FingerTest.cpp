// The bot's finger against the game's real touch input: each way it steers must be the way the
// boy goes, in the very next frame, however the drags follow one another.
#include <gtest/gtest.h>

#include <vector>

#include "sim/Finger.h"
#include "tests/e2e/PlayTest.h"

namespace {

using e2e_test::PlayTest;
using sim::Drag;

TEST_F(PlayTest, EveryWayTheFingerSteersIsTheWayTheBoyGoes) {
    Open(2);
    ASSERT_TRUE(PlayUntilScreen(Screen::Playing, 3));
    sim::Finger finger(world(), data().InpurMinFingerDistanceToMove());
    // Whatever the bot's finger was doing, it is off the screen now.
    finger.Lift();
    sim().StepFrames(1);

    struct Stretch {
        Drag drag;
        int frames;
    };
    // Starts and stops, reversals without a pause, and long holds that drift the reference.
    const std::vector<Stretch> stretches = {
        {Drag::Right, 6}, {Drag::None, 4},  {Drag::Left, 6}, {Drag::Right, 3}, {Drag::Left, 3},
        {Drag::None, 2},  {Drag::Right, 2}, {Drag::None, 2}, {Drag::Right, 2}, {Drag::None, 2},
        {Drag::Right, 2}, {Drag::None, 2},  {Drag::Left, 9}, {Drag::None, 3}};
    // The first frame of the first drag only puts the finger down.
    finger.Steer(Drag::Right);
    sim().StepFrames(1);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        for (int frame = 0; frame < stretches[i].frames; ++frame) {
            SCOPED_TRACE(testing::Message() << "stretch " << i << ", frame " << frame);
            const float before = boy().transform().position().x;
            finger.Steer(stretches[i].drag);
            sim().StepFrames(1);
            const float moved = boy().transform().position().x - before;
            switch (stretches[i].drag) {
                case Drag::Right:
                    EXPECT_GT(moved, 0.0f);
                    break;
                case Drag::Left:
                    EXPECT_LT(moved, 0.0f);
                    break;
                case Drag::None:
                    EXPECT_EQ(moved, 0.0f);
                    break;
            }
            ASSERT_TRUE(finger.pressed()) << "the finger stayed down throughout";
            const float x = finger.position().x / static_cast<float>(world().screen().width());
            EXPECT_TRUE(x > 0.0f && x < 1.0f) << x;
        }
    }

    // Lifted, the boy stays; the next drag starts with a fresh press.
    finger.Lift();
    sim().StepFrames(1);
    const float before = boy().transform().position().x;
    finger.Steer(Drag::Left);
    sim().StepFrames(1);
    EXPECT_EQ(boy().transform().position().x, before) << "a press alone moves nothing";
    finger.Steer(Drag::Left);
    sim().StepFrames(1);
    EXPECT_LT(boy().transform().position().x, before);
}

}  // namespace
