/*
 * Saves and loads records through SettingsUtils on a storage rooted in a temporary folder, and
 * checks both the record and the problem text that a load hands back. The first test goes from no
 * file, through a save, to a clean load. The other two skip the save and write raw bytes at the
 * path where the record is kept, so that each row controls exactly what the loader parses. A load
 * can give neither record nor problem, a record with or without a problem, or a problem alone.
 */
#include "game/services/SettingsUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/runtime/Log.h"
#include "game/core/UserData.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class SettingsUtilsTest : public testing::Test {
protected:
    SettingsUtilsTest() { log.SetEcho(false); }

    testing_support::TempFolder temp;
    engine::Log log;
    // Declaration order matters: storage is built from log and temp, and records from storage, so
    // each must come after what it uses.
    engine::Storage storage{log, temp / "cove"};
    Torvin::SettingsUtils records{storage};
};

TEST_F(SettingsUtilsTest, ARecordLivesInTheDataSubfolderUnderItsKey) {
    EXPECT_EQ(Torvin::SettingsUtils::FileOf("USER_DATA"), "data/USER_DATA.json");

    Torvin::LoadedRecord<game::UserData> missing = records.Load<game::UserData>("USER_DATA");
    EXPECT_FALSE(missing.record);
    EXPECT_TRUE(missing.problem.empty()) << "no file is a first run, not a problem";
    EXPECT_FALSE(fs::exists(temp / "cove")) << "looking makes no folder";

    game::UserData profile;
    profile.dataVersion = 3;
    profile.level = 41;
    profile.vibration = false;
    ASSERT_TRUE(records.Save("USER_DATA", profile));
    EXPECT_TRUE(fs::is_regular_file(temp / "cove" / "data" / "USER_DATA.json"));

    Torvin::LoadedRecord<game::UserData> loaded = records.Load<game::UserData>("USER_DATA");
    ASSERT_TRUE(loaded.record);
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    EXPECT_EQ(loaded.record->dataVersion, 3);
    EXPECT_EQ(loaded.record->level, 41);
    EXPECT_FALSE(loaded.record->vibration);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SettingsUtilsTest, AMemberIsTakenOnlyWithItsOwnType) {
    // A refused or absent member keeps its default, level 1 and sound true, while the other
    // members are still taken. 2147483648 is one past the largest int, so level stays 1 and is
    // named; 12.0 is refused too, although its value is whole.
    struct Row {
        const char* json;
        int level;
        bool sound;
        const char* wrong;  // the members named as wrong, "" when the file is sound
    } rows[] = {
        {R"({})", 1, true, ""},
        {R"({"level": 2147483647, "unknown": [1]})", 2147483647, true, ""},
        {R"({"level": -4})", -4, true, ""},  // a sane level is the profile's business
        {R"({"level": 12.0})", 1, true, "level"},
        {R"({"level": 12.5})", 1, true, "level"},
        {R"({"level": 1e12})", 1, true, "level"},
        {R"({"level": 2147483648})", 1, true, "level"},
        {R"({"level": -2147483649})", 1, true, "level"},
        {R"({"level": true})", 1, true, "level"},
        {R"({"level": null, "sound": false})", 1, false, "level"},
        {R"({"level": 3, "sound": 0})", 3, true, "sound"},
        {R"({"level": "3", "sound": "false"})", 1, true, "level, sound"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        ASSERT_TRUE(storage.Write("data/USER_DATA.json", row.json));
        Torvin::LoadedRecord<game::UserData> loaded = records.Load<game::UserData>("USER_DATA");
        ASSERT_TRUE(loaded.record);
        EXPECT_EQ(loaded.record->level, row.level);
        EXPECT_EQ(loaded.record->sound, row.sound);
        // An empty string starts with its terminator, so this is false for rows that expect no
        // problem.
        if (*row.wrong) {
            EXPECT_EQ(loaded.problem,
                      std::string("has members of the wrong type (") + row.wrong + ")");
        } else {
            EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
        }
    }
}

TEST_F(SettingsUtilsTest, AFileWithoutARecordSaysWhy) {
    struct Row {
        const char* bytes;
        const char* problem;
    } rows[] = {
        {"", "is empty"},
        {" \n", "is empty"},
        {"{\"level\": 4", "is not valid JSON"},
        {"\"level\"", "holds a JSON string, not an object"},
        {"[4]", "holds a JSON array, not an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        ASSERT_TRUE(storage.Write("data/USER_DATA.json", row.bytes));
        Torvin::LoadedRecord<game::UserData> loaded = records.Load<game::UserData>("USER_DATA");
        EXPECT_FALSE(loaded.record);
        // rfind from position 0 can match only at the start, so the problem must begin with the
        // row's text but may go on with more detail.
        EXPECT_EQ(loaded.problem.rfind(row.problem, 0), 0u) << loaded.problem;
    }
}

}  // namespace
