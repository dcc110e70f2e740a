// cove --record and --replay as a tester runs them: the bot's runs recorded and replayed, and
// replays that cannot be played refused in one line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;
using testing_support::RunCove;

// Runs the cove program as a tester would and judges it by its exit code, its output and its
// errors. RecordBot makes a recording in the temporary folder and hands back the session line,
// which a headless replay of the same recording has to print again. The two failure tests begin
// with such a good recording and edit its text, so the edit is what makes the replay fail. The
// exit codes they tell apart are 0 for a replay that matched, 1 for one that played but ended
// differently, and 2 for one that was refused.
class ReplayProgramTest : public testing::Test {
protected:
    // Records a bot run; returns the last line it printed, the session's summary.
    std::string RecordBot(const std::vector<std::string>& bot, const std::string& name) {
        // The data folder takes its name from the recording, so run0.replay plays on
        // run0.replay-data. With one folder for all, a later bot would start from the profile an
        // earlier one saved.
        std::vector<std::string> arguments = {"--headless", "--autoplay",
                                              "--data-dir", (temp / (name + "-data")).string(),
                                              "--record",   (temp / name).string()};
        arguments.insert(arguments.end(), bot.begin(), bot.end());
        ProgramRun run = RunCove(arguments);
        // The checks here are EXPECT because ASSERT needs a function that returns void. A failed
        // run therefore goes on to the return, which must cope with no lines; the empty string
        // tells the caller.
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::vector<std::string> lines = Lines(run.output);
        EXPECT_EQ(lines.size(), 2u) << "the bot's line, then the session's:\n" << run.output;
        return lines.empty() ? std::string() : lines.back();
    }

    testing_support::TempFolder temp;
};

TEST_F(ReplayProgramTest, TheBotsRecordedRunsReplayToTheirSummaryLine) {
    const std::vector<std::vector<std::string>> bots = {
        {"--seed", "3", "--levels", "2"},
        {"--seed", "5", "--bot", "mash", "--rounds", "2"},
        {"--seed", "8", "--level", "30", "--levels", "1"},
    };
    int n = 0;
    for (const std::vector<std::string>& bot : bots) {
        SCOPED_TRACE(testing::PrintToString(bot));
        const std::string name = "run" + std::to_string(n++) + ".replay";
        const std::string session = RecordBot(bot, name);
        ASSERT_FALSE(session.empty());
        EXPECT_TRUE(nlohmann::json::parse(session).contains("state")) << session;
        ProgramRun replay = RunCove({"--headless", "--replay", (temp / name).string()});
        EXPECT_EQ(replay.exitCode, 0) << replay.errors;
        // Compared whole, newline included: the replay may print the session's line and nothing
        // besides, not even the bot's own line.
        EXPECT_EQ(replay.output, session + "\n");
    }
}

TEST_F(ReplayProgramTest, AReplayThatWentAnotherWayFails) {
    const std::string session = RecordBot({"--seed", "3", "--levels", "1"}, "bot.replay");
    std::string text = temp.Contents("bot.replay");
    // The same inputs from another seed: another game.
    const std::string seed = "\"seed\":3";
    // If the seed were not found, replace would throw on npos and fail the test, so an unedited
    // recording is never replayed here by mistake.
    text.replace(text.find(seed), seed.size(), "\"seed\":4");
    temp.Put("other.replay", text);
    ProgramRun replay = RunCove({"--headless", "--replay", (temp / "other.replay").string()});
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_NE(replay.output, session + "\n");
    EXPECT_NE(replay.errors.find("went another way"), std::string::npos) << replay.errors;
}

TEST_F(ReplayProgramTest, AReplayThatCannotBePlayedIsRefusedInOneLine) {
    RecordBot({"--seed", "3", "--levels", "1"}, "bot.replay");
    const std::string good = temp.Contents("bot.replay");
    std::string otherBuild = good;
    const std::string build = "\"build\":\"";
    // The text goes in just after the opening quote, so a build X becomes 0.1.0+gold;X and differs
    // whatever X is.
    otherBuild.insert(otherBuild.find(build) + build.size(), "0.1.0+gold;");
    std::string farAway = good;
    // A fresh data folder has no files to start from.
    const std::string files = "\"files\":{}";
    farAway.replace(farAway.find(files), files.size(), "\"files\":{\"../../escaped.json\":\"x\"}");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The deeply nested case keeps the good first line up to its newline, so the reader gets as
    // far as the 200000 brackets on the second.
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"from another build", otherBuild, "made by build 0.1.0+gold;"},
        {"nested deep", good.substr(0, good.find('\n') + 1) + std::string(200000, '[') + "\n",
         "not a JSON value"},
        {"a file outside the data folder", farAway, "has no place"},
        {"not a replay", "hello\n", "not a replay"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        temp.Put("bad.replay", bad.text);
        ProgramRun replay = RunCove({"--headless", "--replay", (temp / "bad.replay").string()});
        EXPECT_EQ(replay.exitCode, 2);
        EXPECT_EQ(replay.output, "");
        EXPECT_EQ(Lines(replay.errors).size(), 1u) << replay.errors;
        // The words pin down the reason: a case refused for some other fault also exits with 2.
        EXPECT_NE(replay.errors.find(bad.says), std::string::npos) << replay.errors;
    }
    // With /tmp as the temporary folder this looks for /escaped.json, which is where ../../ leads
    // from a folder directly inside /tmp.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path().parent_path() /
                                         "escaped.json"));
    ProgramRun missing = RunCove({"--headless", "--replay", (temp / "none.replay").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errors.find("does not exist"), std::string::npos) << missing.errors;
}

}  // namespace
