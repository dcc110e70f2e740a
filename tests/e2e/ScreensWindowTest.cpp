#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameWindowTest.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Where the buttons sit in the 540 x 960 window, in window points from the top left: the
// screens' one big button (play, next, restart) in the bottom middle, the settings button in
// the top right corner with the sound toggle under it once the panel is open.
constexpr int kMainButtonX = 270;
constexpr int kMainButtonY = 770;
constexpr int kSettingsX = 485;
constexpr int kSettingsY = 55;
constexpr int kSoundX = 485;
constexpr int kSoundY = 140;
// The debug console's level field, in its window's second section under the bug report.
constexpr int kConsoleLevelX = 190;
constexpr int kConsoleLevelY = 184;

// The real program in a real window, played with a real mouse. What the test cannot see on the
// screen it reads where the game leaves it: the profile (settings, rounds started, level, best
// score) and the log (game overs).
class ScreensWindowTest : public testing_support::GameWindowTest {
protected:
    // Starts the game past the onboarding, so the main screen waits for play. The player has
    // bought no ads: no interstitial covers the buttons these tests press.
    void StartGame(int level, const std::vector<std::string>& more = {}) {
        std::filesystem::create_directories(temp / "data");
        temp.Put("data/prefs.json", R"({"noAdsBought": 1})");
        std::vector<std::string> command{
            COVE_PROGRAM, "--level", std::to_string(level), "--mute",
            "--seed",     "1",       "--data-dir",          (temp / "data").string()};
        command.insert(command.end(), more.begin(), more.end());
        OpenWindow(command);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitFor([&] { return Profile().contains("session"); }, seconds(20)))
            << "no profile was written";
    }

    nlohmann::json Profile() {
        std::ifstream file(temp / "data/data/USER_DATA.json");
        nlohmann::json profile = nlohmann::json::parse(file, nullptr, false);
        return profile.is_discarded() ? nlohmann::json::object() : profile;
    }
    int ProfileValue(const char* key) { return Profile().value(key, -1); }
    int LogCount(const std::string& line) {
        const std::string log = temp.Contents("data/game.log");
        int count = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    }
    // Lost rounds that ended on the game-over screen; one continued by video did not.
    int GameOvers() { return LogCount("Failed UI Should be working"); }

    void ClickMainButton() { Click(kMainButtonX, kMainButtonY); }
    // Sweeps the finger from side to side a few times: the boy turns back and forth and his
    // bat swings through the balls, the way a beginner plays. The sweeps stay above the main
    // button, so only ClickMainButton presses it.
    void Sweep() {
        X({"mousemove", "--window", window, "270", "600", "mousedown", "1"});
        for (int sweep = 0; sweep < 3; ++sweep) {
            X({"mousemove", "--window", window, "90", "600", "sleep", "0.3", "mousemove",
               "--window", window, "450", "600", "sleep", "0.3"});
        }
        X({"mouseup", "1"});
    }

    // Holds the finger far to one side, then the other: the boy slides across the island into
    // the balls' paths, the way a flailing player loses a round.
    void Flail() {
        X({"mousemove", "--window", window, "270",   "600",   "mousedown", "1",         "mousemove",
           "--window",  window,     "520",  "600",   "sleep", "1.0",       "mousemove", "--window",
           window,      "20",       "600",  "sleep", "1.0",   "mouseup",   "1"});
    }
};

TEST_F(ScreensWindowTest, SettingsPlayAndNextAnswerTheMouse) {
    StartGame(2);
    ASSERT_EQ(ProfileValue("session"), 0) << "the main screen waits for play";

    Click(kSettingsX, kSettingsY);
    // The panel opens on the next frames, which a sanitizer build draws slowly.
    std::this_thread::sleep_for(milliseconds(1500));
    Click(kSoundX, kSoundY);
    ASSERT_TRUE(WaitFor([&] { return Profile().value("sound", true) == false; }, seconds(15)))
        << "the sound toggle did not switch the sound off";
    Click(kSettingsX, kSettingsY);

    ClickMainButton();
    ASSERT_TRUE(WaitFor([&] { return ProfileValue("session") == 1; }, seconds(10)))
        << "play did not start a round";

    // Play, and now and then press where the next button appears when the level is passed;
    // during the round nothing is there. A beginner's sweeps may lose a round on the way: the
    // same press then restarts the level, and the playing goes on.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    int rounds = 1;
    int lostBefore = GameOvers();
    bool next = false;
    while (!next && std::chrono::steady_clock::now() < until) {
        Sweep();
        ClickMainButton();
        if (!WaitFor([&] { return ProfileValue("session") > rounds; }, milliseconds(600))) {
            continue;
        }
        EXPECT_EQ(ProfileValue("session"), rounds + 1) << "one press, one round";
        rounds = ProfileValue("session");
        const int lost = GameOvers();
        next = lost == lostBefore;
        lostBefore = lost;
    }
    ASSERT_TRUE(next) << "no level was passed and continued";
    EXPECT_EQ(ProfileValue("level"), 3) << "next starts the next level";
    EXPECT_GT(ProfileValue("bestScore"), 0) << "the batted balls scored";
}

TEST_F(ScreensWindowTest, TheConsoleKeyOpensALevelFieldAndClosingShowsThatLevel) {
    StartGame(3, {"--tester"});
    Keys({"grave"});
    ASSERT_TRUE(WaitFor([&] { return LogCount("debug console open") == 1; }, seconds(20)))
        << "the console key did not open the console";
    // A click in the very frame the panel first shows finds no field under it, and a loaded
    // machine may hold that frame back: press again until the typed level is taken.
    bool taken = false;
    for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
        std::this_thread::sleep_for(milliseconds(1500));
        Click(kConsoleLevelX, kConsoleLevelY);
        Keys({"1", "2", "Return"});
        taken = WaitFor([&] { return ProfileValue("level") == 12; }, seconds(5));
    }
    ASSERT_TRUE(taken) << "the typed level was not taken";
    // The field lets go of the keyboard in the frame after Enter.
    std::this_thread::sleep_for(milliseconds(1000));
    Keys({"grave"});
    std::this_thread::sleep_for(milliseconds(1500));
    EXPECT_EQ(ProfileValue("session"), 0) << "the rebuilt level waits on the main screen";

    ClickMainButton();
    ASSERT_TRUE(WaitFor([&] { return ProfileValue("session") == 1; }, seconds(10)))
        << "play did not start a round";
    EXPECT_EQ(ProfileValue("level"), 12);
}

TEST_F(ScreensWindowTest, RestartOnTheGameOverScreenReplaysTheLevel) {
    // A late level: quick balls and bombs.
    StartGame(40);
    ClickMainButton();
    ASSERT_TRUE(WaitFor([&] { return ProfileValue("session") == 1; }, seconds(10)))
        << "play did not start a round";

    // Flail until a round is lost, pressing the main button now and then: on the level-passed
    // screen it is next, on the game-over screen restart, during play nothing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    int rounds = 1;
    bool restarted = false;
    while (!restarted && std::chrono::steady_clock::now() < until) {
        Flail();
        const int level = ProfileValue("level");
        ClickMainButton();
        if (!WaitFor([&] { return ProfileValue("session") > rounds; }, milliseconds(600))) {
            continue;
        }
        rounds = ProfileValue("session");
        if (GameOvers() == 0) {
            EXPECT_EQ(ProfileValue("level"), level + 1) << "next starts the next level";
            continue;
        }
        restarted = true;
        EXPECT_EQ(ProfileValue("level"), level) << "restart plays the same level again";
    }
    ASSERT_TRUE(restarted) << "flailing never lost a round";
    EXPECT_EQ(GameOvers(), 1);
}

// The console is for testers: a player's session has no way in, a testers' has both.
TEST_F(ScreensWindowTest, OnlyATestersSessionOpensTheConsoleByKeyOrByLongPress) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        int opened;
    };
    for (const Case& session : {Case{"player", {}, 0}, Case{"tester", {"--tester"}, 2}}) {
        SCOPED_TRACE(session.name);
        StartGame(2, session.flags);
        Keys({"grave"});
        std::this_thread::sleep_for(milliseconds(1500));
        if (session.opened > 0) {
            ASSERT_TRUE(WaitFor([&] { return LogCount("debug console open") == 1; }, seconds(10)));
            Keys({"grave"});
            std::this_thread::sleep_for(milliseconds(1500));
        }
        X({"mousemove", "--window", window, std::to_string(kSettingsX), std::to_string(kSettingsY),
           "mousedown", "1", "sleep", "2.6", "mouseup", "1"});
        WaitFor([&] { return LogCount("debug console open") == session.opened; }, seconds(5));
        std::this_thread::sleep_for(milliseconds(500));
        EXPECT_EQ(LogCount("debug console open"), session.opened);
        cove.reset();
    }
}

}  // namespace
