// Recording at the world's input boundary, the replay file and its reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/ReplayFile.h"
#include "engine/runtime/ReplayRecorder.h"
#include "engine/runtime/World.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AppEvent;
using engine::FrameInput;
using engine::InputEvent;
using engine::ReplayFile;
using engine::Vector2;

// Goes into the recorded header and is also what the reader is told to expect. The two must agree,
// since a replay from another build is refused.
constexpr const char* kBuild = "1.0.0+gtest";

// What the game read from its input in one frame.
struct Seen {
    // The defaulted comparison below goes member by member, so positions must match exactly, with
    // no tolerance.
    bool down, held, up, key;
    Vector2 position;
    std::vector<std::string> commands;
    bool inFront;
    int width, height;
    bool operator==(const Seen&) const = default;
};

// Call it after Step, so that it samples what the game saw in that frame. The values are listed in
// the order of Seen's members, and the list must change along with them.
Seen Read(engine::World& world) {
    const engine::Input& input = world.input();
    return {input.PointerDown(),
            input.PointerHeld(),
            input.PointerUp(),
            input.KeyDown(engine::Key::Backquote),
            Vector2(input.pointerPosition()),
            input.commands(),
            world.appLife().inFront(),
            world.screen().width(),
            world.screen().height()};
}

// A session on an odd screen (its canvas scale is no power of two), fed as a host would:
// drags, a tap within one frame, a key, a command, focus lost and back, a resize, and frame
// times of every kind.
std::vector<Seen> PlaySession(engine::World& world) {
    // Six times over 24 frames, in step with the six-frame drag below, so a given phase of the
    // drag always gets the same frame time. Frames 0, 6, 12 and 18 take no time at all.
    const std::vector<float> frameTimes = {0.0f, 0.016f, 0.0171f, 0.5f, 1.0f / 60, 0.0333f};
    // The recorder already exists when this runs, so the size has to travel in the recording. The
    // fresh world of the replay is never given it in any other way.
    world.screen().SetSize(413, 877);
    std::vector<Seen> seen;
    for (int frame = 0; frame < 24; ++frame) {
        engine::Input& input = world.input();
        const float x = 13.37f * frame + 0.123f;
        if (frame % 6 == 1) input.PointerPressed({x, 700.7f});
        if (frame % 6 == 2 || frame % 6 == 3) input.PointerMoved({x + 3.3f, 690.1f - frame});
        if (frame % 6 == 4) input.PointerReleased({x, 11.9f});
        // Frame 5 is the one slot in its six that the drag leaves empty, so the press and release
        // here stand alone.
        if (frame == 5) {
            input.PointerPressed({200.5f, 300.25f});
            input.PointerReleased({200.5f, 300.25f});
        }
        if (frame == 7) input.KeyPressed(engine::Key::Backquote);
        if (frame == 8) input.PostCommand("SetLevel 12");
        if (frame == 10) world.appLife().Notify(AppEvent::FocusLost);
        if (frame == 12) world.appLife().Notify(AppEvent::FocusGained);
        // Frame 15 is also a drag frame (15 % 6 == 3), and its move was made above, before the
        // resize. The replay has to keep that order to give the same position.
        if (frame == 15) world.screen().SetSize(1080, 1920);
        world.Step(frameTimes[frame % frameTimes.size()]);
        seen.push_back(Read(world));
    }
    // Sent after the last Step, so no frame can carry it. It has to turn up in the replay's
    // After() list.
    world.appLife().Notify(AppEvent::Closing);
    return seen;
}

// A function that returns a value cannot use ASSERT, so a failed read is reported here and yields
// an empty replay. The callers' checks on the frame count then fail as well.
engine::Replay ReadBack(const std::string& text) {
    engine::ReplayRead read = ReplayFile::Read(text, kBuild);
    EXPECT_TRUE(read.replay) << read.error;
    return read.replay ? *read.replay : engine::Replay{};
}

class ReplayTest : public testing_support::EngineTest {};

TEST_F(ReplayTest, AReplayedSessionGivesTheGameTheSameInputBitForBit) {
    std::string text;
    std::vector<Seen> recorded;
    std::vector<FrameInput> taps;
    {
        engine::ReplayRecorder recorder(world(), {{"build", kBuild}, {"seed", 7}});
        recorded = PlaySession(world());
        // The text is taken out while the recorder is alive, and its extra fields are read back
        // from the replay's end.
        text = recorder.Text({{"summary", "done"}});
        EXPECT_EQ(recorder.frames(), 24);
    }
    const engine::Replay replay = ReadBack(text);
    // Must stop the test on a mismatch, because the loop further down indexes both lists by the
    // recorded size.
    ASSERT_EQ(replay.frames.size(), recorded.size());
    EXPECT_EQ(replay.header["seed"], 7);
    EXPECT_EQ(replay.end["summary"], "done");
    ASSERT_EQ(replay.After().size(), 1u) << "the closing came after the last frame";
    EXPECT_EQ(replay.After()[0].app, AppEvent::Closing);

    // A fresh world shares nothing with the recorded one, so whatever matches came through the
    // text. Each frame is fed before its step, just as the live input arrived before its own.
    engine::World again;
    std::vector<Seen> replayed;
    for (const FrameInput& frame : replay.frames) {
        again.Feed(frame);
        again.Step(frame.seconds);
        replayed.push_back(Read(again));
    }
    for (std::size_t frame = 0; frame < recorded.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(replayed[frame] == recorded[frame])
            << "x " << replayed[frame].position.x << " vs " << recorded[frame].position.x;
    }
    // Compared exactly: a frame time rounded on its way through the text would show up in the sum.
    EXPECT_EQ(again.time().timeAsDouble(), world().time().timeAsDouble());
    EXPECT_TRUE(recorded[5].down && recorded[5].up) << "the quick tap is both in one frame";
    // Focus goes before frame 10 and returns before frame 12, so frame 11 lies wholly in between.
    EXPECT_FALSE(recorded[11].inFront);
}

TEST_F(ReplayTest, TheRecordingStopsAtItsBoundAndSaysItWasCut) {
    engine::ReplayRecorder recorder(world(), {{"build", kBuild}, {"seed", 1}});
    // Five frames too many: the count must stop at the bound, and the log must mention it once
    // rather than five times.
    sim().StepFrames(engine::ReplayRecorder::kMostFrames + 5);
    EXPECT_EQ(recorder.frames(), engine::ReplayRecorder::kMostFrames);
    EXPECT_TRUE(recorder.cut());
    EXPECT_EQ(world().log().CountContaining("bound"), 1u) << "said once";
    // A cut recording is still a complete replay that the reader accepts.
    const engine::Replay replay = ReadBack(recorder.Text());
    EXPECT_EQ(replay.frames.size(), static_cast<std::size_t>(engine::ReplayRecorder::kMostFrames));
    EXPECT_EQ(replay.end["cut"], true);
}

// The two lines a good replay starts with, the format line and the header. Rows built on it are
// sound up to the part they spoil.
std::string Opening() {
    return std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"" + kBuild + "\",\"seed\":3}\n";
}

struct BadReplay {
    const char* name;
    std::string text;
    // A part of the one-line error.
    const char* says;
};

// Test output names the row this way instead of dumping its bytes.
void PrintTo(const BadReplay& row, std::ostream* out) {
    *out << row.name;
}

class BadReplayTest : public testing::TestWithParam<BadReplay> {};

TEST_P(BadReplayTest, IsRefusedWithOneLineSayingWhy) {
    const engine::ReplayRead read = ReplayFile::Read(GetParam().text, kBuild);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
    // The error must stay on one line even when it quotes text from the file.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

// An end line with no events after the last frame. Rows that are not about the ending add it, so
// they are not refused as cut short.
const std::string kEnd = "{\"after\":[]}\n";

// Each row names a part of the message it must bring, so a refusal for some other reason fails.
// The seed 4294967296 is 2^32, one more than 32 unsigned bits hold, and 1e300 is beyond a float.
// In the last two rows the JSON escape turns into a real newline once parsed, and the message must
// show '?' in its place.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReplayTest,
    testing::Values(
        BadReplay{"empty", "", "not a replay"},
        BadReplay{"another format", std::string(ReplayFile::kMagic) + " 2\n{}\n", "format"},
        BadReplay{
            "another build",
            std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"0.9.0+gold\",\"seed\":3}\n" + kEnd,
            "made by build 0.9.0+gold"},
        BadReplay{"no seed",
                  std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"" + kBuild + "\"}\n" + kEnd,
                  "seed"},
        BadReplay{"a seed out of range",
                  std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"" + kBuild +
                      "\",\"seed\":4294967296}\n" + kEnd,
                  "seed"},
        BadReplay{"no end line", Opening() + "[0.016]\n", "cut short"},
        BadReplay{"cut in a line", Opening() + "[0.016]\n[0.01", "cut short"},
        BadReplay{"nested a hundred thousand deep",
                  Opening() + std::string(100000, '[') + "\n" + kEnd, "not a JSON value"},
        BadReplay{"a negative frame time", Opening() + "[-0.016]\n" + kEnd, "frame time"},
        BadReplay{"an endless frame time", Opening() + "[1e300]\n" + kEnd, "frame time"},
        BadReplay{"an unknown event", Opening() + "[0.016,\"z\",1,2]\n" + kEnd, "event"},
        BadReplay{"a pointer without its y", Opening() + "[0.016,\"d\",1]\n" + kEnd, "event"},
        BadReplay{"half a pixel of screen", Opening() + "[0.016,\"s\",540.5,960]\n" + kEnd,
                  "event"},
        BadReplay{"a giant screen", Opening() + "[0.016,\"s\",99999,960]\n" + kEnd, "event"},
        BadReplay{"an unknown app event", Opening() + "[0.016,\"a\",\"reboot\"]\n" + kEnd, "event"},
        BadReplay{"a long command",
                  Opening() + "[0.016,\"c\",\"" + std::string(300, 'x') + "\"]\n" + kEnd, "event"},
        BadReplay{"a frame after the end", Opening() + kEnd + "[0.016]\n", "after its end"},
        BadReplay{"files that are not texts",
                  std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"" + kBuild +
                      "\",\"seed\":3,\"files\":{\"prefs.json\":7}}\n" + kEnd,
                  "prefs.json"},
        BadReplay{"a bare number line", Opening() + "7\n" + kEnd, "neither"},
        // Text from the file never breaks the message into a second line.
        BadReplay{"a build named over two lines",
                  std::string(ReplayFile::kMagic) +
                      " 1\n{\"build\":\"0.9\\nforged\",\"seed\":3}\n" + kEnd,
                  "made by build 0.9?forged"},
        BadReplay{"a file named over two lines",
                  std::string(ReplayFile::kMagic) + " 1\n{\"build\":\"" + kBuild +
                      "\",\"seed\":3,\"files\":{\"a\\nb\":[1]}}\n" + kEnd,
                  "file a?b"}));

}  // namespace
