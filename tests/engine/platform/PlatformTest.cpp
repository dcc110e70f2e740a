#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/platform/TempFolder.h"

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
    platform_test::TempFolder temp;
    temp.Put("prefs.json", R"({"level": 4})");
    Platform platform(log, PlatformOptions{temp.path(), false});
    EXPECT_EQ(platform.storage().folder(), temp.path());
    EXPECT_EQ(platform.settings().GetInt("level"), 4);
}

TEST_F(PlatformTest, AWorldOnAFreshDataFolderLogsIntoIt) {
    platform_test::TempFolder temp;
    engine::WorldOptions options;
    options.dataFolder = temp / "fresh";
    options.echoLog = false;
    {
        engine::World world(options);
        world.log().Info("ahoy");
        EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u)
            << world.log().history().front().message;
    }
    EXPECT_EQ(temp.Contents("fresh/game.log"), "ahoy\n");
}

TEST_F(PlatformTest, HapticsLogsAndCountsOnlyRealRequests) {
    Platform platform(log, {});
    for (int milliseconds : {40, 0, -5, 15})
        platform.haptics().Vibrate(milliseconds);
    EXPECT_EQ(platform.haptics().requests(), 2);
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);
    EXPECT_EQ(log.CountContaining("vibrate 40 ms"), 1u);
    EXPECT_EQ(log.CountContaining("vibrate 15 ms"), 1u);
}

}  // namespace
