/*
 * Checks the file store the game saves through, both on disk and in memory. The parameterized
 * tests run the same calls in both modes, so a difference between the two shows up as a failure in
 * one of them; the plain fixture covers what only one mode has, such as change notices, folder
 * creation and leftover temporaries. Calls report failure by their return value, and the changing
 * ones also by warnings in the shared log, so many tests count warnings as they go. Since that
 * count only grows, the order of calls within a test matters.
 */
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/runtime/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::ReadResult;
using engine::Storage;
using testing_support::TempFolder;
using namespace std::string_literals;

namespace {

// Lists names directly inside the folder, without descending. Names that begin with a dot are
// included, so a leftover temporary makes an exact comparison fail. The iterator throws if the
// folder does not exist.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class StorageTest : public testing::Test {
protected:
    StorageTest() { log.SetEcho(false); }

    TempFolder temp;
    engine::Log log;
};

// Everything a caller can do behaves the same in memory and on disk.
class StorageModesTest : public StorageTest, public testing::WithParamInterface<bool> {
protected:
    bool onDisk() const { return GetParam(); }
    // An empty path selects memory. On disk the folder is a child of temp that does not exist yet,
    // so a test can also tell whether a call made it. The base class's temp and log are already
    // built when this initializer runs.
    Storage storage{log, onDisk() ? temp / "data" : fs::path()};
};

INSTANTIATE_TEST_SUITE_P(Modes, StorageModesTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

TEST_P(StorageModesTest, WritesReadsAppendsAndRemoves) {
    EXPECT_EQ(storage.Read("records.json").status, ReadResult::Status::Missing);
    EXPECT_FALSE(storage.Exists("records.json"));

    ASSERT_TRUE(storage.Write("records.json", "first version, rather long"));
    // The second text is shorter (11 bytes after 26), so any tail left from the first would show.
    // The s suffix keeps the bytes after the NUL, which must come back too.
    ASSERT_TRUE(storage.Write("records.json", "short\0bytes"s));
    ReadResult read = storage.Read("records.json");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.content, "short\0bytes"s);

    ASSERT_TRUE(storage.Append("analytics.jsonl", "{\"a\":1}\n"));
    ASSERT_TRUE(storage.Append("analytics.jsonl", "{\"b\":2}\n"));
    EXPECT_EQ(storage.Read("analytics.jsonl").content, "{\"a\":1}\n{\"b\":2}\n");

    EXPECT_TRUE(storage.Remove("records.json"));
    EXPECT_FALSE(storage.Exists("records.json"));
    EXPECT_TRUE(storage.Remove("records.json")) << "nothing left to remove is no failure";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // The temporary of each atomic write is gone once the write is done.
    if (onDisk()) {
        EXPECT_EQ(NamesIn(temp / "data"), std::set<std::string>{"analytics.jsonl"});
    }
}

TEST_P(StorageModesTest, SizesEndsAndRenamesForALineLogThatRotates) {
    EXPECT_FALSE(storage.Size("analytics.jsonl"));
    EXPECT_EQ(storage.ReadEnd("analytics.jsonl", 1).status, ReadResult::Status::Missing);

    ASSERT_TRUE(storage.Append("analytics.jsonl", "{\"a\":1}\n{\"b\""));
    // The first line is 7 bytes plus its newline and the torn one is 4, so 12 in all. Reading the
    // last 5 therefore starts at the newline, and asking for 100 gives the whole file rather than
    // an error.
    EXPECT_EQ(storage.Size("analytics.jsonl"), 12u);
    EXPECT_EQ(storage.ReadEnd("analytics.jsonl", 1).content, "\"") << "a torn last line";
    EXPECT_EQ(storage.ReadEnd("analytics.jsonl", 5).content, "\n{\"b\"");
    EXPECT_EQ(storage.ReadEnd("analytics.jsonl", 100).content, "{\"a\":1}\n{\"b\"");

    ASSERT_TRUE(storage.Write("analytics.1.jsonl", "older"));
    ASSERT_TRUE(storage.Rename("analytics.jsonl", "analytics.1.jsonl"));
    EXPECT_FALSE(storage.Exists("analytics.jsonl"));
    EXPECT_EQ(storage.Read("analytics.1.jsonl").content, "{\"a\":1}\n{\"b\"")
        << "the renamed file replaces the old one";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    EXPECT_FALSE(storage.Rename("analytics.jsonl", "analytics.2.jsonl")) << "nothing to move";
    ASSERT_TRUE(storage.Write("sub/file", "x"));
    EXPECT_FALSE(storage.Size("sub")) << "a folder has no size as a file";
    EXPECT_FALSE(storage.Rename("analytics.1.jsonl", "sub")) << "a folder is not replaced";
    EXPECT_FALSE(storage.Rename("analytics.1.jsonl", "../out"));
    // One warning for each refused rename: a missing source, a folder as the target and a name
    // that leaves the data folder. The calls to Size add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(storage.Exists("analytics.1.jsonl"));
}

// One limit for writer and reader: a record the reader would refuse is never written, and the
// last good one stays. A held-back file is not replaced either. Both count as failed saves.
TEST_P(StorageModesTest, ARecordPastTheLimitOrAHeldBackFileIsNotWrittenAndCounts) {
    ASSERT_TRUE(storage.Write("prefs.json", "good"));
    // The limit is inclusive: 1048577 bytes are refused and leave "good" in place, while exactly
    // 1048576 are written and can be read back.
    EXPECT_FALSE(storage.Write("prefs.json", std::string(engine::kRecordMaxBytes + 1, 'x')));
    EXPECT_EQ(storage.ReadRecord("prefs.json").content, "good");
    EXPECT_EQ(log.CountContaining("more than the 1048576 a record may"), 1u);
    ASSERT_TRUE(storage.Write("prefs.json", std::string(engine::kRecordMaxBytes, 'x')));
    EXPECT_TRUE(storage.ReadRecord("prefs.json").ok()) << "what is written is read";
    EXPECT_EQ(storage.failedWrites(), 1);

    // Holding back works for a file that does not exist yet, and the refused write must not create
    // it. It raises the failure count to 2 but adds no warning, so the log still has just the one
    // about the size.
    storage.HoldBack("store.json");
    EXPECT_FALSE(storage.Write("store.json", "[]"));
    EXPECT_FALSE(storage.Exists("store.json"));
    EXPECT_EQ(storage.failedWrites(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "the reader says why it held back";
}

TEST_P(StorageModesTest, KeepAsideNeverLosesAnOlderBadCopy) {
    EXPECT_FALSE(storage.KeepAside("prefs.json").ok()) << "there is nothing to keep aside";

    // The first copy takes the plain .bad name and later ones get the next number, so each of the
    // three contents can still be read at the end.
    const char* expectedNames[] = {"prefs.json.bad", "prefs.json.bad.1", "prefs.json.bad.2"};
    for (int copy = 0; copy < 3; ++copy) {
        ASSERT_TRUE(storage.Write("prefs.json", "bad copy " + std::to_string(copy)));
        engine::KeepAsideResult kept = storage.KeepAside("prefs.json");
        ASSERT_TRUE(kept.ok()) << kept.error;
        EXPECT_EQ(kept.keptAs, expectedNames[copy]);
        EXPECT_FALSE(storage.Exists("prefs.json"));
    }
    for (int copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(storage.Read(expectedNames[copy]).content, "bad copy " + std::to_string(copy));
    }
}

// Each name is tried with every kind of call. Write, Append and Remove each add one warning, hence
// the + 3; the calls after that check report only through their results. The s suffix keeps the
// NUL inside the name: without it "sub/nul" would be an acceptable path.
TEST_P(StorageModesTest, RefusesNamesThatAreNotPlainFileNamesOrPathsOfThem) {
    const std::string names[] = {"",          ".",           "..",          "/tmp/cove",
                                 "../escape", "back\\up",    "sub/../file", "nul\0name"s,
                                 "sub/",      "sub//file",   "./file",      "sub/./file",
                                 "sub/..",    "sub\\x/file", "/sub/file",   "sub/nul\0"s};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        std::size_t warnings = log.Count(engine::LogLevel::Warning);
        EXPECT_FALSE(storage.Write(name, "x"));
        EXPECT_FALSE(storage.Append(name, "x"));
        EXPECT_FALSE(storage.Remove(name));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings + 3);
        EXPECT_NE(log.history().back().message.find("not a plain file name"), std::string::npos);

        ReadResult read = storage.Read(name);
        EXPECT_EQ(read.status, ReadResult::Status::Unreadable);
        EXPECT_FALSE(read.error.empty());
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_FALSE(storage.KeepAside(name).ok());
        EXPECT_TRUE(storage.PathOf(name).empty());
    }
    // Not even the data folder was made, let alone anything outside it.
    EXPECT_TRUE(NamesIn(temp.path()).empty());
}

TEST_P(StorageModesTest, PathsOfPlainNamesLiveInSubfolders) {
    EXPECT_EQ(storage.Read("data/USER_DATA.json").status, ReadResult::Status::Missing);
    ASSERT_TRUE(storage.Write("data/USER_DATA.json", "{\"level\":4}"));
    ASSERT_TRUE(storage.Write("data/USER_DATA.json", "{\"level\":5}"));
    ASSERT_TRUE(storage.Append("logs/today/analytics.jsonl", "{}\n"));
    EXPECT_EQ(storage.Read("data/USER_DATA.json").content, "{\"level\":5}");
    EXPECT_EQ(storage.Read("logs/today/analytics.jsonl").content, "{}\n");
    EXPECT_TRUE(storage.Exists("data"));
    if (onDisk()) {
        EXPECT_EQ(NamesIn(temp / "data" / "data"), std::set<std::string>{"USER_DATA.json"})
            << "the subfolder was made and no temporary is left in it";
    }

    // A folder is no file: it cannot be read, overwritten or removed as one.
    EXPECT_EQ(storage.Read("data").status, ReadResult::Status::Unreadable);
    EXPECT_FALSE(storage.Write("data", "x"));
    EXPECT_FALSE(storage.Remove("data"));
    // Nor can a file hold files.
    EXPECT_FALSE(storage.Write("data/USER_DATA.json/inside", "x"));
    // The three come from writing over the folder, removing it and writing beneath a file. The
    // failed Read reports through its status alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);

    engine::KeepAsideResult kept = storage.KeepAside("data/USER_DATA.json");
    EXPECT_EQ(kept.keptAs, "data/USER_DATA.json.bad");
    EXPECT_EQ(storage.Read("data/USER_DATA.json.bad").content, "{\"level\":5}");
    EXPECT_TRUE(storage.Remove("data/USER_DATA.json.bad"));
    EXPECT_FALSE(storage.Exists("data/USER_DATA.json.bad"));
}

TEST_P(StorageModesTest, AFolderInAFilesPlaceIsKeptAsideWithEverythingInIt) {
    // Writing below the name turns data/USER_DATA.json itself into a folder, in memory as well as
    // on disk, which sets up the clash for the read that follows.
    ASSERT_TRUE(storage.Write("data/USER_DATA.json/stray/note.txt", "keep me"));
    EXPECT_EQ(storage.Read("data/USER_DATA.json").status, ReadResult::Status::Unreadable);

    engine::KeepAsideResult kept = storage.KeepAside("data/USER_DATA.json");
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_EQ(kept.keptAs, "data/USER_DATA.json.bad");
    EXPECT_EQ(storage.Read("data/USER_DATA.json.bad/stray/note.txt").content, "keep me");
    EXPECT_FALSE(storage.Exists("data/USER_DATA.json"));
    EXPECT_FALSE(storage.Exists("data/USER_DATA.json/stray"));
    EXPECT_TRUE(storage.Write("data/USER_DATA.json", "{}")) << "the file's place is free again";
}

TEST_F(StorageTest, InMemoryNeverTouchesTheDisk) {
    fs::path workingFolder = fs::current_path();
    // A store that used its bare file names as relative paths would write into the working folder,
    // so that is pointed at the empty temp folder for the length of the test. It must be put back
    // before the end, as it belongs to the whole process and temp is only this test's. The check
    // in between is an EXPECT, which does not return early and skip that step.
    fs::current_path(temp.path());
    Storage storage(log, {});
    EXPECT_TRUE(storage.inMemory());
    storage.Write("prefs.json", "{}");
    storage.Append("analytics.jsonl", "line\n");
    storage.KeepAside("prefs.json");
    EXPECT_TRUE(storage.PathOf("game.log").empty());
    fs::current_path(workingFolder);

    EXPECT_TRUE(NamesIn(temp.path()).empty());
}

TEST_F(StorageTest, FolderInTheFilesPlaceIsUnreadableAndNeverReplaced) {
    Storage storage(log, temp.path());
    fs::create_directory(temp / "prefs.json");
    temp.Put("prefs.json/inside.txt", "keep me");

    ReadResult read = storage.Read("prefs.json");
    EXPECT_EQ(read.status, ReadResult::Status::Unreadable);
    EXPECT_NE(read.error.find("folder"), std::string::npos) << read.error;

    EXPECT_FALSE(storage.Write("prefs.json", "{}"));
    EXPECT_FALSE(storage.Remove("prefs.json"));
    // Write and Remove warn once each; Read only returns its error.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(temp.Contents("prefs.json/inside.txt"), "keep me");
    EXPECT_EQ(NamesIn(temp.path()), std::set<std::string>{"prefs.json"}) << "no temporary left";
}

// A host whose disk must itself be saved (the browser's) hears of every change that reached the
// disk, and only of those: a failed write has nothing new to save.
TEST_F(StorageTest, TellsTheHostOfEveryChangeOnDisk) {
    Storage storage(log, temp / "data");
    int changes = 0;
    storage.SetOnChange([&] { ++changes; });

    ASSERT_TRUE(storage.Write("data/USER_DATA.json", "{}"));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(storage.Append("game.log", "line\n"));
    EXPECT_EQ(changes, 2);
    // Moving a file aside is one change to the host, not a removal plus a write.
    ASSERT_TRUE(storage.KeepAside("data/USER_DATA.json").ok());
    EXPECT_EQ(changes, 3);
    ASSERT_TRUE(storage.Remove("game.log"));
    EXPECT_EQ(changes, 4);
    storage.Read("data/USER_DATA.json.bad");
    storage.Exists("data/USER_DATA.json.bad");
    EXPECT_EQ(changes, 4) << "reading changes nothing";

    // The folder is made directly, not through storage, so it causes no notice itself. It makes
    // the next write fail on disk, while the one after it fails on its name alone.
    fs::create_directory(temp / "data" / "prefs.json");
    EXPECT_FALSE(storage.Write("prefs.json", "{}"));
    EXPECT_FALSE(storage.Write("../outside.json", "{}"));
    EXPECT_EQ(changes, 4) << "failed writes change nothing";
}

TEST_F(StorageTest, CreatesTheFolderOnFirstNeedAndReportsWhenItCannot) {
    Storage nested(log, temp / "a" / "b" / "data");
    EXPECT_FALSE(nested.Exists("prefs.json"));
    EXPECT_EQ(nested.Read("prefs.json").status, ReadResult::Status::Missing);
    EXPECT_FALSE(fs::exists(temp / "a")) << "looking makes nothing";
    EXPECT_TRUE(nested.Write("prefs.json", "{}"));
    EXPECT_EQ(temp.Contents("a/b/data/prefs.json"), "{}");

    // A file opened directly, like the log, needs its folder before it is opened.
    Storage forLog(log, temp / "logs");
    // Asking for the path is enough to make the folder, unlike the Read and Exists calls above.
    EXPECT_EQ(forLog.PathOf("game.log"), temp / "logs" / "game.log");
    EXPECT_TRUE(fs::is_directory(temp / "logs"));

    temp.Put("plain-file", "");
    // A plain file stands where a parent folder is needed, so the data folder cannot be made.
    // PathOf is called only for its warning, which is the third after those of Write and Append.
    Storage blocked(log, temp / "plain-file" / "data");
    EXPECT_FALSE(blocked.Write("prefs.json", "{}"));
    EXPECT_FALSE(blocked.Append("analytics.jsonl", "line\n"));
    blocked.PathOf("game.log");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(log.CountContaining("cannot create the data folder"), 3u);
}

TEST(StorageDefaultFolderTest, FollowsXdgDataHomeElseHome) {
    // No value, an empty one and a relative one all fall back to the folder under HOME; only an
    // absolute path is used. The optional keeps unset apart from set but empty, which are
    // different states of the environment.
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    } cases[] = {
        {"/xdg/data", "/xdg/data/cannonball-cove"},
        {"relative/data", "/home/kim/.local/share/cannonball-cove"},
        {"", "/home/kim/.local/share/cannonball-cove"},
        {std::nullopt, "/home/kim/.local/share/cannonball-cove"},
    };
    // Returns a copy, because the pointer from getenv may stop being valid once setenv or unsetenv
    // changes the variable.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    };
    // The environment is shared by the whole process, so both values are saved before the first
    // change and put back after the loop; otherwise later tests would see /home/kim as home.
    std::optional<std::string> savedHome = saved("HOME"), savedDataHome = saved("XDG_DATA_HOME");

    ::setenv("HOME", "/home/kim", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        restore("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Storage::DefaultFolder(), fs::path(c.expected));
    }
    restore("HOME", savedHome);
    restore("XDG_DATA_HOME", savedDataHome);
}

}  // namespace

namespace {

TEST_F(StorageTest, AFileAboveTheReadLimitIsRefusedUnread) {
    Storage storage(log, temp.path());
    temp.Put("big.json", std::string(4097, '['));
    // The file is one byte over this limit. Its content must come back empty, not cut to the first
    // 4096 bytes, so a caller cannot take a part for the whole.
    ReadResult refused = storage.Read("big.json", 4096);
    EXPECT_EQ(refused.status, ReadResult::Status::Unreadable);
    EXPECT_EQ(refused.error, "it holds more than 4096 bytes");
    EXPECT_TRUE(refused.content.empty());
    EXPECT_TRUE(storage.Read("big.json", 4097).ok()) << "the limit itself is allowed";
}

TEST_F(StorageTest, AFailingSaveWarnsOnceUntilItsReasonChanges) {
    Storage storage(log, temp / "data");
    ASSERT_TRUE(storage.Write("prefs.json", "{}"));
    if (!temp.Lock(temp / "data")) GTEST_SKIP() << "cannot lock a folder here";
    // Five failures with the same cause leave a single warning, so a game that keeps retrying its
    // save does not fill the log. Each call still returns false, and the content written before
    // the lock stays.
    for (int save = 0; save < 5; ++save)
        EXPECT_FALSE(storage.Write("prefs.json", "{\"a\": 1}"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(storage.Write("other.json", "{}")) << "another file has its own warning";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(temp.Contents("data/prefs.json"), "{}");
}

// Only the temporaries of the file's own saves, beside it: the data folder may be a folder the
// player shares with other programs, whose temporaries look just like ours.
TEST_F(StorageTest, TheTemporariesOfAFilesSavesCutShortAreRemovedAndNothingElse) {
    Storage storage(log, temp.path());
    ASSERT_TRUE(storage.Write("data/USER_DATA.json", "{}"));
    // Near misses that must stay. A temporary is a dot, the file's name, ".tmp-" and six
    // characters, in the file's own folder. Here one suffix has two characters and one has seven,
    // notes lacks the dot, thesis belongs to another file, and the USER_DATA one lies in the top
    // folder while its file is in data.
    const std::set<std::string> kept = {".config.backup",
                                        ".prefs.json.tmp-ab",
                                        "notes.tmp-abcdef",
                                        "game.log",
                                        ".thesis.odt.tmp-Q9x8Z7",
                                        ".prefs.json.tmp-Qx81Zpz",
                                        ".USER_DATA.json.tmp-a1B2c3"};
    for (const std::string& name : kept)
        temp.Put(name, "mine");
    temp.Put(".prefs.json.tmp-Qx81Zp", "{\"half");
    temp.Put("data/.USER_DATA.json.tmp-a1B2c3", "{\"lev");
    temp.Put("data/.USER_DATA.json.tmp-d4E5f6", "{\"lev");
    temp.Put("data/.thesis.odt.tmp-Q9x8Z7", "someone else's");
    // This folder and the link below both have a name that fits a temporary of store.json, so only
    // their kind can keep them from being removed.
    fs::create_directories(temp / ".store.json.tmp-abcdef");
    fs::create_directories(temp / "Documents");
    temp.Put("Documents/.prefs.json.tmp-abcdef", "not a record folder of ours");
    fs::create_symlink(temp / "game.log", temp / ".store.json.tmp-ghijkl");

    EXPECT_EQ(storage.RemoveTemporariesOf("prefs.json"), 1);
    // Both half-written saves in data go in one call, while the thesis temporary beside them stays
    // because it carries another file's name.
    EXPECT_EQ(storage.RemoveTemporariesOf("data/USER_DATA.json"), 2);
    EXPECT_EQ(storage.RemoveTemporariesOf("store.json"), 0) << "a folder or a link is not ours";
    std::set<std::string> left = NamesIn(temp.path());
    for (const std::string& name : kept)
        EXPECT_EQ(left.count(name), 1u) << name;
    EXPECT_EQ(left.count(".prefs.json.tmp-Qx81Zp"), 0u);
    EXPECT_EQ(NamesIn(temp / "data"),
              (std::set<std::string>{"USER_DATA.json", ".thesis.odt.tmp-Q9x8Z7"}));
    EXPECT_TRUE(fs::is_directory(temp / ".store.json.tmp-abcdef"));
    EXPECT_TRUE(fs::is_symlink(temp / ".store.json.tmp-ghijkl"));
    EXPECT_TRUE(fs::exists(temp / "Documents/.prefs.json.tmp-abcdef"));
}

}  // namespace
