/*
 * Checks how the hub loads, repairs and stores the player's profile, a JSON file in the data
 * folder. A test puts bytes in a temporary folder, starts a GameRun over it, compares the hub's
 * values and the log, then reads the folder back or starts another run. The runs have separate
 * worlds, so what one leaves to the next goes through the folder. The file must be in place before
 * a run starts, because the hub reads it while the run is being constructed.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Storage.h"
#include "game/core/GameData.h"
#include "sim/SimWorld.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfile = "data/USER_DATA.json";

// What a profile should hold after a start; the defaults unless a case says otherwise.
struct Expected {
    int level = 1;
    int session = 0;
    int bestScore = 0;
    bool sound = true;
    bool vibration = true;
    bool onBoardingPassed = false;
};

// The comparison covers the version in memory too: after a start it is the current one, whatever
// stamp the file had and even if it had none.
void ExpectProfile(const game::GameData& data, const Expected& expected) {
    EXPECT_EQ(data.Level(), expected.level);
    EXPECT_EQ(data.Session(), expected.session);
    EXPECT_EQ(data.BestScore(), expected.bestScore);
    EXPECT_EQ(data.Sound(), expected.sound);
    EXPECT_EQ(data.Vibration(), expected.vibration);
    EXPECT_EQ(data.OnBoardingPassed(), expected.onBoardingPassed);
    EXPECT_EQ(data.UserData().dataVersion, game::GameData::USER_DATA_VERSION);
}

// A run of the game over one data folder: a fresh world with the hub, awake.
class GameRun {
public:
    // The hub is added outside a scene build, so it wakes within AddComponent and the profile is
    // already applied when the constructor returns.
    explicit GameRun(const fs::path& folder) : sim_(Options(folder)) {
        data_ = sim_.scene().CreateGameObject("GameData").AddComponent<game::GameData>();
    }
    // Makes an error caught by the world fail the test, even in runs that a test starts and drops
    // within one statement.
    ~GameRun() { EXPECT_EQ(sim_.world().caughtErrors(), 0); }

    game::GameData& data() { return *data_; }
    const engine::Log& log() { return sim_.world().log(); }
    std::size_t warnings() { return log().Count(engine::LogLevel::Warning); }
    std::string lastLine() { return log().history().empty() ? "" : log().history().back().message; }

private:
    static sim::SimOptions Options(const fs::path& folder) {
        sim::SimOptions options;
        options.dataFolder = folder;
        return options;
    }
    // Declared before the reference to the hub, so the world is destroyed after it.
    sim::SimWorld sim_;
    engine::Ref<game::GameData> data_;
};

class ProfileTest : public testing::Test {
protected:
    // Each call is a new start over the same folder. When the result is not kept, as in
    // StartGame()->data().SetLevel(9), the run ends with that statement.
    std::unique_ptr<GameRun> StartGame() { return std::make_unique<GameRun>(temp.path()); }
    // Creates the folder itself, since a test calls this before any run could have made it.
    void PutProfile(const std::string& bytes) {
        fs::create_directories(temp / "data");
        temp.Put(kProfile, bytes);
    }
    nlohmann::json StoredProfile() { return nlohmann::json::parse(temp.Contents(kProfile)); }

    testing_support::TempFolder temp;
};

TEST_F(ProfileTest, AFirstRunStartsFromTheDefaultsAndStampsTheVersion) {
    sim::SimOptions options;
    options.dataFolder = temp.path();
    sim::SimWorld sim(options);
    engine::Ref<game::GameData> data;
    // Inside Build the new hub is not awake yet, which gives the one chance to see it before its
    // profile is applied; it wakes by the time Build returns.
    sim.scene().Build([&] {
        data = sim.scene().CreateGameObject("GameData").AddComponent<game::GameData>();
        EXPECT_EQ(data->UserData().dataVersion, 0) << "before the profile is applied";
    });
    ExpectProfile(*data, {});
    EXPECT_EQ(sim.world().log().Count(engine::LogLevel::Warning), 0u);

    // Compares the whole object: a missing or additional member fails, and so does a switch stored
    // as 0 or 1, because JSON numbers never equal booleans. The order of members does not matter.
    EXPECT_EQ(StoredProfile(), nlohmann::json::parse(R"({"dataVersion": 3, "level": 1,
        "sound": true, "vibration": true, "session": 0, "bestScore": 0,
        "onBoardingPassed": false})"))
        << "the members by name, whole numbers and booleans";
}

TEST_F(ProfileTest, AnOlderRecordGivesOnlyTheSwitchesItsVersionVouchesFor) {
    struct Row {
        int dataVersion;
        bool sound, vibration, onBoardingPassed;
    } rows[] = {
        {0, true, true, false},  {1, false, true, false}, {2, false, false, false},
        {3, false, false, true}, {4, false, false, true},
    };
    // The file's three switches are the opposite of the defaults, so each result shows whether the
    // file or the default won. Version 1 is believed for sound, 2 also for vibration, 3 and later
    // also for the onboarding; level, session and best score are taken from every version here.
    for (const Row& row : rows) {
        SCOPED_TRACE("version " + std::to_string(row.dataVersion));
        PutProfile(R"({"dataVersion": )" + std::to_string(row.dataVersion) + R"(, "level": 7,
            "session": 4, "bestScore": 900, "sound": false, "vibration": false,
            "onBoardingPassed": true})");
        auto run = StartGame();
        ExpectProfile(run->data(), {7, 4, 900, row.sound, row.vibration, row.onBoardingPassed});
        EXPECT_EQ(run->warnings(), 0u);
        EXPECT_EQ(StoredProfile()["dataVersion"], 3) << "stored again with the new stamp";
    }
}

TEST_F(ProfileTest, EveryChangeIsStoredAtOnceAndLastsToTheNextStart) {
    struct Row {
        const char* property;
        std::function<void(game::GameData&)> change;
        Expected expected;
    } rows[] = {
        {"Level", [](game::GameData& d) { d.SetLevel(12); }, {.level = 12}},
        {"Session", [](game::GameData& d) { d.SetSession(9); }, {.session = 9}},
        {"BestScore", [](game::GameData& d) { d.SetBestScore(340); }, {.bestScore = 340}},
        {"Sound", [](game::GameData& d) { d.SetSound(false); }, {.sound = false}},
        {"Vibration", [](game::GameData& d) { d.SetVibration(false); }, {.vibration = false}},
        {"OnBoardingPassed",
         [](game::GameData& d) { d.SetOnBoardingPassed(true); },
         {.onBoardingPassed = true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.property);
        // Without a clean folder, the changes of earlier rows would still be in the profile and
        // the defaults in this row's expectation would not hold.
        fs::remove_all(temp / "data");
        // The run is gone at the end of this statement, so the next start can know the change from
        // the stored file alone.
        row.change(StartGame()->data());
        auto next = StartGame();
        ExpectProfile(next->data(), row.expected);
        EXPECT_EQ(next->warnings(), 0u);
    }

    // Now all the changes go into one run, to show that storing one property does not put back the
    // old value of another.
    auto run = StartGame();
    for (const Row& row : rows)
        row.change(run->data());
    ExpectProfile(StartGame()->data(), {12, 9, 340, false, false, true});
    EXPECT_TRUE(fs::is_regular_file(temp / kProfile));
    for (const auto& entry : fs::directory_iterator(temp / "data")) {
        EXPECT_EQ(entry.path().filename(), "USER_DATA.json") << "no temporary left behind";
    }
}

// A bad profile never stops the game: it starts from the defaults or the file's usable members,
// says so once, and keeps the bad file aside.
struct BadFile {
    enum class Form { File, Folder };
    const char* name;
    // The file's bytes; for a folder in the file's place, a note inside it.
    std::string bytes;
    // Left at the defaults for files of which nothing can be used.
    Expected expected = {};
    Form form = Form::File;
};

// The tail of a record, closing brace included, to be joined to an opening with some bad level. It
// must be defined before kBadFiles, whose initializer reads it, as globals of one source file are
// initialized in order.
const std::string kAllSet =
    R"("session": 4, "bestScore": 900, "sound": false, "vibration": false,
       "onBoardingPassed": true})";
// What remains when just the level is refused: level 1 by default, and the other members as
// kAllSet gives them.
const Expected kAllSetKept{1, 4, 900, false, false, true};

// Two outcomes are covered. A file that is no usable record as a whole gives the defaults, while a
// record with some bad members loses those alone: in WrongMemberTypes the text "12" and the number
// 0 fall back to level 1 and sound on, and session 4 and best score 900 stay. The NUL case passes
// its length of 6, since a string built from the bare literal would end at the NUL.
const BadFile kBadFiles[] = {
    {"NotJson", "level = 12\n"},
    {"Empty", ""},
    {"Truncated", R"({"dataVersion": 3, "level": 12, "session": 4, "bestSc)"},
    {"NotAnObject", "[3, 12, 4]"},
    {"WrongMemberTypes",
     R"({"dataVersion": 3, "level": "12", "session": 4, "bestScore": 900, "sound": 0,
         "vibration": false, "onBoardingPassed": true})",
     {1, 4, 900, true, false, true}},
    {"NegativeLevel", R"({"dataVersion": 3, "level": -3, )" + kAllSet, kAllSetKept},
    {"AbsurdLevel", R"({"dataVersion": 3, "level": 200000, )" + kAllSet, kAllSetKept},
    // A real player's level-42 profile swollen by damage: refused unparsed, kept whole.
    {"TooLarge",
     R"({"dataVersion": 3, "level": 42, "junk": ")" + std::string(2 << 20, 'j') + R"("})"},
    {"TooDeep", R"({"dataVersion": 3, "level": 42, "junk": )" + std::string(5000, '[') +
                    std::string(5000, ']') + "}"},
    // The parser would stop at the NUL and take the rest for the end of its input.
    {"NulAndJunkAfterTheRecord",
     std::string(R"({"dataVersion": 3, "level": 42})") + std::string("\0junk{", 6)},
    {"FolderInItsPlace", "someone's notes", {}, BadFile::Form::Folder},
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

class BadProfileTest : public ProfileTest, public testing::WithParamInterface<BadFile> {};

// The names become parts of test names, so they must be unique and hold letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Files, BadProfileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BadProfileTest, StartsWithWhatCanBeUsedWarnsOnceAndKeepsTheFileAside) {
    const BadFile& bad = GetParam();
    using Form = BadFile::Form;
    if (bad.form == Form::Folder) {
        // Creates the data folder as well as a folder bearing the profile's own name.
        fs::create_directories(temp / kProfile);
        temp.Put(std::string(kProfile) + "/note.txt", bad.bytes);
    } else {
        PutProfile(bad.bytes);
    }

    {
        auto run = StartGame();
        ExpectProfile(run->data(), bad.expected);
        EXPECT_EQ(run->warnings(), 1u);
        // This relies on the warning being the last thing the start logs.
        EXPECT_NE(run->lastLine().find("data/USER_DATA.json"), std::string::npos);
        EXPECT_NE(run->lastLine().find("kept as data/USER_DATA.json.bad"), std::string::npos)
            << run->lastLine();
    }
    if (bad.form == Form::Folder) {
        // The note is looked for under the new name, which shows that the folder was moved with
        // its contents.
        EXPECT_EQ(temp.Contents("data/USER_DATA.json.bad/note.txt"), bad.bytes);
    } else {
        EXPECT_EQ(temp.Contents("data/USER_DATA.json.bad"), bad.bytes) << "not a byte lost";
    }

    // What could be used was stored again, so the next start needs no second rescue.
    auto next = StartGame();
    ExpectProfile(next->data(), bad.expected);
    EXPECT_EQ(next->warnings(), 0u);
}

TEST_F(ProfileTest, ABadFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // The file has to be written before the lock, which is there to stop changes in that folder.
    PutProfile("{ not json");
    if (!temp.Lock(temp / "data")) GTEST_SKIP() << "cannot lock a folder here";
    auto run = StartGame();
    ExpectProfile(run->data(), {});
    EXPECT_EQ(run->warnings(), 1u);
    EXPECT_NE(run->lastLine().find("could not be moved aside"), std::string::npos)
        << run->lastLine();
    // A change normally stores the profile at once. Here it must stay in memory, leave the bad
    // bytes alone and add no second warning.
    run->data().SetLevel(4);
    EXPECT_EQ(run->data().Level(), 4) << "the game goes on in memory";
    EXPECT_EQ(temp.Contents(kProfile), "{ not json");
    EXPECT_EQ(run->warnings(), 1u);
}

// A profile the game may not read this time is no damaged profile: it stays where it is, and
// nothing in this run saves over it. (A read short of memory: see the program's own test.)
TEST_F(ProfileTest, AProfileThatCannotBeReadThisTimeIsLeftAsItIsAndNeverSavedOver) {
    // The test takes away the file's permission bits, and these do not stop root from reading.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string stored = R"({"dataVersion": 3, "level": 57, "onBoardingPassed": true})";
    PutProfile(stored);
    ::chmod((temp / kProfile).c_str(), 0);
    {
        auto run = StartGame();
        EXPECT_EQ(run->warnings(), 1u);
        EXPECT_NE(run->lastLine().find("left as it is"), std::string::npos) << run->lastLine();
        // Level 3 differs from the stored 57, so a save that slipped through would show both in
        // the bytes and in the last start below.
        run->data().SetLevel(3);
        EXPECT_EQ(run->data().Level(), 3) << "the game goes on in memory";
    }
    ::chmod((temp / kProfile).c_str(), 0600);
    // Readable again only since the mode was restored just above; the last start then loads level
    // 57 as if nothing had happened.
    EXPECT_EQ(temp.Contents(kProfile), stored);
    EXPECT_FALSE(fs::exists(temp / "data" / "USER_DATA.json.bad"));
    EXPECT_EQ(StartGame()->data().Level(), 57);
}

// What the game writes, it reads: one limit for both. A record near it stays readable across
// starts, and one that would pass it is not written, so the last good file stays.
TEST_F(ProfileTest, ARecordNearTheSizeLimitIsWrittenAsReadAndOnePastItIsNotWritten) {
    // Pads a record with ",0" pairs up to the wanted size. The opening has 44 bytes and the pairs
    // add 2 each, so the size comes out even: asking for 1048407 gives 1048408.
    const auto profile = [](std::size_t bytes) {
        std::string record = R"({"level":57,"onBoardingPassed":true,"pad":[0)";
        while (record.size() + 2 < bytes)
            record += ",0";
        return record + "]}";
    };
    PutProfile(profile(1048407));
    // The first start reads the test's bytes and the second reads what the first one stored, with
    // the missing members added, so both sides of the limit are tried.
    for (int start = 0; start < 2; ++start) {
        auto run = StartGame();
        EXPECT_EQ(run->data().Level(), 57) << "start " << start;
        EXPECT_EQ(run->warnings(), 0u) << run->lastLine();
    }

    // At 8 bytes below the limit the file can still be read, but "session":0 and its comma alone
    // take 12, so the record to be stored is too large.
    const std::string nearTheLimit = profile(engine::kRecordMaxBytes - 8);
    PutProfile(nearTheLimit);
    {
        auto run = StartGame();
        EXPECT_EQ(run->data().Level(), 57);
        ASSERT_EQ(run->warnings(), 1u) << "the members the game adds take it past the limit";
        EXPECT_NE(run->lastLine().find("more than the 1048576 a record may"), std::string::npos)
            << run->lastLine();
    }
    EXPECT_EQ(temp.Contents(kProfile), nearTheLimit) << "the last good file stays";
}

TEST_F(ProfileTest, TheTopLevelIsTheLastOneAndIsKeptNotReset) {
    {
        auto run = StartGame();
        run->data().SetLevel(game::GameData::kHighestLevel);
        // One past the top stays at the top, and 0 below becomes 1.
        run->data().SetLevel(run->data().Level() + 1);
        EXPECT_EQ(run->data().Level(), game::GameData::kHighestLevel);
        run->data().SetLevel(0);
        EXPECT_EQ(run->data().Level(), 1);
        // Starts from level 1, so reaching the top shows that a value too high is lowered to the
        // limit and not just ignored. It is also the value left in the file, and the next start
        // must accept it without a warning.
        run->data().SetLevel(game::GameData::kHighestLevel + 1);
    }
    auto next = StartGame();
    EXPECT_EQ(next->data().Level(), game::GameData::kHighestLevel);
    EXPECT_EQ(next->warnings(), 0u);
}

// A newer game's profile survives a run of this one: members it does not know are stored again.
TEST_F(ProfileTest, MembersOfANewerGameSurviveEverySave) {
    PutProfile(R"({"dataVersion": 5, "level": 8, "session": 2, "bestScore": 10, "sound": true,
        "vibration": true, "onBoardingPassed": true, "coins": 350,
        "pets": {"parrot": "Polly"}, "skins": [1, 4]})");
    // The run sets one member and ends here, so the file read next is what it stored. The stamp
    // goes from 5 down to 3, while coins, pets and skins are carried along.
    StartGame()->data().SetLevel(9);
    nlohmann::json stored = StoredProfile();
    EXPECT_EQ(stored["level"], 9);
    EXPECT_EQ(stored["dataVersion"], 3);
    EXPECT_EQ(stored["coins"], 350);
    EXPECT_EQ(stored["pets"]["parrot"], "Polly");
    EXPECT_EQ(stored["skins"], nlohmann::json::parse("[1, 4]"));
}

// A real player's profile swollen to 30 MB, read on a phone with half a gigabyte to spare: the
// parse alone would take more than that. It is refused unread and kept aside whole, never
// replaced by the defaults.
TEST_F(ProfileTest, ASwollenProfileIsKeptAsideWithinASmallAddressSpace) {
#if COVE_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#else
    // About ten and a half million empty arrays: 3 bytes of text each with the comma, but a
    // separate value each once parsed, which is what makes the parse so much larger than the file.
    std::string junk = "[]";
    junk.reserve(30 << 20);
    while (junk.size() < (30u << 20))
        junk += ",[]";
    const std::string profile =
        R"({"dataVersion": 3, "level": 42, "bestScore": 900, "junk": [)" + junk + "]}";
    PutProfile(profile);
    // The limit is set in a child process, so the test program itself keeps its full address
    // space.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sim::SimOptions options;
        options.dataFolder = temp.path();
        // Built before the limit is measured, so the world's own memory is not taken out of the
        // room left for the load.
        sim::SimWorld sim(options);
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        statm >> pages;
        // The first number in statm is the process's total size in pages. Times the page size it
        // gives the address space in use, and 512 << 20 adds 512 MiB to that.
        const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (512 << 20);
        rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        // The profile is read here, under the limit. The child reports through its exit code, as
        // the parent would not see a failed expectation, and leaves by _exit so that the parent's
        // objects, such as the temporary folder, are not destroyed by it too.
        auto& data = sim.scene().CreateGameObject("GameData").AddComponent<game::GameData>();
        const bool kept = sim.world().log().CountContaining("kept as data/USER_DATA.json.bad") == 1;
        ::_exit(kept && sim.world().caughtErrors() == 0 && data.Level() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ran out of memory and aborted ends by a signal and has no exit code to check.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not refused and said";
    EXPECT_EQ(temp.Contents("data/USER_DATA.json.bad"), profile) << "not a byte lost";
#endif
}

}  // namespace
