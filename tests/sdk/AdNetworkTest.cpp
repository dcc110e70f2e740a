/*
 * Exercises the local ad network on simulated time: how requests fill, when the interstitial cap
 * lets an ad through, how full-screen ads close and when the banner is visible. A typical test
 * loads an ad, steps the world past the longest load delay, shows the ad and reads the network's
 * state. The fixture, the ad objects and the screen share one network service, so settings applied
 * through the fixture reach them too. Where an interstitial has to show whatever the cap says, the
 * test lowers the limits first, because a capped ask and a failed load both end with nothing on
 * the screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardBasedVideoAd.h"
#include "tests/support/EngineTest.h"

namespace {

// The local network with a screen to show on: a bare object, no look.
class AdNetworkTest : public testing_support::EngineTest {
protected:
    // Present refuses full-screen ads when the scene has no HouseAdScreen, so without this
    // component the tests that show one would fail.
    AdNetworkTest() { sim().Create("House Ads").AddComponent<sdk::HouseAdScreen>(); }

    sdk::AdNetwork& network() { return world().Service<sdk::AdNetwork>(); }
    // Starts from a copy of the current settings, so those the change leaves alone keep their
    // values, including ones set by an earlier call in the same test.
    void Configure(const std::function<void(sdk::AdNetworkConfig&)>& change) {
        sdk::AdNetworkConfig config = network().config();
        change(config);
        network().Configure(config);
    }
    // Past the longest load delay.
    void WaitForFill() { sim().StepSeconds(network().config().longestLoad + 0.1f); }
};

struct LoadCase {
    const char* name;
    bool failLoads;
    std::string unitId;
    bool fills;
};

// GoogleTest finds this function by the argument's type and prints the row's name in its messages
// instead of the raw bytes.
void PrintTo(const LoadCase& row, std::ostream* out) {
    *out << row.name;
}

class AdLoadTest : public AdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadTest, ARequestFillsAfterAShortDelayUnlessItFails) {
    const LoadCase& c = GetParam();
    Configure([&](sdk::AdNetworkConfig& config) {
        config.failLoads = c.failLoads;
        // One ask and no waiting time take the cap out of play, so whether the ad shows depends on
        // the load alone.
        config.interstitialCapAsks = 1;
        config.interstitialCapSeconds = 0;
    });
    sdk::InterstitialAd ad(network(), c.unitId);
    ad.LoadAd({});
    EXPECT_FALSE(ad.IsLoaded()) << "nothing fills at once";
    WaitForFill();
    EXPECT_EQ(ad.IsLoaded(), c.fills);
    // A failed ad asked to show shows nothing and says nothing.
    ad.Show();
    EXPECT_EQ(network().IsShowing(sdk::AdFormat::Interstitial), c.fills);
}

// The last argument turns each row's name into the end of the test's name, so the names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Loads, AdLoadTest,
                         ::testing::Values(LoadCase{"Fills", false, "unit", true},
                                           LoadCase{"NetworkFails", true, "unit", false},
                                           LoadCase{"NoUnit", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, TheSameSeedGivesTheSameLoadDelays) {
    auto readyAt = [&] {
        std::vector<double> delays;
        for (int i = 0; i < 4; ++i)
            delays.push_back(network().Request(sdk::AdFormat::Banner, "unit").readyAt);
        return delays;
    };
    const std::vector<double> first = readyAt();
    // Applying unchanged settings starts the delay sequence over from its seed. Without this call
    // the second four requests would go on with the sequence instead of repeating the first four
    // delays.
    Configure([](sdk::AdNetworkConfig&) {});
    EXPECT_EQ(readyAt(), first);
    // No time is stepped in this test, so a ready time can be checked as if it were the delay
    // itself.
    for (double at : first) {
        EXPECT_GE(at, network().config().shortestLoad);
        EXPECT_LE(at, network().config().longestLoad);
    }
}

// Rounds ending every 20 s: the cap lets one through only when 30 s have passed since the last
// one (or the session's start) and it is the third ask since.
TEST_F(AdNetworkTest, TheInterstitialCapHoldsOverASequenceOfRounds) {
    std::vector<bool> shown;
    for (int round = 1; round <= 10; ++round) {
        // The wait comes before the ask, so round 1 asks a little over 20 s in and misses both
        // limits. Round 2, past 40 s, has the time but is the second ask. Round 3 meets both and
        // shows, and the count starts over, which gives rounds 3, 6 and 9.
        sim().StepSeconds(20.0f);
        sdk::InterstitialAd ad(network(), "unit");
        ad.LoadAd({});
        WaitForFill();
        ad.Show();
        shown.push_back(network().IsShowing());
        // Headless, a shown one closes itself within the round.
    }
    const std::vector<bool> expected = {false, false, true,  false, false,
                                        true,  false, false, true,  false};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(network().Shown(sdk::AdFormat::Interstitial), 3);
}

TEST_F(AdNetworkTest, QuickRoundsWaitForTheCapsSeconds) {
    // With one ask enough, the seconds alone hold ads back. Asks come about 2, 10, 18, 26 and 34 s
    // in, so the fifth is the first to show; the next two follow at about 66 and 98 s, and the
    // last ask, near 114 s, is too early for a fourth.
    Configure([](sdk::AdNetworkConfig& config) { config.interstitialCapAsks = 1; });
    int shown = 0;
    // A round about every 8 s for two minutes: one ad in each 30 s at most, the first 30 s in.
    for (int round = 0; round < 15; ++round) {
        sdk::InterstitialAd ad(network(), "unit");
        ad.LoadAd({});
        WaitForFill();
        ad.Show();
        if (network().IsShowing()) ++shown;
        sim().StepSeconds(6.0f);  // long enough for the headless ad to close itself
        EXPECT_FALSE(network().IsShowing());
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(AdNetworkTest, AnInterstitialsCloseButtonComesLateAndHeadlessItClosesItself) {
    Configure([](sdk::AdNetworkConfig& config) { config.interstitialCapSeconds = 0; });
    // Refused asks count towards the cap, so using up all but the last of them here lets the next
    // one through.
    for (int ask = 0; ask < network().config().interstitialCapAsks - 1; ++ask)
        EXPECT_FALSE(network().Present(sdk::AdFormat::Interstitial, {}));
    int closes = 0;
    ASSERT_TRUE(network().Present(sdk::AdFormat::Interstitial, [&](bool) { ++closes; }));
    EXPECT_FALSE(network().Present(sdk::AdFormat::RewardedVideo, {})) << "one ad at a time";

    sim().StepSeconds(1.0f);
    EXPECT_FALSE(network().CloseButtonShown());
    network().CloseByPlayer();
    EXPECT_TRUE(network().IsShowing()) << "no close before the button shows";
    sim().StepSeconds(network().config().closeButtonDelay);
    EXPECT_TRUE(network().CloseButtonShown());
    EXPECT_EQ(closes, 0);
    // Together with the steps above, the ad has now been up for longer than its self-closing time.
    sim().StepSeconds(*network().config().selfCloseAfter);
    EXPECT_FALSE(network().IsShowing());
    EXPECT_EQ(closes, 1);

    // Where a player closes it, it waits for him.
    Configure([](sdk::AdNetworkConfig& config) {
        config.interstitialCapSeconds = 0;
        config.interstitialCapAsks = 1;
        // An empty value turns self-closing off, which is why the ad outlasts the 60 s step below.
        config.selfCloseAfter.reset();
    });
    ASSERT_TRUE(network().Present(sdk::AdFormat::Interstitial, [&](bool) { ++closes; }));
    sim().StepSeconds(60.0f);
    EXPECT_TRUE(network().IsShowing());
    network().CloseByPlayer();
    // Both ads add to the same counter: one close from the ad that closed itself, one from the
    // player's close here.
    EXPECT_EQ(closes, 2);
}

struct VideoCase {
    const char* name;
    // Seconds watched before the player closes it; none to sit through it.
    std::optional<float> closeAfter;
    bool watched;
};

void PrintTo(const VideoCase& row, std::ostream* out) {
    *out << row.name;
}

class RewardedVideoTest : public AdNetworkTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, ItRewardsOnlyAVideoWatchedToTheEnd) {
    const VideoCase& c = GetParam();
    sdk::RewardBasedVideoAd& video = network().RewardBasedVideo();
    std::vector<bool> closes;
    video.onAdClosed = [&](bool watched) { closes.push_back(watched); };
    video.LoadAd({}, "unit");
    WaitForFill();
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    ASSERT_TRUE(network().IsShowing(sdk::AdFormat::RewardedVideo));
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is spent";
    EXPECT_TRUE(network().CloseButtonShown()) << "a video can always be given up";
    EXPECT_EQ(network().SecondsLeft(), static_cast<int>(network().config().rewardedSeconds));

    // Asks whether a time is given, not whether it is above zero, so the 0.0 row still takes this
    // branch and closes the video at once.
    if (c.closeAfter) {
        sim().StepSeconds(*c.closeAfter);
        network().CloseByPlayer();
    } else {
        // The extra tenth carries the steps past the video's end despite rounding in the frame
        // times.
        sim().StepSeconds(network().config().rewardedSeconds + 0.1f);
    }
    EXPECT_FALSE(network().IsShowing());
    // Comparing the whole list also proves that the close was reported exactly once.
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
    EXPECT_EQ(network().RewardedWatched(), c.watched ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Videos, RewardedVideoTest,
                         ::testing::Values(VideoCase{"SatThrough", std::nullopt, true},
                                           VideoCase{"ClosedAtOnce", 0.0f, false},
                                           VideoCase{"ClosedAWhisperEarly", 9.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, TheScreenShowsTheLoadedBannerUnlessAFullScreenAdCoversIt) {
    auto& screen = *scene().FindObjectOfType<sdk::HouseAdScreen>();
    // Bare objects serve as the screen's parts. The screen switches them on and off as it updates,
    // so a change in the network has to be followed by a step before it can be seen here.
    screen.banner = &sim().Create("Banner");
    screen.interstitialSheet = &sim().Create("Sheet");
    sim().StepFrames(1);
    EXPECT_FALSE(screen.banner->activeSelf()) << "no banner made yet";

    sdk::BannerView banner(network(), "unit", sdk::AdSize::Banner, sdk::AdPosition::Top);
    banner.LoadAd({});
    sim().StepFrames(1);
    EXPECT_FALSE(screen.banner->activeSelf()) << "not loaded yet";
    WaitForFill();
    EXPECT_TRUE(screen.banner->activeSelf());

    Configure([](sdk::AdNetworkConfig& config) {
        config.interstitialCapSeconds = 0;
        config.interstitialCapAsks = 1;
    });
    ASSERT_TRUE(network().Present(sdk::AdFormat::Interstitial, {}));
    sim().StepFrames(1);
    EXPECT_TRUE(screen.interstitialSheet->activeSelf());
    EXPECT_FALSE(screen.banner->activeSelf());
    sim().StepSeconds(*network().config().selfCloseAfter + 0.1f);
    EXPECT_FALSE(screen.interstitialSheet->activeSelf());
    EXPECT_TRUE(screen.banner->activeSelf());

    banner.Hide();
    sim().StepFrames(1);
    EXPECT_FALSE(screen.banner->activeSelf());
}

TEST(AdNetworkWithoutScreenTest, NothingFullScreenShowsWithNoScreenToShowItOn) {
    sim::SimWorld sim;
    sdk::AdNetwork& network = sim.world().Service<sdk::AdNetwork>();
    // Opens the cap, so the lack of a screen is what turns the interstitial down.
    sdk::AdNetworkConfig config;
    config.interstitialCapAsks = 1;
    config.interstitialCapSeconds = 0;
    network.Configure(config);
    EXPECT_FALSE(network.Present(sdk::AdFormat::Interstitial, {}));
    EXPECT_FALSE(network.Present(sdk::AdFormat::RewardedVideo, {}));
}

}  // namespace
