/*
 * Runs the Torvin services against a World on a temporary data folder, with a clock that the tests
 * move by hand. It covers reward and round timers, preferences, user records, sound, analytics and
 * the pages opened in the browser. Restart replaces the World with a new one on the same folder,
 * so values read after it must have come back from disk. The last test needs no World: it checks
 * the conversion of time to seconds and text that the stored timers use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/UserData.h"
#include "game/services/CREATOR.h"
#include "game/services/SUtils.h"
#include "game/services/TorvinAppConfig.h"
#include "game/services/TorvinImp.h"
#include "tests/support/AnalyticsRecords.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using Torvin::SUtils;
using Torvin::TorvinImp;

// A day in 2026, as the device's clock would give it.
const SUtils::TimePoint kSomeDay =
    std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / 14) + 9h + 26min + 53s;

class TorvinTest : public testing::Test {
protected:
    TorvinTest() { Restart(); }

    // A new run of the game on the same data folder.
    void Restart() {
        engine::WorldOptions options;
        options.dataFolder = temp / "cove";
        options.echoLog = false;
        // The new World is built before the assignment destroys the old one. Data that the old one
        // wrote only while being destroyed would come after the new one had started.
        world = std::make_unique<engine::World>(options);
        // The clock reads the fixture's now at each call, so adding to now moves time without
        // waiting. Each World has its own instance, so the clock has to be set again after every
        // restart.
        TorvinImp::GetInstance(*world).SetClock([this] { return now; });
    }

    TorvinImp& torvin() { return TorvinImp::GetInstance(*world); }

    testing_support::TempFolder temp;
    SUtils::TimePoint now = kSomeDay;
    // Declared last so that it is destroyed first, while the folder it works in and the now its
    // clock reads still exist.
    std::unique_ptr<engine::World> world;
};

TEST_F(TorvinTest, TheRewardComesBackTwoHoursAfterTheLastOneEvenAcrossRestarts) {
    EXPECT_EQ(torvin().GetSecondsToReward(), 0) << "a fresh install has never had one";

    torvin().NotifyRewardReceived();
    EXPECT_EQ(torvin().GetSecondsToReward(), 7200);
    now += 30min;
    // 7200 seconds less the 1800 that have passed.
    EXPECT_EQ(torvin().GetSecondsToReward(), 5400);

    Restart();
    // Together with the earlier half hour this makes 10800 seconds since the reward, and 7200 -
    // 10800 = -3600.
    now += 2h + 30min;
    EXPECT_EQ(torvin().GetSecondsToReward(), -3600) << "three hours on: overdue, not clamped";
    now += 500ms;
    // The exact value is now -3600.5. Rounding down would give -3601.
    EXPECT_EQ(torvin().GetSecondsToReward(), -3600) << "truncated toward zero";
}

TEST_F(TorvinTest, AStoredTimeThatIsNoNumberCountsAsNone) {
    const double today = SUtils::GetSeconds(now);
    // Text that does not parse as a whole to a finite number gives 0, the same answer as when no
    // reward was ever received; "12 " fails on its trailing space and 1e400 on its size. For a
    // valid time the fraction is cut off: 0.75 seconds ago leaves 7199.25, which reads 7199.
    struct Row {
        std::string stored;
        int secondsToReward;
    } rows[] = {
        {SUtils::ToText(today - 100), 7100},
        {SUtils::ToText(today - 0.75), 7199},
        {"", 0},
        {"soon", 0},
        {"12 ", 0},
        {"nan", 0},
        {"inf", 0},
        {"1e400", 0},
        // Far off either way: held at the ends of the int, never overflowing.
        {"-1e300", std::numeric_limits<int>::min()},
        {"1e300", std::numeric_limits<int>::max()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("stored \"" + row.stored + "\"");
        torvin().SavePrefData(TorvinImp::lastRewardTimeKey, row.stored);
        EXPECT_EQ(torvin().GetSecondsToReward(), row.secondsToReward);
    }
    // The elapsed time comes to about 1e300 seconds, which a double holds but a float cannot, so
    // the result stops at the largest float.
    torvin().SavePrefData(TorvinImp::roundTimer, "-1e300");
    EXPECT_EQ(torvin().GetRoundSeconds(), std::numeric_limits<float>::max());
}

TEST_F(TorvinTest, RoundAndGameTimersSurviveARestart) {
    EXPECT_EQ(torvin().GetRoundSeconds(), 0);
    EXPECT_EQ(torvin().GetGamePlayInSeconds(), 0);
    // The two timers start ten minutes apart so that they can be told apart later: 90 seconds for
    // the round, 600 + 90 = 690 for the whole game.
    torvin().StartGameTimer();
    now += 10min;
    torvin().StartRoundTimeStamp();
    now += 90s;

    Restart();
    EXPECT_FLOAT_EQ(torvin().GetRoundSeconds(), 90);
    EXPECT_FLOAT_EQ(torvin().GetGamePlayInSeconds(), 690);
    EXPECT_EQ(world->platform().settings().GetString(TorvinImp::roundTimer),
              SUtils::ToText(SUtils::GetSeconds(kSomeDay + 10min)))
        << "kept as the decimal text of the seconds";
}

TEST_F(TorvinTest, PreferencesAreWrittenAtOnceAndReadEmptyWhenAbsent) {
    EXPECT_EQ(torvin().GetPrefStringData("never_set"), "");
    EXPECT_EQ(torvin().GetPrefIntData("never_set"), 0);

    torvin().SavePrefData("nickname", std::string("Captain"));
    torvin().SavePrefData("coins", 42);
    // Each value is read back only as the type it was saved with. A mismatch gives the same empty
    // text or 0 as a key that was never set, with no conversion.
    EXPECT_EQ(torvin().GetPrefStringData("coins"), "") << "an int is no text";
    EXPECT_EQ(torvin().GetPrefIntData("nickname"), 0) << "nor a text an int";

    Restart();
    EXPECT_EQ(torvin().GetPrefStringData("nickname"), "Captain");
    EXPECT_EQ(torvin().GetPrefIntData("coins"), 42);
}

TEST_F(TorvinTest, UserRecordsAreSavedAndReadBackAndADamagedOneIsReported) {
    EXPECT_FALSE(torvin().GetUserData<game::UserData>("USER_DATA"));
    game::UserData profile;
    profile.level = 12;
    profile.bestScore = 3400;
    torvin().SaveUserData("USER_DATA", profile);
    Restart();
    std::optional<game::UserData> loaded = torvin().GetUserData<game::UserData>("USER_DATA");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 12);
    EXPECT_EQ(loaded->bestScore, 3400);
    // The first lookup, with no file, belonged to the World before the restart, so this count
    // covers only the clean load.
    EXPECT_EQ(world->log().Count(engine::LogLevel::Warning), 0u);

    // Written straight to the storage, past SaveUserData, to put a text where level needs an
    // integer.
    ASSERT_TRUE(world->platform().storage().Write("data/USER_DATA.json", R"({"level": "12"})"));
    loaded = torvin().GetUserData<game::UserData>("USER_DATA");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, game::UserData().level) << "the default in the bad member's place";
    // Exactly one line: the clean load before it logged no warning, and the damaged one is
    // reported once.
    EXPECT_EQ(world->log().CountContaining("data/USER_DATA.json has members of the wrong type"),
              1u);
}

TEST_F(TorvinTest, ToggleSoundMutesThenUnmutes) {
    engine::AudioListener& ears =
        world->scene().CreateGameObject("Camera").AddComponent<engine::AudioListener>();
    // ToggleSound returns the new mute state, so true means that the sound is now off. EnableSound
    // takes the opposite sense: false mutes.
    EXPECT_TRUE(torvin().ToggleSound(ears));
    EXPECT_TRUE(ears.mute);
    EXPECT_FALSE(torvin().ToggleSound(ears));
    EXPECT_FALSE(ears.mute);

    torvin().EnableSound(ears, false);
    EXPECT_TRUE(ears.mute);
    torvin().EnableSound(ears, true);
    EXPECT_FALSE(ears.mute);
}

TEST_F(TorvinTest, EachWorldHasOneInstanceThatInitialisedAnalyticsOnce) {
    // The fixture has already fetched the instance to set its clock, so these calls find an
    // existing one. That is why the count of initialise calls below must still be 1.
    Torvin::Torvin& first = Torvin::CREATOR::GetTorvin(*world);
    Torvin::Torvin& again = Torvin::CREATOR::GetTorvin(*world);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first, &torvin());
    const sdk::AnalyticsSdk& analytics = world->Service<sdk::AnalyticsSdk>();
    EXPECT_TRUE(analytics.initialized());
    EXPECT_EQ(analytics.initializeCalls(), 1);

    engine::World other;
    EXPECT_NE(&Torvin::CREATOR::GetTorvin(other), &first) << "worlds share nothing";
}

TEST_F(TorvinTest, RecordsGoOutWithTheirKeysInOrderAndTheirTypes) {
    Torvin::Torvin& services = Torvin::CREATOR::GetTorvin(*world);
    services.FireRoundStartOnBoardingEvent();
    services.FireRoundOnBoardingEndEvent(8, 2, 17.25f, 10, 6);
    services.FireRoundEndEvent(3, 2, 522, 2, 11, 14, 20, 1, 0, 42.5f, 1, 1);
    services.FireRoundFailEvent(7, 1, 80, 1, 1, 3, 7.9f, "seq_shot", 10, 2, 1, "bigbat", 1, 0);
    services.FireCharacterUnlocked(3, "Pirate Pete", 2);
    services.FireResourceEvent(sdk::ResourceFlowType::Source, "coin", 5, "bridge", "coin_pick");
    // These send nothing.
    services.FireRoundStartEvent(3, 1);
    services.FireSingleEvent("tap");
    services.FireSingleEvent("tap", 1.5f);
    services.FireErrorEvent("oops");

    // 'i' an int, 'f' a float, 's' a text.
    struct Expected {
        const char* id;
        // A list of pairs rather than a map, because the order of the keys is part of what is
        // checked. Keys are compared letter by letter, so perfect_beat_count in onboarding_end and
        // prefect_beat_count in the round events are two different keys.
        std::vector<std::pair<std::string, char>> keys;
    } expected[] = {
        {"onboarding_started", {}},
        {"onboarding_end",
         {{"user_punch_count", 'i'},
          {"time_played", 'f'},
          {"balls_spawned", 'i'},
          {"perfect_beat_count", 'i'},
          {"beat_count", 'i'}}},
        {"round_end",
         {{"level", 'i'},
          {"attempt", 'i'},
          {"score", 'i'},
          {"stage", 'i'},
          {"prefect_beat_count", 'i'},
          {"beat_count", 'i'},
          {"balls_spawned", 'i'},
          {"bombs_spawned", 'i'},
          {"seq_shots_spawned", 'i'},
          {"time_played", 'f'},
          {"pu_spawned", 'i'},
          {"pu_picked", 'i'}}},
        {"round_fail",
         {{"level", 'i'},
          {"attempt", 'i'},
          {"score", 'i'},
          {"stage", 'i'},
          {"prefect_beat_count", 'i'},
          {"beat_count", 'i'},
          {"time_played", 'f'},
          {"reason", 's'},
          {"balls_spawned", 'i'},
          {"bombs_spawned", 'i'},
          {"seq_shots_spawned", 'i'},
          {"power_up", 's'},
          {"pu_spawned", 'i'},
          {"pu_picked", 'i'}}},
        {"character_unlocked", {{"id", 'i'}, {"name", 's'}, {"attempt", 'i'}}},
    };
    sdk::AnalyticsLines lines = testing_support::AnalyticsWritten(*world);
    EXPECT_EQ(lines.unreadable, 0);
    // Five design events and one resource event. A record from any of the calls that should send
    // nothing would raise the total and fail here, before the loop indexes the events.
    ASSERT_EQ(lines.events.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const sdk::AnalyticsEvent& event = lines.events[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(event.kind, "design");
        EXPECT_EQ(event.id, expected[i].id);
        std::vector<std::pair<std::string, char>> keys;
        for (const auto& [key, value] : event.properties.items()) {
            // The integer test and the float test exclude each other, so a whole number written as
            // a float shows up as 'f' and not 'i'.
            keys.emplace_back(key, value.is_number_integer() ? 'i'
                                   : value.is_number_float() ? 'f'
                                   : value.is_string()       ? 's'
                                                             : '?');
        }
        EXPECT_EQ(keys, expected[i].keys);
    }
    EXPECT_EQ(lines.events[1].properties["time_played"], 17.25);
    // 7.9f widened to a double is about 7.9000001, which is not equal to 7.9, so the float must go
    // out by its short decimal form. The 17.25 above is exact in binary and could not show the
    // difference.
    EXPECT_EQ(lines.events[3].properties["time_played"], 7.9) << "the float as it reads";
    EXPECT_EQ(lines.events[3].properties["reason"], "seq_shot");
    EXPECT_EQ(lines.events[4].properties["name"], "Pirate Pete");

    const sdk::AnalyticsEvent& resource = lines.events.back();
    EXPECT_EQ(resource.kind, "resource");
    // Comparing the dumped text fixes the key order and also shows that the amount, passed as 5,
    // is written as the float 5.0.
    EXPECT_EQ(resource.properties.dump(),
              R"({"flow":"source","currency":"coin","amount":5.0,"item_type":"bridge",)"
              R"("item_id":"coin_pick"})");
}

TEST_F(TorvinTest, TheDailyRewardIsNotImplementedAndThePagesOpenInTheBrowser) {
    EXPECT_THROW(torvin().ProcessDailyReward(), Torvin::NotImplemented);

    engine::Browser& browser = world->platform().browser();
    // Any program that takes the address and exits will do in place of the desktop's opener.
    browser.SetLauncher("true");
    torvin().NavigateToStorePage();
    torvin().NavigateToFacebookPage();
    // The list holds the addresses in the order they were opened, store page first.
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{Torvin::TorvinAppConfig::RATE_URL,
                                                          Torvin::TorvinAppConfig::FB_URL}));
    EXPECT_EQ(std::string(Torvin::TorvinAppConfig::APP_ID).size(), 48u);
}

TEST(SUtilsTest, CountsSecondsFromYearOneOnTheLocalClock) {
    const SUtils::TimePoint unixEpoch{};
    // Zone texts use the POSIX sign, where a plus means behind UTC. In XYZ+5 the epoch falls at
    // 19:00 on the day before, so the count is 18000 seconds lower. The base figure is 719162 days
    // of 86400 seconds, from the start of year 1 to 1970.
    struct Row {
        const char* zone;
        double seconds;
    } rows[] = {
        {"UTC0", 62135596800.0},
        // Two hours ahead of UTC: local midnight came two hours sooner.
        {"XYZ-2", 62135596800.0 + 7200},
        {"XYZ+5", 62135596800.0 - 5 * 3600},
    };
    const char* before = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        ::setenv("TZ", row.zone, 1);
        ::tzset();
        EXPECT_EQ(SUtils::GetSeconds(unixEpoch), row.seconds);
        EXPECT_EQ(SUtils::GetSeconds(unixEpoch + 1h + 250ms), row.seconds + 3600.25);
    }
    // A variable that was not set is removed again rather than set to empty text, so later tests
    // in this process see the zone they would have had.
    before ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();

    // Near 6.4e10 neighbouring doubles are about 0.0000076 apart, so ToText has to print enough
    // decimals for Parse to find the very same double. The comparison is exact, with no tolerance.
    for (double seconds : {63876000000.0, 63876000000.1234567, 0.5, -3.25}) {
        EXPECT_EQ(SUtils::Parse(SUtils::ToText(seconds)), seconds) << SUtils::ToText(seconds);
    }
    EXPECT_EQ(SUtils::ToText(63876000000.25), "63876000000.25");
}

}  // namespace
