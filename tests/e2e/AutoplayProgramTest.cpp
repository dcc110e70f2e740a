// The built cove program's autoplay mode, run as a player would start it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramRun;

using testing_support::Lines;

// Starts the built program as a child process and judges it from outside, by exit code, stdout and
// stderr. Folders are given by name under `temp`, so a test decides whether two runs share a
// profile or start apart.
class AutoplayProgramTest : public testing::Test {
protected:
    ProgramRun Cove(const std::vector<std::string>& arguments) {
        return testing_support::RunCove(arguments);
    }

    // Runs the bot in `folder` and returns its one line of summary.
    nlohmann::ordered_json Autoplay(const std::string& seed, const std::string& levels,
                                    const std::string& folder) {
        ProgramRun run = Cove({"--headless", "--autoplay", "--seed", seed, "--levels", levels,
                               "--data-dir", (temp / folder).string()});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::string> lines = Lines(run.output);
        if (lines.size() != 1u) {
            // The null value returned here is not an object, which lets a caller stop before it
            // reads members.
            ADD_FAILURE() << "not one line on stdout:\n" << run.output;
            return {};
        }
        // ordered_json keeps the members as printed; plain json would sort them by name and the
        // check of their order could not work.
        return nlohmann::ordered_json::parse(lines[0]);
    }

    testing_support::TempFolder temp;
};

TEST_F(AutoplayProgramTest, TheSameSeedPlaysTheSameGameAndTheProfileCarriesItsBest) {
    // Two folders, because a second run in the first one would start from the saved profile and
    // its best score could differ.
    nlohmann::ordered_json first = Autoplay("7", "2", "first");
    nlohmann::ordered_json second = Autoplay("7", "2", "second");
    ASSERT_TRUE(first.is_object() && second.is_object());

    const std::vector<std::string> keys = {"levels_passed",
                                           "rounds",
                                           "game_overs",
                                           "score",
                                           "best_score",
                                           "frames",
                                           "balls_spawned",
                                           "bombs_spawned",
                                           "hits",
                                           "perfect_hits",
                                           "boy_hits",
                                           "interstitials_shown",
                                           "rewarded_shown",
                                           "continues",
                                           "power_ups_spawned",
                                           "power_ups_picked",
                                           "power_ups_picked_by_kind",
                                           "zones_passed",
                                           "last_hits",
                                           "ms_per_frame_mean",
                                           "ms_per_frame_p90",
                                           "ms_per_frame_p99",
                                           "analytics_events",
                                           "save_failures",
                                           "warm_level",
                                           "resident_kb_warm",
                                           "resident_kb_at_end",
                                           "player",
                                           "time_outs",
                                           "play_seconds",
                                           "layouts"};
    std::vector<std::string> found;
    for (const auto& member : first.items())
        found.push_back(member.key());
    EXPECT_EQ(found, keys) << "the members, in this order";

    // The frame times are the machine's; everything the game did must match to the last count.
    for (nlohmann::ordered_json* summary : {&first, &second}) {
        EXPECT_TRUE((*summary)["ms_per_frame_p99"].is_number());
        EXPECT_EQ((*summary)["warm_level"], 0) << "two levels show only a few layouts";
        EXPECT_GE((*summary)["resident_kb_at_end"], 10000) << "at least the scene";
        for (const char* machine : {"ms_per_frame_mean", "ms_per_frame_p90", "ms_per_frame_p99",
                                    "resident_kb_warm", "resident_kb_at_end"})
            summary->erase(machine);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["player"], "skilled") << "the default";
    EXPECT_EQ(first["time_outs"], 0);
    EXPECT_EQ(first["save_failures"], 0);
    // At 60 frames a second, play_seconds * 60 is the number of frames spent in play. For 1000
    // frames it has to lie between about 8.3 and 16.7 seconds: more than half of the run, but not
    // all of it.
    EXPECT_GT(first["play_seconds"].get<double>() * 60.0, 0.5 * first["frames"].get<double>())
        << "most frames are play";
    EXPECT_LT(first["play_seconds"].get<double>() * 60.0, first["frames"].get<double>());
    // The run may end in two ways, with both levels passed or after six rounds, so the test does
    // not depend on how well this seed goes.
    EXPECT_TRUE(first["levels_passed"] == 2 || first["rounds"] == 6) << first;
    // A round ends either passed or lost, with no third outcome in this run, as time_outs is 0.
    EXPECT_EQ(first["rounds"], first["levels_passed"].get<int>() + first["game_overs"].get<int>());
    EXPECT_GT(first["hits"], 0);
    EXPECT_GE(first["balls_spawned"], first["hits"]);
    EXPECT_GE(first["best_score"], first["score"]);
    EXPECT_EQ(first["last_hits"], first["zones_passed"]) << "one last-hit moment per zone";

    // The next run starts from the profile the first one left: its best score stands.
    nlohmann::ordered_json again = Autoplay("8", "1", "first");
    EXPECT_GE(again["best_score"], first["best_score"]);
}

// Four late levels pass enough rounds and minutes for the interstitial cap to let an ad through.
// Each player plays its own game, the same for the same seed; the mashing hand's strokes follow
// the seed too. The summary names the player.
TEST_F(AutoplayProgramTest, EachPlayerReplaysItsGameForTheSameSeed) {
    struct Case {
        const char* player;
        const char* level;
    };
    for (const Case& test : {Case{"mash", "2"}, Case{"idle", "2"}, Case{"skilled", "12"}}) {
        SCOPED_TRACE(test.player);
        // Plays one round in a folder of its own and returns the summary without the machine's
        // figures, so that two summaries can be compared whole.
        auto play = [&](const char* seed, const std::string& folder) {
            ProgramRun run =
                Cove({"--headless", "--autoplay", "--bot", test.player, "--level", test.level,
                      "--rounds", "1", "--seed", seed, "--data-dir", (temp / folder).string()});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            // at(0) throws when the program printed nothing, which fails the test instead of
            // reading past the end.
            nlohmann::json summary = nlohmann::json::parse(Lines(run.output).at(0));
            for (const char* machine : {"ms_per_frame_mean", "ms_per_frame_p90", "ms_per_frame_p99",
                                        "resident_kb_warm", "resident_kb_at_end"})
                summary.erase(machine);
            return summary;
        };
        const std::string name = test.player;
        nlohmann::json first = play("5", name + "-a");
        EXPECT_EQ(first, play("5", name + "-b"));
        EXPECT_EQ(first["player"], test.player);
        EXPECT_EQ(first["rounds"], 1) << "--rounds 1 stops after the first round";
        // Only the mashing player is held to a different game for a different seed; for the others
        // the test makes no such claim.
        if (name == "mash") {
            EXPECT_NE(first, play("6", name + "-c")) << "strokes follow the seed";
        }
    }
}

TEST_F(AutoplayProgramTest, ALongRunShowsInterstitialsBetweenLevels) {
    ProgramRun run = Cove({"--headless", "--autoplay", "--level", "50", "--levels", "4", "--seed",
                           "1", "--data-dir", (temp / "ads").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    nlohmann::json summary = nlohmann::json::parse(lines[0]);
    EXPECT_GT(summary["interstitials_shown"], 0) << summary;
    // At most one in three round ends.
    EXPECT_LE(summary["interstitials_shown"].get<int>() * 3, summary["rounds"].get<int>() + 2);
    // A continue needs a rewarded video, but a video shown need not have led to a continue, so
    // this is a bound and not an equality.
    EXPECT_LE(summary["continues"], summary["rewarded_shown"]);
}

// From level 10 the run meets the big bat, then the first super spin (13) and the first clones
// (18); the bot takes them when no ball is close, and still passes every level.
TEST_F(AutoplayProgramTest, TheBotTakesEveryKindOfPowerUpAndStillPassesItsLevels) {
    // Nine levels from 10 reach 18, the first with clones. Fewer levels would leave that kind out
    // and fail the check by kind.
    ProgramRun run = Cove({"--headless", "--autoplay", "--level", "10", "--levels", "9", "--seed",
                           "1", "--data-dir", (temp / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    nlohmann::json summary = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(summary["levels_passed"], 9);
    EXPECT_GE(summary["power_ups_spawned"], summary["power_ups_picked"]);
    int picked = 0;
    for (const char* kind : {"bigbat", "super_spin", "clons"}) {
        // value() gives 0 for a kind missing from the summary, so a kind never picked fails with
        // its name instead of throwing.
        EXPECT_GT(summary["power_ups_picked_by_kind"].value(kind, 0), 0) << kind;
        picked += summary["power_ups_picked_by_kind"].value(kind, 0);
    }
    // The three kinds must add up to the total, so a pick of some other kind, or one counted
    // twice, shows here.
    EXPECT_EQ(summary["power_ups_picked"], picked) << summary;
}

TEST_F(AutoplayProgramTest, ARunCutShortByItsFrameLimitStillReportsButFails) {
    // Thirty frames are far too few for three levels, so the limit is sure to end the run.
    ProgramRun run = Cove({"--headless", "--autoplay", "--levels", "3", "--frames", "30",
                           "--data-dir", (temp / "data").string()});
    // Code 1 means a run that started but did not reach its goal; wrong arguments give 2. The
    // summary is printed all the same.
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    nlohmann::json summary = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["levels_passed"], 0);
    EXPECT_NE(run.errors.find("cove: the bot stopped at the frame limit"), std::string::npos)
        << run.errors;
}

TEST_F(AutoplayProgramTest, BadAutoplayArgumentsGiveOneLineAndCodeTwo) {
    // Covers values out of range or not a number, names the program does not know, options that do
    // not go together, options of the bot without --autoplay, and --headless with nothing to end
    // the run. The first two begin with --autoplay, so the order of options is varied too.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--levels", "0"},
        {"--autoplay", "--screenshot", "last.png", "--headless"},
        {"--headless", "--autoplay", "--levels", "0"},
        {"--headless", "--autoplay", "--levels", "ten"},
        {"--headless", "--autoplay", "--levels", "1001"},
        {"--headless", "--levels", "3", "--frames", "10"},
        {"--headless", "--autoplay", "--showcase"},
        {"--headless", "--autoplay", "--bot", "clever"},
        {"--headless", "--bot", "mash", "--frames", "10"},
        {"--headless", "--autoplay", "--rounds", "0"},
        {"--headless", "--rounds", "2", "--frames", "10"},
        {"--headless"},
    };
    for (const auto& arguments : bad) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramRun run = Cove(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Nothing may reach stdout, where a script would expect a summary.
        EXPECT_TRUE(run.output.empty()) << run.output;
        std::vector<std::string> errors = Lines(run.errors);
        ASSERT_EQ(errors.size(), 1u) << run.errors;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind("cove: ", 0), 0u) << errors[0];
    }
}

}  // namespace
