// The built program and the player's data folder: one game per folder, saves that fail are
// said and counted, reads that fail for a passing reason never cost the profile, and the game
// touches no file but its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CoveProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;
using testing_support::RunCove;

constexpr const char* kProfile = "data/USER_DATA.json";

class DataFolderTest : public testing::Test {
protected:
    // A player's profile at `level`, the onboarding behind them.
    void PutProfile(int level, const std::string& more = "") {
        fs::create_directories(data / "data");
        temp.Put(std::string("data/") + kProfile, R"({"dataVersion":3,"level":)" +
                                                      std::to_string(level) +
                                                      R"(,"onBoardingPassed":true)" + more + "}");
    }
    int ProfileLevel() {
        return nlohmann::json::parse(temp.Contents(std::string("data/") + kProfile))["level"];
    }
    std::vector<std::string> Bot(const std::string& levels) {
        return {"--headless", "--autoplay", "--levels",   levels,
                "--seed",     "3",          "--data-dir", data.string()};
    }

    testing_support::TempFolder temp;
    const fs::path data = temp / "data";
};

// A second start on a folder a game holds says so in one line naming the folder and exits 2;
// the first plays on, and its profile ends just as the same game's alone.
TEST_F(DataFolderTest, OneGameHoldsADataFolderAndASecondStartOnItExitsTwo) {
    PutProfile(14, R"(,"bestScore":4857)");
    const std::string start = temp.Contents(std::string("data/") + kProfile);
    // Long enough a game that the second starts while it plays, even on a fast machine.
    std::vector<std::string> bot = Bot("10");
    bot.insert(bot.begin(), COVE_PROGRAM);
    testing_support::ChildProcess first(bot, {}, temp / "first.out", temp / "first.err");
    // The log opens once the lock is held.
    for (int wait = 0; wait < 1000 && !fs::exists(data / "game.log"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"--headless", "--frames", "60", "--data-dir", data.string()},
          Bot("10")}) {
        ProgramRun refused = RunCove(second);
        EXPECT_EQ(refused.exitCode, 2) << refused.errors;
        const std::vector<std::string> lines = Lines(refused.errors);
        ASSERT_EQ(lines.size(), 1u) << refused.errors;
        EXPECT_NE(lines[0].find("the data folder " + data.string() + " is in use"),
                  std::string::npos)
            << lines[0];
        EXPECT_TRUE(refused.output.empty());
    }
    ASSERT_EQ(first.Wait(std::chrono::seconds(120)), 0) << temp.Contents("first.err");

    const fs::path alone = temp / "alone";
    fs::create_directories(alone / "data");
    temp.Put(std::string("alone/") + kProfile, start);
    std::vector<std::string> same = Bot("10");
    same.back() = alone.string();
    ASSERT_EQ(RunCove(same).exitCode, 0);
    EXPECT_EQ(temp.Contents(std::string("data/") + kProfile),
              temp.Contents(std::string("alone/") + kProfile));
    EXPECT_GT(ProfileLevel(), 14);

    // The kernel lets go of the lock with the process: a killed game leaves the folder free.
    bot[4] = "1000";
    testing_support::ChildProcess killed(bot, {}, "/dev/null", temp / "killed.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<std::string> probe = {"--headless", "--frames", "1", "--data-dir",
                                            data.string()};
    EXPECT_EQ(RunCove(probe).exitCode, 2) << temp.Contents("killed.err");
    killed.Signal(SIGKILL);
    killed.Wait(std::chrono::seconds(30));
    EXPECT_EQ(RunCove(probe).exitCode, 0);
}

// A full disk saves nothing (here a file size limit, which root is held to as well): the bot's
// summary counts the failed saves, the run fails, and the profile is as it was.
TEST_F(DataFolderTest, SavesThatFailAreCountedAndTheRunFails) {
    // A profile larger than the limit, a summary line smaller (it goes to a file too).
    PutProfile(10, R"(,"fromANewerGame":")" + std::string(4096, 'n') + "\"");
    std::vector<std::string> bot = Bot("3");
    std::string command = "trap '' XFSZ; exec prlimit --fsize=2048 " COVE_PROGRAM;
    for (const std::string& argument : bot)
        command += " '" + argument + "'";
    ProgramRun run =
        testing_support::RunProgram({"/bin/sh", "-c", command}, {}, std::chrono::seconds(120));
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output << run.errors;
    const nlohmann::json summary = nlohmann::json::parse(lines[0]);
    EXPECT_GT(summary["save_failures"], 0);
    EXPECT_GT(summary["levels_passed"], 0) << "the game itself goes on";
    EXPECT_NE(run.errors.find("save(s) of progress failed"), std::string::npos) << run.errors;
    EXPECT_EQ(ProfileLevel(), 10);
}

// A profile read while memory runs short is not damaged: it is left as it is, nothing is saved
// over it, and the next start has the player's level.
TEST_F(DataFolderTest, AProfileThatCouldNotBeReadThisTimeIsNeverSavedOver) {
    if (std::string(COVE_FAILING_ALLOCATIONS).empty())
        GTEST_SKIP() << "a sanitizer's allocator cannot be preloaded over";
    std::string pad(",\"pad\":[0");
    while (pad.size() < 1000000)
        pad += ",0";
    PutProfile(57, pad + "]");
    const std::string stored = temp.Contents(std::string("data/") + kProfile);

    ProgramRun run = RunCove({"--headless", "--frames", "30", "--data-dir", data.string()},
                             {std::string("LD_PRELOAD=") + COVE_FAILING_ALLOCATIONS,
                              "COVE_FAIL_ALLOCATIONS_OVER=600000"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("progress will not be saved in this run"), std::string::npos)
        << run.errors;
    EXPECT_EQ(temp.Contents(std::string("data/") + kProfile), stored) << "not a byte changed";
    EXPECT_FALSE(fs::exists(data / (std::string(kProfile) + ".bad")));

    ASSERT_EQ(RunCove({"--headless", "--frames", "1", "--data-dir", data.string()}).exitCode, 0);
    EXPECT_EQ(ProfileLevel(), 57);
}

// The data folder may be one the player shares with other programs: their files, and whatever a
// link in one of our names points to, are left alone.
TEST_F(DataFolderTest, OnlyTheGamesOwnFilesAreTouched) {
    temp.Put("someone's.profile", "export PATH\n");
    fs::create_directories(data / "Documents");
    temp.Put("data/Documents/.thesis.odt.tmp-Q9x8Z7", "chapter one");
    temp.Put("data/.thesis.odt.tmp-Q9x8Z7", "chapter two");
    temp.Put("data/.prefs.json.tmp-Qx81Zp", "{\"half");
    fs::create_symlink(temp / "someone's.profile", data / "analytics.jsonl");

    ASSERT_EQ(RunCove(Bot("1")).exitCode, 0);
    EXPECT_EQ(temp.Contents("someone's.profile"), "export PATH\n");
    EXPECT_EQ(temp.Contents("data/Documents/.thesis.odt.tmp-Q9x8Z7"), "chapter one");
    EXPECT_EQ(temp.Contents("data/.thesis.odt.tmp-Q9x8Z7"), "chapter two");
    EXPECT_FALSE(fs::exists(data / ".prefs.json.tmp-Qx81Zp")) << "ours, cut short: removed";
}

}  // namespace
