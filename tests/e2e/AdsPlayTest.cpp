// The bot meets the ads as a player does: it closes interstitials and takes the continue.
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "game/flow/GameCore.h"
#include "sdk/ads/AdNetwork.h"
#include "tests/e2e/PlayTest.h"

namespace {

using e2e_test::PlayTest;

TEST_F(PlayTest, TheBotClosesInterstitialsAndComesBackByVideo) {
    // A level whose first round outlasts the continue's wait.
    Open(4);
    // As in a window: nothing closes itself, and every round end may bring an interstitial.
    sdk::AdNetwork& network = world().Service<sdk::AdNetwork>();
    sdk::AdNetworkConfig config = network.config();
    config.selfCloseAfter.reset();
    config.interstitialCapSeconds = 0;
    config.interstitialCapAsks = 1;
    network.Configure(config);

    // Past the continue's wait from the start of the game, in a round.
    ASSERT_TRUE(PlayUntil(
        [&] { return world().time().unscaledTime() > 31.0f && data().BoyIsPlaying(); }, 120));
    scene().FindObjectOfType<game::GameCore>()->BombBoyHit();
    ASSERT_TRUE(PlayUntilScreen(Screen::Advert, 10)) << "the interstitial's close button";
    ASSERT_TRUE(PlayUntilScreen(Screen::Continue, 5));
    ASSERT_TRUE(PlayUntilScreen(Screen::Video, 5));
    ASSERT_TRUE(PlayUntil([&] { return data().BoyIsPlaying(); }, 30));

    EXPECT_TRUE(data().ContinueUsed());
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_GE(network.Shown(sdk::AdFormat::Interstitial), 1);
    EXPECT_EQ(network.RewardedWatched(), 1) << "it sat through the video";
}

}  // namespace
