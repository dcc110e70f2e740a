// The analytics records of whole rounds, and the designer's table the program makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/PlayTest.h"
#include "tests/support/AnalyticsRecords.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using e2e_test::PlayTest;
using testing_support::Lines;
using testing_support::ProgramRun;
using testing_support::RunCove;

// Plays one level twice in one world: first the spawner is bent so that the boy loses, then it is
// put back and the bot wins the retry. The records are read after each round, so that the second
// reading shows what the retry added.
TEST_F(PlayTest, ARoundLostToTheBallsAndItsRetryPassedByTheBotEachLeaveTheirRecord) {
    // Its first island asks enough hits that the balls already batted cannot pass it.
    Open(3);
    ASSERT_TRUE(PlayUntil([&] { return data().Score() > 0; }, 60)) << "the bot scores first";
    // Kept so that the retry gets the normal spread of balls back. Without restoring them the
    // balls would go on being aimed at the boy and the bot might not pass.
    const float minWidth = data().ballSpawnMinWidth;
    const float maxWidth = data().ballSpawnMaxWidth;
    const float missChance = data().ballSpawnMissWidthChance;
    AimEveryBallAtTheBoy();
    TurnHisBack();
    // The bot keeps its hands off until he is down.
    ASSERT_TRUE(sim().StepUntil([&] { return !data().boyIsAlive; }, 60))
        << "the balls never brought him down";
    ASSERT_TRUE(PlayUntilScreen(Screen::GameOver, 1));
    // Read before the retry starts, since the score is compared with the record of the lost round
    // and play goes on afterwards.
    const int lostScore = data().Score();

    sdk::AnalyticsLines lines = testing_support::AnalyticsWritten(world());
    ASSERT_EQ(lines.events.size(), 1u);
    const nlohmann::ordered_json& fail = lines.events[0].properties;
    EXPECT_EQ(lines.events[0].id, "round_fail");
    EXPECT_EQ(fail["level"], 3);
    EXPECT_EQ(fail["attempt"], 1);
    EXPECT_EQ(fail["score"], lostScore);
    EXPECT_EQ(fail["reason"], "natural") << "the ball that took the last life";

    data().ballSpawnMinWidth = minWidth;
    data().ballSpawnMaxWidth = maxWidth;
    data().ballSpawnMissWidthChance = missChance;
    ASSERT_TRUE(PlayUntilScreen(Screen::LevelPassed, 240)) << "the retry never passed";
    // The assignment replaces the events that `fail` refers to, so `fail` must not be used from
    // here on.
    lines = testing_support::AnalyticsWritten(world());
    EXPECT_EQ(lines.unreadable, 0);
    // The lost round's record is still there at index 0, and the retry's follows it at index 1. A
    // second record for either round would break the count.
    ASSERT_EQ(lines.events.size(), 2u);
    const nlohmann::ordered_json& end = lines.events[1].properties;
    EXPECT_EQ(lines.events[1].id, "round_end");
    EXPECT_EQ(end["level"], 3);
    // The attempt number goes on from the loss, 1 and then 2, while the level stays the same.
    EXPECT_EQ(end["attempt"], 2);
    EXPECT_EQ(end["score"], data().Score());
    EXPECT_EQ(end["beat_count"], data().HitCount());
}

// Runs the built program's stats command on data folders inside a temporary one. The folders are
// filled either by an autoplay run of the same program or by hand, so the tests cover both real
// records and chosen figures.
class StatsProgramTest : public testing::Test {
protected:
    // For runs that must succeed: expects exit code 0 and exactly one line on stdout. With any
    // other number of lines it records a failure and returns a null value, so the caller goes on
    // with null. Runs that should exit with another code have to be read without this helper.
    nlohmann::json Json(const ProgramRun& run) {
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::string> lines = Lines(run.output);
        if (lines.size() != 1u) {
            ADD_FAILURE() << "not one line on stdout:\n" << run.output;
            return {};
        }
        return nlohmann::json::parse(lines[0]);
    }

    // GoogleTest makes a new fixture object for each test, so folder names need to be unique only
    // within one test.
    testing_support::TempFolder temp;
};

// What the bot saw on its screens and what the records say must be the same count.
TEST_F(StatsProgramTest, TheTableCountsTheRoundsTheBotPlayed) {
    const std::vector<std::vector<std::string>> runs = {
        {"--levels", "10", "--seed", "1"},
        // Late levels, where the bot loses rounds too.
        {"--levels", "2", "--seed", "1", "--level", "40"},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // The folder name joins the level count and the last argument, giving "run101" for the
        // first run and "run240" for the second. They must differ, or the second table would count
        // the first run's rounds as well.
        const std::string data = (temp / ("run" + arguments[1] + arguments.back())).string();
        std::vector<std::string> autoplay = {"--headless", "--autoplay", "--data-dir", data};
        autoplay.insert(autoplay.end(), arguments.begin(), arguments.end());
        // The bot has to finish before the table is asked for, because stats reads the records
        // that this run leaves in the same folder.
        const nlohmann::json summary = Json(RunCove(autoplay));
        const nlohmann::json stats = Json(RunCove({"stats", "--json", "--data-dir", data}));
        ASSERT_TRUE(stats["levels"].is_array()) << stats;

        int passes = 0;
        int attempts = 0;
        int fails = 0;
        for (const nlohmann::json& row : stats["levels"]) {
            int rowFails = 0;
            // Only the counts matter here, so the reasons are summed whatever they are called.
            for (const auto& [reason, count] : row["fails"].items())
                rowFails += count.get<int>();
            // A finished round is either passed or lost for one reason, so nothing may be counted
            // as an attempt and then be missing from both.
            EXPECT_EQ(row["attempts"], row["passes"].get<int>() + rowFails) << row;
            passes += row["passes"].get<int>();
            attempts += row["attempts"].get<int>();
            fails += rowFails;
        }
        EXPECT_EQ(passes, summary["levels_passed"]) << summary;
        EXPECT_EQ(attempts, summary["rounds"]) << summary;
        EXPECT_EQ(fails, summary["game_overs"]) << summary;
        EXPECT_EQ(stats["skipped_lines"], 0);
        // One record per round played: an extra or a lost record would show here even if the rows
        // agreed with each other.
        EXPECT_EQ(stats["records"], attempts);
    }
}

// The figures are small enough to work out by hand, and level 3 is spread over both files, so its
// row is right only if the two files are read together.
TEST_F(StatsProgramTest, ATableOfHandWrittenRecordsWithADamagedLineAmongThem) {
    const fs::path data = temp / "data";
    fs::create_directories(data);
    std::ofstream(data / "analytics.1.jsonl")
        << R"({"kind":"design","id":"onboarding_started"})"
           "\n"
        << R"({"kind":"design","id":"onboarding_end","properties":{"time_played":20.0}})"
           "\n"
        << R"({"kind":"design","id":"round_fail","properties":{"level":3,"score":10,)"
           R"("time_played":10.0,"reason":"bomb","pu_spawned":1,"pu_picked":0}})"
           "\n";
    // The broken line stops inside its id but ends with a newline, so only that line is lost and
    // the next one can still be read. The later record with "3" as text is valid JSON, yet its
    // level is not a number and it is skipped too.
    std::ofstream(data / "analytics.jsonl")
        << R"({"kind":"design","id":"round_fail","properties":{"level":3,"score":30,)"
           R"("time_played":30.0,"reason":"natural","pu_spawned":2,"pu_picked":1}})"
           "\n"
        << "{\"kind\":\"design\",\"id\":\"round_e\n"
        << R"({"kind":"design","id":"round_end","properties":{"level":3,"score":80,)"
           R"("time_played":80.0,"pu_spawned":0,"pu_picked":0}})"
           "\n"
        << R"({"kind":"design","id":"round_end","properties":{"level":"3"}})"
           "\n"
        << R"({"kind":"design","id":"round_end","properties":{"level":1,"score":5,)"
           R"("time_played":5.5}})"
           "\n";

    const nlohmann::json stats = Json(RunCove({"stats", "--json", "--data-dir", data.string()}));
    // Of the eight lines two are skipped and onboarding_started is neither a record nor a skipped
    // line, which leaves five: the onboarding's end, three rounds of level 3 and one of level 1.
    EXPECT_EQ(stats["records"], 5);
    EXPECT_EQ(stats["skipped_lines"], 2) << "the torn line and the record without a level";
    // Rows come with the onboarding first and then by level number, not in the order written:
    // level 1 stands last in the file but before level 3 here.
    ASSERT_EQ(stats["levels"].size(), 3u);
    const nlohmann::json& onboarding = stats["levels"][0];
    EXPECT_EQ(onboarding["level"], "onboarding");
    EXPECT_EQ(onboarding["attempts"], 1);
    EXPECT_EQ(onboarding["passes"], 1);
    // The onboarding record carries no score, and a mean of nothing is null, not 0.
    EXPECT_EQ(onboarding["score_mean"], nullptr);
    EXPECT_EQ(stats["levels"][1]["level"], 1);
    const nlohmann::json& three = stats["levels"][2];
    EXPECT_EQ(three["level"], 3);
    EXPECT_EQ(three["attempts"], 3);
    EXPECT_EQ(three["passes"], 1);
    EXPECT_EQ(three["fails"], (nlohmann::json{{"bomb", 1}, {"natural", 1}}));
    EXPECT_DOUBLE_EQ(three["pass_rate"].get<double>(), 1.0 / 3);
    // The times 10, 30 and 80 give a mean of 120 / 3 = 40 and a median of 30. They are uneven so
    // that mixing up the two figures would show. The scores have the same values and so the same
    // mean.
    EXPECT_DOUBLE_EQ(three["time_played_mean"].get<double>(), 40);
    EXPECT_DOUBLE_EQ(three["time_played_median"].get<double>(), 30);
    EXPECT_DOUBLE_EQ(three["score_mean"].get<double>(), 40);
    // Sums over the level's three rounds: 1 + 2 + 0 spawned and 0 + 1 + 0 picked.
    EXPECT_EQ(three["pu_spawned"], 3);
    EXPECT_EQ(three["pu_picked"], 1);

    ProgramRun table = RunCove({"stats", "--data-dir", data.string()});
    EXPECT_EQ(table.exitCode, 0);
    const std::vector<std::string> lines = Lines(table.output);
    // A heading, one row each for the onboarding, level 1 and level 3, and a closing line with the
    // skipped count. That puts level 3 at index 3.
    ASSERT_EQ(lines.size(), 5u) << table.output;
    EXPECT_EQ(lines[0].rfind("level", 0), 0u);
    EXPECT_EQ(lines[1].rfind("onboarding", 0), 0u);
    EXPECT_NE(lines[3].find("bomb 1, natural 1"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("33 %"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("2 lines skipped"), std::string::npos) << lines[4];
}

TEST_F(StatsProgramTest, NoRecordsIsAnEmptyTableAndAFileThatCannotBeReadIsAnError) {
    // The folder is named but not created. Given by --data-dir, a missing folder counts as one
    // folder without records and the run succeeds; a missing folder in a list of folders is
    // instead reported as skipped, with exit code 2.
    const fs::path nothing = temp / "nothing";
    const nlohmann::json empty = Json(RunCove({"stats", "--json", "--data-dir", nothing.string()}));
    EXPECT_EQ(empty, (nlohmann::json{{"levels", nlohmann::json::array()},
                                     {"records", 0},
                                     {"skipped_lines", 0},
                                     {"folders", 1},
                                     {"skipped_folders", nlohmann::json::array()}}));
    EXPECT_FALSE(fs::exists(nothing)) << "reading makes no folder";

    const fs::path odd = temp / "odd";
    // A directory takes the place of the records file, so that reading fails whatever rights the
    // user running the test has.
    fs::create_directories(odd / "analytics.jsonl");
    ProgramRun run = RunCove({"stats", "--data-dir", odd.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("cannot read"), std::string::npos) << run.errors;
    // The table is still printed, so the exit code and the message on stderr are what tells this
    // case from an empty folder.
    EXPECT_NE(run.output.find("0 round records"), std::string::npos) << run.output;
}

}  // namespace

// One data folder per player, each an analytics file of the given lines.
class StatsFoldersTest : public StatsProgramTest {
protected:
    // Writes the lines as they are, so a test can pass broken ones. The stream closes on return,
    // before the program is started on the folder. Using a name twice in one test would replace
    // the earlier file.
    std::string Folder(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path folder = temp / name;
        fs::create_directories(folder);
        std::ofstream file(folder / "analytics.jsonl");
        for (const std::string& line : lines)
            file << line << "\n";
        return folder.string();
    }
    // `more` is pasted in right after the attempt number, inside the properties, so it must be
    // empty or begin with a comma: `,"reason":"bomb"` yields
    // {"level":2,"attempt":1,"reason":"bomb"}.
    static std::string Round(const char* id, int level, int attempt, const std::string& more = "") {
        return std::string(R"({"kind":"design","id":")") + id + R"(","properties":{"level":)" +
               std::to_string(level) + R"(,"attempt":)" + std::to_string(attempt) + more + "}}";
    }
    // Two players: both through the onboarding and level 1 (one at the second try), one on to
    // level 2, lost there to a bomb after a continue and an interstitial.
    std::vector<std::string> TwoPlayers() {
        const std::string onboarding = R"({"kind":"design","id":"onboarding_end","properties":{}})";
        return {Folder("a", {onboarding, Round("round_end", 1, 1, R"(,"time_played":30.0)"),
                             Round("round_continue", 2, 1), Round("interstitial_shown", 2, 1),
                             Round("round_fail", 2, 1, R"(,"reason":"bomb","time_played":50.0)")}),
                Folder("b", {onboarding, Round("round_fail", 1, 1, R"(,"reason":"natural")"),
                             Round("round_end", 1, 2, R"(,"time_played":10.0)")})};
    }
};

TEST_F(StatsFoldersTest, SeveralFoldersMakeOneReportAndAMissingOneIsSkippedAndSaid) {
    std::vector<std::string> arguments = {"stats", "--json"};
    for (const std::string& folder : TwoPlayers())
        arguments.push_back(folder);
    arguments.push_back((temp / "gone").string());
    // Parsed by hand below because Json() expects exit code 0, while one missing folder makes this
    // run end with 2 although its report is complete.
    ProgramRun run = RunCove(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.errors).size(), 1u) << run.errors;
    EXPECT_NE(run.errors.find("skipped " + (temp / "gone").string()), std::string::npos);
    const nlohmann::json stats = nlohmann::json::parse(run.output);
    EXPECT_EQ(stats["folders"], 2);
    // Three from each player: an onboarding and two rounds. The continue and the interstitial are
    // events within a round and add no record.
    EXPECT_EQ(stats["records"], 6) << "the onboardings' too";
    ASSERT_EQ(stats["skipped_folders"].size(), 1u);
    EXPECT_EQ(stats["skipped_folders"][0]["folder"], (temp / "gone").string());
    ASSERT_EQ(stats["levels"].size(), 3u);
    const nlohmann::json& onboarding = stats["levels"][0];
    const nlohmann::json& one = stats["levels"][1];
    const nlohmann::json& two = stats["levels"][2];
    EXPECT_EQ(onboarding["players"], 2);
    EXPECT_EQ(one["players"], 2);
    // One attempt by the first player and two by the second, who lost once before passing.
    EXPECT_EQ(one["attempts"], 3);
    EXPECT_EQ(one["passes"], 2);
    // One of the two players passed at attempt 1, so 1 / 2. Dividing by the three attempts would
    // give a third.
    EXPECT_DOUBLE_EQ(one["first_try_pass_rate"].get<double>(), 0.5);
    // The times are 30 and 10, and the median of two is their middle, 20. The lost round has no
    // time and is left out, not taken as 0.
    EXPECT_DOUBLE_EQ(one["time_played_median"].get<double>(), 20);
    EXPECT_EQ(two["players"], 1);
    EXPECT_EQ(two["fails"], (nlohmann::json{{"bomb", 1}}));
    EXPECT_EQ(two["interstitials"], 1);
    EXPECT_EQ(two["continues"], 1);

    // Removes "--json", the second argument, so the same folders are now reported as a table.
    arguments.erase(arguments.begin() + 1);
    ProgramRun table = RunCove(arguments);
    EXPECT_EQ(table.exitCode, 2);
    EXPECT_NE(table.output.find("in 2 data folders"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("skipped " + (temp / "gone").string() + " (no such folder)"),
              std::string::npos)
        << table.output;
}

// Both forms say the same; a time no round takes and a line no writer makes are not figures.
TEST_F(StatsFoldersTest, ImpossibleTimesAndHostileLinesAreSkippedAndBothFormsAgree) {
    // Three readable rounds with odd figures, then two lines to be refused: arrays nested 100,000
    // deep, and a record padded with 2 MiB of text. The rounds stay in the count even where their
    // time is not used.
    const std::string folder =
        Folder("odd", {Round("round_end", 3, 1, R"(,"time_played":1e308)"),
                       Round("round_end", 3, 1, R"(,"time_played":-5.0,"score":1e308)"),
                       Round("round_end", 3, 1, R"(,"time_played":40.0,"score":1e308)"),
                       std::string(100000, '[') + std::string(100000, ']'),
                       R"({"kind":"design","id":"round_end","properties":{"level":3,"pad":")" +
                           std::string(2 << 20, 'x') + "\"}}"});
    const nlohmann::json stats = Json(RunCove({"stats", "--json", folder}));
    EXPECT_EQ(stats["records"], 3);
    EXPECT_EQ(stats["skipped_lines"], 2) << "the deep line and the long one";
    const nlohmann::json& three = stats["levels"][0];
    // Of the times 1e308, -5 and 40 only the last is used, so mean and median are both 40.
    EXPECT_DOUBLE_EQ(three["time_played_mean"].get<double>(), 40);
    EXPECT_DOUBLE_EQ(three["time_played_median"].get<double>(), 40);
    // Two scores of 1e308 add up to more than a double can hold. The sum becomes infinite, which
    // JSON has no number for, so the mean is given as null.
    EXPECT_EQ(three["score_mean"], nullptr);

    ProgramRun table = RunCove({"stats", folder});
    EXPECT_EQ(table.exitCode, 0) << table.errors;
    EXPECT_EQ(table.output.find("inf"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("40.0 s"), std::string::npos) << table.output;
}

TEST_F(StatsFoldersTest, TheHtmlReportIsOnePageWithItsChartsAndNothingFromElsewhere) {
    std::vector<std::string> arguments = {"stats", "--html", (temp / "report.html").string()};
    for (const std::string& folder : TwoPlayers())
        arguments.push_back(folder);
    ProgramRun run = RunCove(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string page = temp.Contents("report.html");
    for (const char* chart : {"funnel", "first-try", "round-time", "losses", "power-ups", "ads"}) {
        // Looks for the exact opening text of the tag, so the order of its attributes is part of
        // what is tested.
        EXPECT_NE(page.find(std::string("<svg class=\"chart\" id=\"") + chart + "\""),
                  std::string::npos)
            << chart;
    }
    EXPECT_NE(page.find("<table>"), std::string::npos);
    // Plain text searches over the whole page: even an SVG namespace attribute, which contains
    // "http:", would fail here. Inline SVG in HTML does not need one.
    for (const char* elsewhere : {"http:", "https:", "<script", "src=", "<link", "@import"})
        EXPECT_EQ(page.find(elsewhere), std::string::npos) << elsewhere;
}
