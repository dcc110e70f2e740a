/*
 * Runs a real world on a throwaway data folder and checks its log from two sides: the history held
 * in memory and the files left on disk. Where the files are judged after a run, the world lives in
 * an inner block, so it is gone before they are read. The cases cover a log path already taken by
 * something else, text with control characters or too many bytes, and a file that reaches its size
 * limit.
 */
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/World.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

class LogTest : public testing::Test {
protected:
    engine::WorldOptions Options() {
        engine::WorldOptions options;
        options.dataFolder = temp.path();
        options.echoLog = false;
        return options;
    }
    // Counts newline characters, so the result matches the number of entries only while no message
    // puts a raw newline in the file.
    std::size_t LinesIn(const std::string& name) {
        std::string text = temp.Contents(name);
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    testing_support::TempFolder temp;
};

// Whatever is planted where the log goes, the game starts at once, writes through nothing, and
// keeps the thing aside for a look.
TEST_F(LogTest, SomethingOtherThanAFileInTheLogsPlaceIsKeptAsideAndNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& log, const fs::path& outside)> plant;
        // The rows ask symlink_status, which looks at a link itself. Plain status would follow the
        // link and judge its target instead.
        bool (*stillThere)(const fs::path& keptAs);
    } cases[] = {
        {"a link to a file elsewhere",
         [](const fs::path& log, const fs::path& outside) { fs::create_symlink(outside, log); },
         [](const fs::path& kept) { return fs::is_symlink(fs::symlink_status(kept)); }},
        {"a link to nowhere",
         [](const fs::path& log, const fs::path&) { fs::create_symlink("/nonexistent/x", log); },
         [](const fs::path& kept) { return fs::is_symlink(fs::symlink_status(kept)); }},
        {"a pipe nobody reads",
         [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); },
         [](const fs::path& kept) { return fs::is_fifo(fs::symlink_status(kept)); }},
        {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); },
         [](const fs::path& kept) { return fs::is_directory(fs::symlink_status(kept)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty folder, so a game.log.bad left by the previous case cannot satisfy
        // this one.
        fs::remove_all(temp.path());
        fs::create_directories(temp.path());
        temp.Put("passwords.txt", "secret\n");
        c.plant(temp / "game.log", temp / "passwords.txt");
        {
            engine::World world(Options());
            world.log().Info("ahoy");
            EXPECT_EQ(world.log().CountContaining("game.log was not a regular file"), 1u);
        }
        EXPECT_EQ(temp.Contents("passwords.txt"), "secret\n") << "nothing written through";
        EXPECT_TRUE(c.stillThere(temp / "game.log.bad"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "game.log")));
        // The fresh log still begins with the build, the warning after it.
        const std::string log = temp.Contents("game.log");
        // rfind from position 0 can match only at the very start, which makes this a prefix check.
        EXPECT_EQ(log.rfind("version " + std::string(engine::BuildVersion()) + "\nwarning: ", 0),
                  0u)
            << log;
        EXPECT_NE(log.find("ahoy\n"), std::string::npos);
    }
}

TEST_F(LogTest, OutsideTextCannotForgeLinesOrSwellTheLog) {
    {
        engine::World world(Options());
        // After the lines the world begins its log with.
        const std::size_t first = world.log().history().size();
        // Newline, carriage return, escape and delete must come out as visible text. The forged
        // "error: " then stays inside one info entry, and the error count below stays 0.
        world.log().Info("cohort: Voxel\nerror: the save is corrupt\r\x1b[2J\x7f");
        world.log().Info("cohort: " + std::string(100000, 'x'));
        // A cut never splits a character: 'é' is two bytes.
        world.log().Info(std::string(engine::Log::kMaxLineBytes - 1, 'x') + "\xc3\xa9 and more");
        EXPECT_EQ(world.log().history()[first].message,
                  "cohort: Voxel\\nerror: the save is corrupt\\r\\x1b[2J\\x7f");
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
        const std::string& cut = world.log().history()[first + 1].message;
        EXPECT_LT(cut.size(), engine::Log::kMaxLineBytes + 40);
        // The message is 8 + 100000 = 100008 bytes. The first 2000 are kept, which leaves 98008 to
        // report.
        EXPECT_NE(cut.find("(98008 more bytes)"), std::string::npos) << cut.substr(1990);
        const std::string& split = world.log().history()[first + 2].message;
        EXPECT_EQ(split.substr(0, engine::Log::kMaxLineBytes - 1),
                  std::string(engine::Log::kMaxLineBytes - 1, 'x'));
        // A cut at the limit would fall between the two bytes of 'é', so it moves back one byte.
        // The remainder is then 2 bytes of 'é' plus 9 of " and more", 11 in all.
        EXPECT_NE(split.find("x... (11 more bytes)"), std::string::npos) << split.substr(1990);
        EXPECT_EQ(LinesIn("game.log"), first + 3);
    }
}

TEST_F(LogTest, TheLogRotatesAtItsLimitKeepingTheNewestLines) {
    // With its newline each entry adds at least 1000 bytes, so the loops count in line.size() + 1.
    const std::string line(999, 'l');
    const std::uintmax_t limit = engine::LogFile::kMaxBytes;
    {
        engine::World world(Options());
        // Five times the limit over a restart: the size already on disk counts too.
        for (std::uintmax_t written = 0; written < 2 * limit; written += line.size() + 1)
            world.log().Info(line);
    }
    {
        engine::World world(Options());
        for (std::uintmax_t written = 0; written < 3 * limit; written += line.size() + 1)
            world.log().Info(line);
        world.log().Info("the last line");
    }
    EXPECT_LE(fs::file_size(temp / "game.log"), limit);
    EXPECT_LE(fs::file_size(temp / "game.log.1"), limit);
    // The older file must be nearly full when it is set aside. The slack of two lines allows for
    // the entry that no longer fitted.
    EXPECT_GT(fs::file_size(temp / "game.log.1"), limit - 2 * line.size());
    EXPECT_FALSE(fs::exists(temp / "game.log.2"));
    const std::string newest = temp.Contents("game.log");
    EXPECT_EQ(newest.substr(newest.size() - 14), "the last line\n");
}

}  // namespace
