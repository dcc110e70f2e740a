#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameData.h"
#include "game/flow/GameInput.h"
#include "game/player/Boy.h"
#include "tests/support/EngineTest.h"

namespace {

// A hub, the main camera, a sound player and a bare boy: enough to see which way each frame of
// a drag moves him.
class GameInputTest : public testing_support::EngineTest {
protected:
    GameInputTest() {
        scene().Build([&] {
            data_ = scene().CreateGameObject("GameData").AddComponent<game::GameData>();
            engine::GameObject& camera = sim().Create("Main Camera", {0, 10, -14});
            camera.tag = engine::Camera::kMainCameraTag;
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<engine::AudioListener>();
            audio_ = scene().CreateGameObject("Audio").AddComponent<game::AudioManager>();
            input_ = scene().CreateGameObject("GameInput").AddComponent<game::GameInput>();

            engine::GameObject& character = sim().Create("Character");
            engine::GameObject& boyObject = sim().Create("Boy", {0, 1, 0}, &character.transform());
            boyObject.AddComponent<engine::Rigidbody>().isKinematic = true;
            engine::GameObject& bat = sim().Create("Bat", {0, 1, 2}, &boyObject.transform());
            game::Boy& boy = boyObject.AddComponent<game::Boy>();
            boy.bitTransform = bat.transform();
            boy_ = boy;
        });
        data_->audioManager = audio_;
        data_->SetBoy(boy_);
        // Fast enough that every moving frame shows plainly in x.
        data_->boyMoveSpeed = 6;
    }

    game::GameInput& input() { return *input_; }
    game::AudioManager& audio() { return *audio_; }
    float BoyX() { return boy_->transform().position().x; }

    // Pointer events at a fraction of the screen width, as a finger would give them.
    engine::Vector2 At(float viewportX) {
        return {viewportX * static_cast<float>(world().screen().width()),
                0.3f * static_cast<float>(world().screen().height())};
    }
    void Press(float x) { world().input().PointerPressed(At(x)); }
    void MoveTo(float x) { world().input().PointerMoved(At(x)); }
    void Release(float x) { world().input().PointerReleased(At(x)); }

    // One frame; what the boy did in it: 'R' slid right, 'L' slid left, '.' stayed.
    char Frame() {
        const float before = BoyX();
        sim().StepFrames(1);
        const float after = BoyX();
        return after > before + 1e-5f ? 'R' : after < before - 1e-5f ? 'L' : '.';
    }

private:
    engine::Ref<game::GameData> data_;
    engine::Ref<game::AudioManager> audio_;
    engine::Ref<game::GameInput> input_;
    engine::Ref<game::Boy> boy_;
};

// One finger path: per frame "d x" press, "m x" move, "u x" release, "-" hold still; `moves`
// is what the boy does in each frame, `woosh` whether the woosh is playing after it.
struct Path {
    const char* name;
    std::vector<std::string> frames;
    std::string moves;
    std::string woosh;
};

TEST_F(GameInputTest, FingerPathsMoveTheBoyWithATrailingReferencePoint) {
    const Path paths[] = {
        {"the press frame never moves", {"d 0.5", "-"}, "..", "__"},
        {"a travel below the threshold moves nothing", {"d 0.5", "m 0.55", "-"}, "...", "___"},
        // 0.12 to the right: the reference lands 0.15 behind the finger, so holding still
        // keeps him going.
        {"past the threshold he moves on while the finger rests",
         {"d 0.5", "m 0.62", "-", "-"},
         ".RRR",
         "_WWW"},
        {"stepping back 0.07 stops him", {"d 0.5", "m 0.62", "m 0.55", "-"}, ".R..", "_W__"},
        {"stepping back 0.26 reverses him", {"d 0.5", "m 0.62", "m 0.36", "-"}, ".RLL", "_WWW"},
        {"to the left and back", {"d 0.6", "m 0.45", "-", "m 0.72", "-"}, ".LLRR", "_WWWW"},
        // Near the left edge the reference goes below 0 and is measured mirrored: 0.11 is
        // only 0.09 from |-0.02|, although 0.13 from the reference itself.
        {"a reference past the left edge is measured mirrored",
         {"d 0.02", "m 0.13", "-", "m 0.11"},
         ".RR.",
         "_WW_"},
        {"release stops everything", {"d 0.5", "m 0.7", "u 0.7", "-", "m 0.9"}, ".R...", "_W___"},
        {"a tap is a press and a release", {"d 0.5 u 0.5", "-"}, "..", "__"},
        {"a new press starts from where it lands",
         {"d 0.5", "m 0.7", "u 0.7", "d 0.2", "-", "m 0.05"},
         ".R...L",
         "_W___W"},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        input().ConnectController();
        std::string moves, woosh;
        for (const std::string& frame : path.frames) {
            std::istringstream events(frame);
            char kind;
            float x;
            while (events >> kind && kind != '-' && events >> x)
                kind == 'd' ? Press(x) : kind == 'm' ? MoveTo(x) : Release(x);
            moves += Frame();
            woosh += input().wooshPlaying ? 'W' : '_';
        }
        EXPECT_EQ(moves, path.moves);
        EXPECT_EQ(woosh, path.woosh);
        Release(0.5f);
        sim().StepFrames(1);
        EXPECT_FALSE(input().controling);
    }
}

TEST_F(GameInputTest, TheWooshStartsOncePerMovingStretch) {
    input().ConnectController();
    std::vector<engine::RoutineHandle> starts;
    auto Record = [&] {
        if (audio().wooshRoutine() &&
            (starts.empty() || !(starts.back() == audio().wooshRoutine())))
            starts.push_back(audio().wooshRoutine());
    };
    Press(0.5f);
    Frame();
    MoveTo(0.7f);
    for (int i = 0; i < 10; ++i) {
        Frame();
        Record();
    }
    EXPECT_EQ(starts.size(), 1u);
    MoveTo(0.6f);  // back 0.1 from 0.7: the reference is 0.55, he stops
    Frame();
    EXPECT_FALSE(input().wooshPlaying);
    MoveTo(0.75f);
    Frame();
    Record();
    EXPECT_TRUE(input().wooshPlaying);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(GameInputTest, APressWhileDisconnectedStartsNoDragEvenAfterReconnecting) {
    input().DisconnectController();
    Press(0.5f);
    EXPECT_EQ(Frame(), '.');
    EXPECT_FALSE(input().controling);
    input().ConnectController();
    MoveTo(0.8f);
    EXPECT_EQ(Frame(), '.');
    EXPECT_EQ(Frame(), '.');
    Release(0.8f);
    Frame();
    Press(0.8f);
    Frame();
    MoveTo(0.95f);
    EXPECT_EQ(Frame(), 'R');
}

TEST_F(GameInputTest, ADisconnectionEndsTheDragAndTheWooshAtOnce) {
    input().ConnectController();
    Press(0.5f);
    Frame();
    MoveTo(0.7f);
    EXPECT_EQ(Frame(), 'R');
    ASSERT_TRUE(input().wooshPlaying);
    input().DisconnectController();
    EXPECT_FALSE(input().wooshPlaying);
    EXPECT_FALSE(audio().wooshRoutine().running());
    EXPECT_FALSE(input().controling);
    EXPECT_EQ(Frame(), '.');
    // Releasing while disconnected leaves no drag behind either.
    Release(0.7f);
    Frame();
    EXPECT_FALSE(input().controling);
    EXPECT_FALSE(input().wooshPlaying);
}

// While disconnected the disconnection is applied again every 0.2 s of game time, clearing
// whatever was switched on in between, until the controls are connected.
TEST_F(GameInputTest, TheDisconnectionRepeatsEveryFifthOfAGameSecond) {
    struct Case {
        float timeScale;
        int framesUntilCleared;  // at 60 frames per second
    } cases[] = {{1.0f, 12}, {0.5f, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        world().time().SetTimeScale(c.timeScale);
        input().DisconnectController();
        for (int round = 0; round < 3; ++round) {
            input().canControl = true;
            input().controling = true;
            int frames = 0;
            while (input().canControl && frames < 100) {
                sim().StepFrames(1);
                ++frames;
            }
            // Within a frame of 0.2 s: game time is summed in floats.
            EXPECT_NEAR(frames, c.framesUntilCleared, 1);
            EXPECT_FALSE(input().controling);
        }
        input().ConnectController();
        sim().StepSeconds(1);
        EXPECT_TRUE(input().canControl);
    }
}

TEST_F(GameInputTest, ThePointerIsReadInViewportCoordinates) {
    world().input().PointerPressed({135, 240});
    sim().StepFrames(1);
    const engine::Vector3 viewport = input().GetMousePositionOnScreen();
    EXPECT_FLOAT_EQ(viewport.x, 0.25f);
    EXPECT_FLOAT_EQ(viewport.y, 0.25f);
}

}  // namespace
