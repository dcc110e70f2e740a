// The bot cut off with SIGKILL at moments drawn from a seed, again and again over one data
// folder, as a phone kills a game in the background. COVE_KILLS sets how many times (50 unless
// told; 1000 for a long look).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/Storage.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

int Kills() {
    const char* asked = std::getenv("COVE_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 50;
}

// After each kill the next start finds the profile whole and no lower, with nothing kept aside
// and no temporary of a save cut short left behind.
TEST(KillTest, AKilledGameNeverLosesItsProfileOrLeavesTemporaries) {
    testing_support::TempFolder temp;
    const fs::path data = temp / "data";
    std::mt19937 moments(20261225);
    // The scene takes a while to build, more under the sanitizers: kills land in the build, in
    // play and in the saves between levels.
    std::uniform_int_distribution<int> milliseconds(0, 2000);
    int highest = 1;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            testing_support::ChildProcess bot({COVE_PROGRAM, "--headless", "--autoplay", "--levels",
                                               "1000", "--seed", std::to_string(kill), "--data-dir",
                                               data.string()});
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(moments)));
            bot.Signal(SIGKILL);
            bot.Wait(std::chrono::seconds(30));
        }

        testing_support::ProgramRun next =
            testing_support::RunCove({"--headless", "--frames", "1", "--data-dir", data.string()});
        ASSERT_TRUE(next.exitCode.has_value())
            << "the start after the kill did not end within its time:\n"
            << next.errors;
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        ASSERT_EQ(next.errors.find("warning: profile"), std::string::npos) << next.errors;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            ASSERT_FALSE(engine::IsTemporaryName(name)) << entry.path();
            ASSERT_EQ(name.find(".bad"), std::string::npos) << entry.path();
        }
        const fs::path profile = data / "data" / "USER_DATA.json";
        ASSERT_TRUE(fs::is_regular_file(profile));
        const int level = nlohmann::json::parse(temp.Contents("data/data/USER_DATA.json"))["level"];
        ASSERT_GE(level, highest) << "the level went down";
        highest = level;
    }
    // Under the sanitizers the bot plays many times slower and may pass no level before its
    // kill; every check above still holds for each start.
#if !COVE_UNDER_ASAN
    EXPECT_GT(highest, 1) << "the bot never passed a level between the kills";
#endif
    std::cout << "[ KILLS    ] " << kills << " kills, the profile at level " << highest << '\n';
}

}  // namespace
