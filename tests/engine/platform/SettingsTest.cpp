/*
 * Checks that settings survive a save and a reload, and that a file which cannot be used is moved
 * aside rather than lost. Tests write through one Settings object, call Save, then build a second
 * one on the same storage, which has to load what was saved. The bad-file tests put prefs.json in
 * place first, since loading happens in the constructor, and then follow the bytes to
 * prefs.json.bad. The shared log is part of each verdict: a normal run adds no warning and a bad
 * file adds exactly one.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/Storage.h"
#include "engine/runtime/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Settings;
using testing_support::TempFolder;
using namespace std::string_literals;

namespace {

class SettingsTest : public testing::Test {
protected:
    SettingsTest() { log.SetEcho(false); }

    // What a fresh start of the game would load.
    Settings Reloaded() { return Settings(log, storage); }
    nlohmann::json SavedFile() { return nlohmann::json::parse(temp.Contents("prefs.json")); }

    TempFolder temp;
    engine::Log log;
    // Members are built in the order they are declared, and storage takes both the log and the
    // folder's path, so it has to stay below temp and log.
    engine::Storage storage{log, temp.path()};
};

TEST_F(SettingsTest, SavedValuesComeBackWithTheirTypes) {
    Settings settings = Reloaded();
    settings.SetString("name", "Kim ☀");
    settings.SetString("digits", "42");
    settings.SetInt("coins", 120);
    settings.SetInt("debt", -7);
    settings.SetInt("gone", 1);
    settings.DeleteKey("gone");
    ASSERT_TRUE(settings.Save());

    Settings loaded = Reloaded();
    EXPECT_EQ(loaded.GetString("name"), "Kim ☀");
    EXPECT_EQ(loaded.GetInt("coins"), 120);
    EXPECT_EQ(loaded.GetInt("debt"), -7);
    EXPECT_FALSE(loaded.HasKey("gone"));
    // Text that looks like a number stays text, and the other way round.
    EXPECT_EQ(loaded.GetInt("digits", -1), -1);
    EXPECT_EQ(loaded.GetString("coins", "none"), "none");
    EXPECT_EQ(SavedFile()["coins"], 120);
    EXPECT_EQ(SavedFile()["digits"], "42");

    loaded.SetString("coins", "many");
    EXPECT_EQ(loaded.GetInt("coins", -1), -1) << "a key holds the type it was last set to";
    loaded.DeleteAll();
    ASSERT_TRUE(loaded.Save());
    EXPECT_FALSE(Reloaded().HasKey("name"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsQuietly) {
    Settings settings = Reloaded();
    EXPECT_EQ(settings.GetInt("coins", 5), 5);
    EXPECT_EQ(settings.GetString("name", "Player"), "Player");
    EXPECT_EQ(log.history().size(), 0u);
}

TEST_F(SettingsTest, TextThatIsNotUtf8StillSaves) {
    Settings settings = Reloaded();
    settings.SetString("name", "Kim\xff\xfe");
    ASSERT_TRUE(settings.Save());
    // The bytes 0xff and 0xfe never occur in valid UTF-8, and JSON text must be UTF-8. Only the
    // readable start is compared, which leaves open what the two bad bytes turn into.
    EXPECT_EQ(Reloaded().GetString("name").substr(0, 3), "Kim");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(SettingsInMemoryTest, SettingsSurviveAReloadWithinTheRun) {
    engine::Log log;
    log.SetEcho(false);
    engine::Storage storage(log, {});
    Settings settings(log, storage);
    settings.SetInt("level", 4);
    ASSERT_TRUE(settings.Save());
    // In-memory storage has no file to go back to, so the second Settings must use the same
    // Storage object to find what the first one saved.
    EXPECT_EQ(Settings(log, storage).GetInt("level"), 4);
}

// One way for prefs.json to be bad. An empty usable map means that nothing of the file may be
// loaded, even where a part of it looks readable, as in the truncated case.
struct BadFile {
    const char* label;
    std::string bytes;
    // What could still be used of it.
    std::map<std::string, nlohmann::json> usable;
};

// Test listings name the case rather than dumping its bytes.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.label;
}

class SettingsBadFileTest : public SettingsTest, public testing::WithParamInterface<BadFile> {};

// The s suffix on the cases with a NUL matters: without it the literal would end at the NUL, and
// the last case would shrink to a valid object and test nothing. In WrongMemberTypes the members
// are judged one by one: 2.5, true, null, the array, the object and 4294967296 (2 to the 32nd, too
// big for a 32-bit int) are dropped, while name and level stay. TooLarge passes 1048576 bytes
// because its filler alone is that long.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFileTest,
    testing::Values(
        BadFile{"Corrupted", "\x00\x9f\xff{\"co\x01ins\": 3}"s, {}},
        BadFile{"Truncated", R"({"name": "Kim", "coins": 12)", {}}, BadFile{"Empty", "", {}},
        BadFile{"Blank", " \n\t\n", {}}, BadFile{"NotJson", "name=Kim\ncoins=12\n", {}},
        BadFile{"JsonArray", R"(["Kim", 12])", {}}, BadFile{"JsonNumber", "12", {}},
        BadFile{"WrongMemberTypes",
                R"({"name": "Kim", "coins": 2.5, "muted": true, "pet": null, "bag": [1],
                    "box": {"a": 1}, "big": 4294967296, "level": 3})",
                {{"name", "Kim"}, {"level", 3}}},
        // Far beyond any real settings: refused unparsed, whatever is inside.
        BadFile{
            "TooLarge", R"({"name": "Kim", "notes": ")" + std::string(1 << 20, 'n') + "\"}", {}},
        BadFile{"TooDeep",
                R"({"name": "Kim", "bag": )" + std::string(100, '[') + std::string(100, ']') + "}",
                {}},
        BadFile{"NulAndJunkAfterTheObject", "{\"name\": \"Kim\"}\0{junk"s, {}}),
    [](const auto& info) { return info.param.label; });

TEST_P(SettingsBadFileTest, LoadsWhatItCanWarnsOnceAndKeepsTheFileAside) {
    const BadFile& bad = GetParam();
    temp.Put("prefs.json", bad.bytes);

    Settings settings = Reloaded();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountContaining("prefs.json.bad"), 1u) << "the warning says where it went";
    // No case has a usable coins or muted, so both defaults must come back, also for the truncated
    // file's 12 and the 2.5.
    EXPECT_EQ(settings.GetInt("coins", -1), -1);
    EXPECT_EQ(settings.GetString("muted", "unset"), "unset");
    for (const auto& [key, value] : bad.usable) {
        if (value.is_string()) {
            EXPECT_EQ(settings.GetString(key), value) << key;
        } else {
            EXPECT_EQ(settings.GetInt(key), value) << key;
        }
    }
    EXPECT_EQ(temp.Contents("prefs.json.bad"), bad.bytes);

    settings.SetInt("coins", 9);
    ASSERT_TRUE(settings.Save());
    nlohmann::json saved = SavedFile();
    EXPECT_EQ(saved["coins"], 9);
    // The new file holds the usable members plus coins and nothing else: 2 + 1 = 3 for
    // WrongMemberTypes, 1 for the other cases. Dropped members must not slip back in through a
    // save.
    EXPECT_EQ(saved.size(), bad.usable.size() + 1);
    EXPECT_EQ(temp.Contents("prefs.json.bad"), bad.bytes);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(SettingsTest, FolderInTheFilesPlaceIsMovedAsideWhole) {
    fs::create_directory(temp / "prefs.json");
    temp.Put("prefs.json/inside.txt", "keep me");

    Settings settings = Reloaded();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountContaining("folder"), 1u);
    EXPECT_EQ(temp.Contents("prefs.json.bad/inside.txt"), "keep me");

    settings.SetInt("coins", 9);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(SavedFile()["coins"], 9);
    EXPECT_EQ(temp.Contents("prefs.json.bad/inside.txt"), "keep me");
}

TEST_F(SettingsTest, FolderThatCannotBeMovedIsNeverReplaced) {
    fs::create_directory(temp / "prefs.json");
    temp.Put("prefs.json/inside.txt", "keep me");
    if (!temp.Lock(temp.path())) GTEST_SKIP() << "this file system cannot lock a folder";

    Settings settings = Reloaded();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountContaining("could not be moved aside"), 1u);

    settings.SetInt("coins", 9);
    // With the folder still in the file's place, Save has to fail and say so; replacing it would
    // destroy inside.txt, which was never copied anywhere.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(log.CountContaining("settings not saved"), 1u);
    EXPECT_EQ(temp.Contents("prefs.json/inside.txt"), "keep me");
}

}  // namespace
