/*
 * Checks the services a Platform builds from its options: storage, network, settings and haptics,
 * reached through its accessors. A fixture gives each test its own log with echo off, and
 * vibrations are judged by the lines they leave there or, once a device is installed, by what that
 * device recorded. One test goes a level higher: it runs a World on a folder that does not exist
 * yet and reads the log file left in it.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using engine::Platform;
using engine::PlatformOptions;

namespace {

class PlatformTest : public testing::Test {
protected:
    PlatformTest() { log.SetEcho(false); }
    engine::Log log;
};

TEST_F(PlatformTest, DefaultsToOfflineAndInMemory) {
    Platform platform(log, {});
    EXPECT_TRUE(platform.storage().inMemory());
    EXPECT_FALSE(platform.network().IsReachable());
}

TEST_F(PlatformTest, NetworkFollowsTheOptionAndCanChange) {
    Platform platform(log, PlatformOptions{{}, true});
    EXPECT_TRUE(platform.network().IsReachable());
    platform.network().SetReachable(false);
    EXPECT_FALSE(platform.network().IsReachable());
}

TEST_F(PlatformTest, SettingsLoadFromTheDataFolderAtStart) {
    testing_support::TempFolder temp;
    temp.Put("prefs.json", R"({"level": 4})");
    Platform platform(log, PlatformOptions{temp.path(), false});
    EXPECT_EQ(platform.storage().folder(), temp.path());
    EXPECT_EQ(platform.settings().GetInt("level"), 4);
}

TEST_F(PlatformTest, AWorldOnAFreshDataFolderLogsIntoIt) {
    testing_support::TempFolder temp;
    engine::WorldOptions options;
    options.dataFolder = temp / "fresh";
    options.echoLog = false;
    {
        // The inner scope ends the World before game.log is read, so the check sees what a
        // finished run leaves and does not depend on when lines are flushed.
        engine::World world(options);
        world.log().Info("ahoy");
        EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u)
            << world.log().history().front().message;
    }
    // Each run's lines begin with the build that wrote them.
    EXPECT_EQ(temp.Contents("fresh/game.log"),
              "version " + std::string(engine::BuildVersion()) + "\nahoy\n");
}

TEST_F(PlatformTest, HapticsLogsAndCountsOnlyRealRequests) {
    Platform platform(log, {});
    // Of these four, 40 and 15 count while 0 and -5 are dropped. Below, strength 0.4 counts but 0
    // and NaN do not, which makes three requests and three Info lines. A call without a strength
    // is logged at 1.00.
    for (int milliseconds : {40, 0, -5, 15})
        platform.haptics().Vibrate(milliseconds);
    platform.haptics().Vibrate(25, 0.4f);
    platform.haptics().Vibrate(25, 0.0f);
    platform.haptics().Vibrate(25, std::nanf(""));
    EXPECT_EQ(platform.haptics().requests(), 3);
    EXPECT_EQ(log.Count(LogLevel::Info), 3u);
    EXPECT_EQ(log.CountContaining("vibrate 40 ms at 1.00"), 1u);
    EXPECT_EQ(log.CountContaining("vibrate 15 ms at 1.00"), 1u);
    EXPECT_EQ(log.CountContaining("vibrate 25 ms at 0.40"), 1u);
}

TEST_F(PlatformTest, HapticsGoToTheDeviceWithTheirStrengthOnceThereIsOne) {
    Platform platform(log, {});
    auto& motor = testing_support::RecordingHaptics::InstallOn(platform.haptics());
    platform.haptics().Vibrate(30, 0.25f);
    platform.haptics().Vibrate(80, 3.0f);  // as strong as the motor goes
    platform.haptics().Vibrate(0, 1.0f);
    ASSERT_EQ(motor.rumbles.size(), 2u);
    EXPECT_EQ(motor.rumbles[0].milliseconds, 30);
    EXPECT_FLOAT_EQ(motor.rumbles[0].strength, 0.25f);
    EXPECT_EQ(motor.rumbles[1].milliseconds, 80);
    EXPECT_FLOAT_EQ(motor.rumbles[1].strength, 1.0f);
    EXPECT_EQ(log.CountContaining("vibrate"), 0u) << "a real device is not logged";

    platform.haptics().SetDevice(nullptr);
    platform.haptics().Vibrate(30, 0.5f);
    EXPECT_EQ(log.CountContaining("vibrate 30 ms at 0.50"), 1u);
}

}  // namespace
