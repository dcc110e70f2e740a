// A long stretch of reckless touching: wild taps and drags, many presses in one frame, fingers
// on the screen through every transition, mixed with real play so that rounds keep ending.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "engine/runtime/World.h"
#include "game/ui/GameUI.h"
#include "game/ui/SettingsUI.h"
#include "sim/ScreenReader.h"
#include "tests/e2e/PlayTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e_test::PlayTest;

// The game's data folder on disk, made before the world that uses it.
struct OnDisk {
    testing_support::TempFolder temp;
    const std::filesystem::path dataFolder = temp / "data";
};

// The game plays on a data folder of its own, held as the program holds it, so that a second
// copy started on it meanwhile can be seen to keep off.
class WildInputTest : protected OnDisk, public PlayTest {
protected:
    WildInputTest() : PlayTest({.dataFolder = dataFolder}) {}

    const engine::DataFolderLock lock{dataFolder};

    // Somewhere on the screen, the edges included.
    engine::Vector2 AnyPoint() {
        std::uniform_real_distribution<float> x(0.0f, static_cast<float>(world().screen().width()));
        std::uniform_real_distribution<float> y(0.0f,
                                                static_cast<float>(world().screen().height()));
        return {x(touches), y(touches)};
    }

    // A few pointer events of any kind in any order, as a flailing hand gives them; how many.
    int Flail() {
        engine::Input& input = world().input();
        const int events = std::uniform_int_distribution<int>(0, 5)(touches);
        int given = 0;
        for (int event = 0; event < events; ++event) {
            switch (std::uniform_int_distribution<int>(0, 5)(touches)) {
                case 0:
                    input.PointerPressed(AnyPoint());
                    ++given;
                    break;
                case 1:
                case 2:
                    input.PointerMoved(AnyPoint());
                    ++given;
                    break;
                case 3:
                    input.PointerReleased(AnyPoint());
                    ++given;
                    break;
                case 4: {
                    const engine::Vector2 point = AnyPoint();
                    input.PointerPressed(point);
                    input.PointerReleased(point);
                    given += 2;
                    break;
                }
                default:
                    given += TapSomeButton();
                    break;
            }
        }
        return given;
    }

    // Whatever the screens offer, hit it: the round's buttons and the ones around them.
    int TapSomeButton() {
        static const char* const labels[] = {
            "PLAY",    "NEXT",        "RESTART",  "CLOSE",
            "SKIP",    "NO ADS",      "BUY",      "RESTORE PURCHASES",
            "PRIVACY", "WATCH VIDEO", "CLOSE AD", "SKIP VIDEO"};
        const char* label =
            labels[std::uniform_int_distribution<std::size_t>(0, std::size(labels) - 1)(touches)];
        auto point = sim::ScreenReader(world()).ButtonLabelled(label);
        if (!point) return 0;
        world().input().PointerPressed(*point);
        world().input().PointerReleased(*point);
        return 2;
    }

    static std::string NameOf(Screen screen) {
        switch (screen) {
            case Screen::Playing:
                return "play";
            case Screen::Title:
                return "main";
            case Screen::LevelPassed:
                return "level passed";
            case Screen::Unlocking:
                return "new character";
            case Screen::GameOver:
                return "game over";
            case Screen::Continue:
                return "continue";
            case Screen::Advert:
                return "advert";
            case Screen::Video:
                return "video";
        }
        return "unknown";
    }

    bool SettingsShown() {
        if (!gameUI) gameUI = world().scene().FindObjectOfType<game::GameUI>();
        engine::Ref<game::SettingsUI> settings = gameUI ? gameUI->settingsUI : nullptr;
        return settings && settings->settingsTab && settings->settingsTab->activeInHierarchy();
    }

    engine::Ref<game::GameUI> gameUI;

    std::mt19937 touches{20261223};
};

// A hundred thousand reckless pointer events, headless, while the game goes through every
// screen: the main screen, play, level passed, the continue offer, game over and the settings;
// and, meanwhile, a second copy of the game started on the same data folder, which keeps off.
TEST_F(WildInputTest, AHundredThousandRecklessTouchesThroughEveryScreenBreakNothing) {
    ASSERT_EQ(lock.state(), engine::DataFolderLock::State::Held) << lock.error();
    Open();
    std::optional<testing_support::ChildProcess> second;
    // The privacy button opens no real browser here.
    world().platform().browser().SetLauncher("true");
    // One life a round and every ball at the boy, so that rounds end often.
    data().boyBasicLifes = 1;
    data().boyBasicLifesLvl1 = 1;
    AimEveryBallAtTheBoy();

    constexpr int kEvents = 100000;
    constexpr int kMostFrames = 200000;
    int events = 0;
    int levelsPassed = 0;
    int gameOvers = 0;
    std::set<std::string> screens;
    Screen seen = bot().screen();
    bool wild = true;
    int stretch = 0;
    int frame = 0;
    const std::set<std::string> everyScreen = {"continue", "game over", "level passed",
                                               "main",     "play",      "settings"};
    const auto seenEveryScreen = [&] {
        return std::includes(screens.begin(), screens.end(), everyScreen.begin(),
                             everyScreen.end());
    };
    for (; frame < kMostFrames && (events < kEvents || !seenEveryScreen()); ++frame) {
        if (--stretch <= 0) {
            wild = !wild;
            stretch = std::uniform_int_distribution<int>(30, 400)(touches);
        }
        bot().Act();
        // Between plays (a zone cleared, the walk over a bridge, every screen) the hand never
        // rests.
        if (wild || !data().boyIsPlaying) events += Flail();
        if (bot().screen() != seen) {
            // A lost round ends on the continue offer or, without one, on the game-over screen.
            const bool skippedContinue = seen == Screen::Continue;
            seen = bot().screen();
            if (seen == Screen::LevelPassed) ++levelsPassed;
            if (seen == Screen::Continue || (seen == Screen::GameOver && !skippedContinue))
                ++gameOvers;
        }
        screens.insert(NameOf(seen));
        if (SettingsShown()) screens.insert("settings");
        sim().StepFrames(1);
        ASSERT_EQ(world().caughtErrors(), 0) << "at frame " << frame << "\n" << LastLogLines();
        if (!second && levelsPassed > 0) {
            second.emplace(
                std::vector<std::string>{COVE_PROGRAM, "--headless", "--autoplay", "--levels", "5",
                                         "--data-dir", dataFolder.string()},
                std::vector<std::string>{}, temp / "second.out", temp / "second.err");
        }
    }
    ASSERT_TRUE(second) << "no level was passed";
    EXPECT_EQ(second->Wait(std::chrono::seconds(60)), 2);
    EXPECT_EQ(testing_support::Lines(temp.Contents("second.err")).size(), 1u)
        << temp.Contents("second.err");
    EXPECT_TRUE(temp.Contents("second.out").empty());
    // The profile on disk is this game's, untouched by the other.
    const nlohmann::json profile = nlohmann::json::parse(temp.Contents("data/data/USER_DATA.json"));
    EXPECT_EQ(profile["level"], data().Level());
    EXPECT_EQ(profile["bestScore"], data().BestScore());
    EXPECT_GE(events, kEvents) << "in " << frame << " frames";
    EXPECT_TRUE(seenEveryScreen()) << "seen: " << testing::PrintToString(screens);
    EXPECT_GE(levelsPassed, 2);
    EXPECT_GE(gameOvers, 2);
}

}  // namespace
