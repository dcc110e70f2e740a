/*
 * Tests of the analytics log from both ends: the SDK appends one JSON record per line to a file in
 * the data folder, and the reader turns that text back into events and a count of unreadable
 * lines. The fixture starts an initialised SDK on a temporary folder, and Restart stands for the
 * next launch over the same files. Most checks go through the file itself, so they cover torn
 * lines, rotation at the size limit and things that are not regular files. The last test feeds the
 * reader text directly, without an SDK.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/World.h"
#include "sdk/analytics/AnalyticsLogReader.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::AnalyticsSdk;

// The world is declared after the folder, so it is destroyed first and its files are still there
// while it shuts down.
class AnalyticsSdkTest : public testing::Test {
protected:
    AnalyticsSdkTest() { Restart(); }

    // A new run of the game on the same data folder.
    AnalyticsSdk& Restart() {
        engine::WorldOptions options;
        options.dataFolder = temp / "cove";
        options.echoLog = false;
        // The new world is built before the assignment destroys the old one. References taken from
        // analytics() or storage() before a restart dangle afterwards, which is why the tests call
        // the accessors again each time.
        world = std::make_unique<engine::World>(options);
        AnalyticsSdk& sdk = analytics();
        sdk.Initialize();
        return sdk;
    }
    AnalyticsSdk& analytics() { return world->Service<AnalyticsSdk>(); }
    engine::Storage& storage() { return world->platform().storage(); }
    std::string File(const char* name) { return storage().Read(name).content; }

    testing_support::TempFolder temp;
    std::unique_ptr<engine::World> world;
};

TEST_F(AnalyticsSdkTest, EachEventIsOneLineAndOnlyAfterInitialising) {
    // A separate world is needed because the fixture's own SDK is already initialised by its
    // constructor.
    engine::WorldOptions quiet;
    quiet.echoLog = false;
    engine::World fresh(quiet);
    AnalyticsSdk& early = fresh.Service<AnalyticsSdk>();
    early.AddDesignEvent("too_soon");
    early.AddDesignEvent("also_too_soon");
    EXPECT_EQ(early.eventsWritten(), 0);
    // Two events were dropped but the log line appears once: the notice is per SDK, not per event.
    EXPECT_EQ(fresh.log().CountContaining("events before Initialize are dropped"), 1u);
    early.Initialize();
    // A repeated call is counted but must not disturb the log; the single event after it still
    // counts as one.
    early.Initialize();
    EXPECT_EQ(early.initializeCalls(), 2);
    early.AddDesignEvent("in_time");
    EXPECT_EQ(early.eventsWritten(), 1);

    analytics().AddDesignEvent("onboarding_started");
    analytics().AddDesignEvent("round_end", {{"level", 3}, {"score", 522}});
    analytics().AddResourceEvent(sdk::ResourceFlowType::Sink, "coin", 2.5f, "shop", "hat");
    // Each record ends naming the build that wrote it.
    const std::string version = ",\"version\":\"" + std::string(engine::BuildVersion()) + "\"}\n";
    // The comparison is on exact text, so it also fixes the key order, the form of numbers (2.5f
    // as 2.5) and that an event without properties has no "properties" key.
    EXPECT_EQ(File(AnalyticsSdk::kFileName),
              "{\"kind\":\"design\",\"id\":\"onboarding_started\"" + version +
                  "{\"kind\":\"design\",\"id\":\"round_end\",\"properties\":"
                  "{\"level\":3,\"score\":522}" +
                  version +
                  "{\"kind\":\"resource\",\"flow\":\"sink\",\"currency\":\"coin\",\"amount\":2.5,"
                  "\"item_type\":\"shop\",\"item_id\":\"hat\"" +
                  version);
    EXPECT_EQ(analytics().eventsWritten(), 3);
}

TEST_F(AnalyticsSdkTest, AfterATornLastLineTheNextRunStartsOnAFreshLine) {
    analytics().AddDesignEvent("round_end", {{"level", 1}});
    // A run killed in the middle of its last line.
    ASSERT_TRUE(storage().Append(AnalyticsSdk::kFileName, "{\"kind\":\"design\",\"id\":\"rou"));

    // The restarted SDK has to end the torn line before writing. Were round_fail appended straight
    // to the fragment, both would form one unreadable line and only two events would be left.
    Restart().AddDesignEvent("round_fail", {{"level", 2}});
    analytics().AddDesignEvent("round_end", {{"level", 2}});
    sdk::AnalyticsLines lines = sdk::ReadAnalyticsLines(File(AnalyticsSdk::kFileName));
    EXPECT_EQ(lines.unreadable, 1) << "only the torn line is lost";
    ASSERT_EQ(lines.events.size(), 3u);
    EXPECT_EQ(lines.events[0].id, "round_end");
    EXPECT_EQ(lines.events[1].id, "round_fail");
    EXPECT_EQ(lines.events[1].properties["level"], 2);
    EXPECT_EQ(lines.events[2].id, "round_end");
}

TEST_F(AnalyticsSdkTest, PastFourMegabytesTheFileRotatesAndBothStayReadable) {
    // The payload is 102,400 bytes: 40 of them make 4,096,000 and 41 make 4,198,400, so the limit
    // falls between the 40th and the 41st line.
    const std::string big(100 * 1024, 'x');
    // The SDK is looked up for each event, so the same lambda writes to the new world after
    // Restart.
    auto send = [&](int count) {
        for (int i = 0; i < count; ++i)
            analytics().AddDesignEvent("big", {{"n", i}, {"payload", big}});
    };
    // 40 lines of just over 100 KB stay under 4 MB; the 41st would pass it.
    send(40);
    EXPECT_FALSE(storage().Exists(AnalyticsSdk::kOlderFileName));
    ASSERT_LE(*storage().Size(AnalyticsSdk::kFileName), AnalyticsSdk::kRotateBytes);
    // Killed mid-line: the torn end goes with the old file.
    ASSERT_TRUE(storage().Append(AnalyticsSdk::kFileName, "{\"kind\":\"des"));
    Restart();
    send(1);

    sdk::AnalyticsLines older = sdk::ReadAnalyticsLines(File(AnalyticsSdk::kOlderFileName));
    sdk::AnalyticsLines newer = sdk::ReadAnalyticsLines(File(AnalyticsSdk::kFileName));
    EXPECT_EQ(older.events.size(), 40u);
    EXPECT_EQ(older.unreadable, 1);
    ASSERT_EQ(newer.events.size(), 1u);
    EXPECT_EQ(newer.unreadable, 0);
    EXPECT_EQ(File(AnalyticsSdk::kFileName).front(), '{') << "the new file starts clean";

    // One old file is kept: the next rotation replaces it.
    send(40);
    older = sdk::ReadAnalyticsLines(File(AnalyticsSdk::kOlderFileName));
    newer = sdk::ReadAnalyticsLines(File(AnalyticsSdk::kFileName));
    EXPECT_EQ(older.events.size(), 40u);
    EXPECT_EQ(older.unreadable, 0);
    EXPECT_EQ(older.events.front().properties["n"], 0) << "the run's first line of the 41";
    EXPECT_EQ(newer.events.size(), 1u);
}

// Something in the older file's place (a folder) blocks the rotation: the file stops at the
// limit with one warning, not one per event, and takes events again once rotation works.
TEST_F(AnalyticsSdkTest, ABlockedRotationStopsTheFileAtItsLimitUntilItWorksAgain) {
    const std::string big(100 * 1024, 'x');
    auto send = [&](int count) {
        for (int i = 0; i < count; ++i)
            analytics().AddDesignEvent("big", {{"n", i}, {"payload", big}});
    };
    // A file cannot be renamed onto a folder, so each attempt to rotate fails while this stands.
    std::filesystem::create_directories(temp / "cove" / AnalyticsSdk::kOlderFileName);
    send(80);
    EXPECT_LE(*storage().Size(AnalyticsSdk::kFileName), AnalyticsSdk::kRotateBytes);
    // Of the 80 events the first 40 fill the file; the other 40 are dropped and not counted as
    // written.
    EXPECT_EQ(analytics().eventsWritten(), 40);
    EXPECT_EQ(world->log().Count(engine::LogLevel::Warning), 2u)
        << "the rename's reason and the pause, each once";

    // This remove deletes a folder only when it is empty, so it also relies on the SDK having put
    // nothing inside.
    std::filesystem::remove(temp / "cove" / AnalyticsSdk::kOlderFileName);
    // The same SDK tries the rotation again on the next event, without a restart: the 40 old lines
    // move away and this one opens the new file.
    send(1);
    EXPECT_EQ(analytics().eventsWritten(), 41);
    EXPECT_EQ(sdk::ReadAnalyticsLines(File(AnalyticsSdk::kOlderFileName)).events.size(), 40u);
    EXPECT_EQ(sdk::ReadAnalyticsLines(File(AnalyticsSdk::kFileName)).events.size(), 1u);
}

// A link or a pipe in the file's place is never written through.
TEST_F(AnalyticsSdkTest, AnythingButARegularFileInItsPlaceIsLeftUntouched) {
    const std::filesystem::path file = temp / "cove" / AnalyticsSdk::kFileName;
    const std::filesystem::path target = temp / "someone's.profile";
    temp.Put("someone's.profile", "export PATH\n");
    // create_symlink throws when the name is taken or the folder is missing, so start-up must have
    // made the folder but no log file yet.
    std::filesystem::create_symlink(target, file);
    analytics().AddDesignEvent("round_end", {{"level", 1}});
    EXPECT_EQ(temp.Contents("someone's.profile"), "export PATH\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(analytics().eventsWritten(), 0);

    std::filesystem::remove(file);
    // Opening a pipe for writing normally blocks until someone reads it. Nobody does here, so an
    // SDK that waited would hang the test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    analytics().AddDesignEvent("round_end", {{"level", 1}});
    EXPECT_EQ(analytics().eventsWritten(), 0) << "opened without waiting, and refused";
}

TEST(AnalyticsLogReaderTest, TakesTheSdksLinesAndCountsTheRest) {
    // The unreadable rows each break one demand: complete JSON, an object at the top, a known
    // kind, a text id, an object for properties, an amount for a resource. The row with a NUL
    // gives its length, 28, so that the bytes after the NUL are kept.
    struct Row {
        std::string line;
        bool readable;
    } rows[] = {
        {R"({"kind":"design","id":"onboarding_started"})", true},
        {R"({"kind":"design","id":"round_end","properties":{"level":3}})", true},
        {"{\"kind\":\"design\",\"id\":\"round_end\"}\r", true},
        {R"({"kind":"resource","flow":"source","currency":"coin","amount":5,)"
         R"("item_type":"bridge","item_id":"coin"})",
         true},
        {R"({"kind":"design","id":"round_e)", false},
        {R"({"kind":"design"})", false},
        {R"({"kind":"design","id":7})", false},
        {R"({"kind":"design","id":"x","properties":[1]})", false},
        {R"({"kind":"resource","flow":"source","currency":"coin"})", false},
        {R"({"kind":"purchase","id":"x"})", false},
        {R"({"id":"round_end"})", false},
        {R"(["kind","design"])", false},
        {"\"design\"", false},
        {"\xff\xfe{}", false},
        {std::string("{\"kind\":\"design\",\"id\":\"a\0b\"}", 28), false},
        {std::string(100000, '['), false},
    };
    for (const Row& row : rows) {
        // The trace is cut to 80 characters, or the row of 100,000 brackets would flood a failure
        // message.
        SCOPED_TRACE(row.line.substr(0, 80));
        sdk::AnalyticsLines lines = sdk::ReadAnalyticsLines(row.line + "\n");
        EXPECT_EQ(lines.events.size(), row.readable ? 1u : 0u);
        EXPECT_EQ(lines.unreadable, row.readable ? 0 : 1);
    }

    sdk::AnalyticsLines mixed = sdk::ReadAnalyticsLines(
        "\n{\"kind\":\"design\",\"id\":\"a\"}\n  \n\ngarbage\n{\"kind\":\"design\",\"id\":\"b\"}");
    ASSERT_EQ(mixed.events.size(), 2u) << "a last line needs no newline";
    EXPECT_EQ(mixed.events[1].id, "b");
    EXPECT_EQ(mixed.unreadable, 1) << "blank lines are not counted";
    // An event without properties still gets an empty object, so callers can look keys up without
    // checking for null first.
    EXPECT_TRUE(mixed.events[0].properties.is_object());
    EXPECT_TRUE(mixed.events[0].properties.empty());
}

}  // namespace
