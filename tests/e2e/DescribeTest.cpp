/*
 * Starts the built program as a child process with describe, version and faulty command lines, and
 * checks its exit code, stdout and stderr. The fixture turns each run into an Outcome split by
 * line, so a test can count lines before it parses one as JSON. Expected speed factors for easy
 * levels come from a scene built inside the test process, which keeps them in step with the
 * scene's own data; the other expected values are written out here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/BuildScene.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/World.h"
#include "game/core/GameData.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Lines;
using testing_support::Words;

// The exit code stays at -1 when a run reports none, so such a run matches neither the 0 nor the 2
// the tests expect.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> out, err;  // by line
};

// The easy-level factor the real scene sets for `level`, read from the scene itself.
double SceneEasyLevelFactor(int level) {
    // This world lives in the test's own process, apart from the program under test, and is gone
    // when the function returns. BuildScene has to run before the lookup, since the GameData read
    // below comes from the scene it fills. The level number is used directly as the index: 5 for
    // level 5, and 0 for the onboarding level.
    engine::WorldOptions options;
    options.echoLog = false;
    engine::World world(options);
    content::BuildScene(world, {});
    return world.scene().FindObjectOfType<game::GameData>()->speedModifierOnEasyLevels.at(level);
}

class DescribeTest : public testing::Test {
protected:
    Outcome Cove(const std::vector<std::string>& arguments) {
        testing_support::ProgramRun run = testing_support::RunCove(arguments);
        return {run.exitCode.value_or(-1), Lines(run.output), Lines(run.errors)};
    }

    testing_support::TempFolder temp;
};

TEST_F(DescribeTest, PrintsOneJsonObjectPerLevelAndTouchesNoData) {
    // The path is named but not created here, so if the folder exists after the run, the program
    // made it.
    fs::path data = temp / "player";
    Outcome run = Cove({"describe", "1", "2", "5", "6", "25", "50", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0);
    // The streamed message is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(run.err.empty()) << run.err.front();
    // A fatal check, because the fixed indexes up to levels[5] below need all six lines.
    ASSERT_EQ(run.out.size(), 6u);
    EXPECT_FALSE(fs::exists(data)) << "describing a level writes nothing for the player";

    // Compared as a whole set: a member added to the output fails the test just as a missing one
    // does, so this list has to change along with the program's.
    const std::set<std::string> members = {"level",
                                           "cohort",
                                           "onboarding",
                                           "isEasyLevel",
                                           "isEasyLevel2Stages",
                                           "speedFactor",
                                           "rateFactor",
                                           "layoutList",
                                           "layoutIndex",
                                           "characterIndex",
                                           "roundedCharacters",
                                           "ballFromCharacter",
                                           "boyBasicLifes",
                                           "isAllSkinsUnlocked",
                                           "passThisLevelUnlockScreen",
                                           "currentUnlockedCharacterIndex",
                                           "nextSkinOn",
                                           "previousSkinWasAt",
                                           "firstBombGuaranteed",
                                           "firstSequenceGuaranteed"};
    std::vector<nlohmann::json> levels;
    for (const std::string& line : run.out) {
        SCOPED_TRACE(line);
        nlohmann::json level = nlohmann::json::parse(line);
        std::set<std::string> found;
        for (const auto& member : level.items())
            found.insert(member.key());
        EXPECT_EQ(found, members);
        EXPECT_TRUE(level["speedFactor"].is_number() && level["rateFactor"].is_number());
        EXPECT_TRUE(level["isEasyLevel"].is_boolean() && level["layoutIndex"].is_number_integer());
        levels.push_back(level);
    }
    const int expectedLevels[] = {1, 2, 5, 6, 25, 50};
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i]["level"], expectedLevels[i]);

    // Indexes follow the order of the arguments: 0 is level 1, 2 is level 5, 3 is level 6, 4 is
    // level 25 and 5 is level 50.
    EXPECT_EQ(levels[0]["layoutList"], "easyLevels");
    EXPECT_EQ(levels[0]["layoutIndex"], 0);
    EXPECT_EQ(levels[0]["boyBasicLifes"], 5);
    EXPECT_EQ(levels[0]["cohort"], "") << "offline, the scene's empty cohort";
    // Level 5 is an easy level: both factors are the scene's own entry for it.
    const double levelFive = SceneEasyLevelFactor(5);
    EXPECT_FLOAT_EQ(levels[2]["speedFactor"].get<double>(), levelFive);
    EXPECT_FLOAT_EQ(levels[2]["rateFactor"].get<double>(), levelFive);
    EXPECT_EQ(levels[2]["firstBombGuaranteed"], true);
    EXPECT_EQ(levels[3]["layoutList"], "levels");
    EXPECT_EQ(levels[3]["layoutIndex"], 1);
    // Compared exactly, as a double: a float 1.05 widened to double would print as about
    // 1.04999995 and fail, unlike the float comparisons around it.
    EXPECT_EQ(levels[3]["speedFactor"], 1.05);
    EXPECT_FLOAT_EQ(levels[4]["rateFactor"].get<double>(), 2.2) << "the scene's first cap";
    EXPECT_EQ(levels[4]["passThisLevelUnlockScreen"], true);
    EXPECT_EQ(levels[5]["ballFromCharacter"], false);
    // The JSON library compares integers and floating-point numbers by value, so 3 and 3.0 both
    // match.
    EXPECT_EQ(levels[5]["rateFactor"], 3) << "the scene's cap, reached at level 50";
}

TEST_F(DescribeTest, TheCohortRulesDecideWhatTheCohortOptionGives) {
    Outcome offline = Cove(Words("--cohort HardnessExperiment describe 10"));
    ASSERT_EQ(offline.exitCode, 0);
    ASSERT_EQ(offline.out.size(), 1u);
    nlohmann::json level = nlohmann::json::parse(offline.out[0]);
    EXPECT_EQ(level["cohort"], "HardnessExperiment");
    EXPECT_EQ(level["speedFactor"], 1.1);

    // The same level and cohort option as above, now with --online. The factor moving from 1.1 to
    // 1.25 shows that the replaced cohort also decides the numbers, beyond the name that is
    // printed. The options stand after the command here and before it above, so both orders are
    // covered.
    Outcome online = Cove(Words("describe 10 --cohort HardnessExperiment --online"));
    ASSERT_EQ(online.exitCode, 0);
    ASSERT_EQ(online.out.size(), 1u);
    level = nlohmann::json::parse(online.out[0]);
    EXPECT_EQ(level["cohort"], "NoRunner") << "the first read online fixes it";
    EXPECT_EQ(level["speedFactor"], 1.25);
}

TEST_F(DescribeTest, TheOnboardingOptionDescribesTheOnboardingLevel) {
    Outcome run = Cove(Words("describe 1 --onboarding"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 1u);
    nlohmann::json level = nlohmann::json::parse(run.out[0]);
    EXPECT_EQ(level["onboarding"], true);
    EXPECT_EQ(level["layoutList"], "onboarding");
    EXPECT_EQ(level["layoutIndex"], 0);
    EXPECT_FLOAT_EQ(level["speedFactor"].get<double>(), SceneEasyLevelFactor(0));
    EXPECT_EQ(level["ballFromCharacter"], false);
}

TEST_F(DescribeTest, BadArgumentsGiveOneLineAndCodeTwo) {
    // Each entry is a whole command line, split by Words. They cover values that are not numbers,
    // values out of range, a missing level, unknown options, options that contradict each other,
    // and --headless with nothing to run.
    const char* bad[] = {"describe abc",
                         "describe 0",
                         "describe 3 --frobnicate",
                         "describe 3 --seed abc",
                         "describe 100001",
                         "describe",
                         "--online --offline describe 3",
                         "--no-such-flag",
                         "--window 0x0",
                         "--window 540",
                         "--window 16384x16384",
                         "--window 8193x960",
                         "--frames -1",
                         "--seed abc",
                         "--level 0",
                         "--headless"};
    for (const char* arguments : bad) {
        SCOPED_TRACE(arguments);
        Outcome run = Cove(Words(arguments));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        // Fatal, since the next line reads err[0]; a failure here also ends the test before the
        // remaining entries run.
        ASSERT_EQ(run.err.size(), 1u);
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix test.
        EXPECT_EQ(run.err[0].rfind("cove: ", 0), 0u) << run.err[0];
    }
    // Asking for help is not an error: the text goes to stdout with code 0, where the bad
    // arguments leave stdout empty.
    Outcome help = Cove({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_FALSE(help.out.empty());
}

// The version is the one the log and the records name, alone on stdout, whatever else is asked.
TEST_F(DescribeTest, TheVersionOptionPrintsTheBuildAndExitsZero) {
    for (const char* arguments : {"--version", "--headless --version", "stats --version"}) {
        SCOPED_TRACE(arguments);
        Outcome run = Cove(Words(arguments));
        EXPECT_EQ(run.exitCode, 0);
        // BuildVersion() is the value linked into the test, so the test and the program have to
        // come from the same build. Comparing the whole list also rules out extra lines.
        EXPECT_EQ(run.out, std::vector<std::string>{"cove " + std::string(engine::BuildVersion())});
        EXPECT_TRUE(run.err.empty());
    }
}

}  // namespace
