/*
 * Follows ads through the running game: when they are requested, what waits behind an
 * interstitial, which call hides which banner, and the privacy page. The tests play rounds and tap
 * buttons by label, then read the ad network's request and show counts next to the game's own
 * state. Loads and shows take simulated time, so a test has to step past the longest load before
 * it can count on an ad. Uncap comes first where each interstitial asked for should be shown.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdScreen.h"
#include "tests/game/services/AdsTest.h"

namespace {

using sdk::AdFormat;
using services_test::AdsTest;

TEST_F(AdsTest, StartRequestsEachAdOnceAndEachCloseOneMoreOfItsKind) {
    Uncap();
    Start(2, true);
    EXPECT_EQ(network().Requests(AdFormat::Banner), 1);
    EXPECT_EQ(network().Requests(AdFormat::Interstitial), 1);
    EXPECT_EQ(network().Requests(AdFormat::RewardedVideo), 1);
    // Showing an ad needs one that has loaded, so the clock passes the longest load time first.
    sim().StepSeconds(network().config().longestLoad);

    admob().showInterstitialAd();
    ASSERT_TRUE(admob().InterstitialShowing());
    WaitForAdToClose();
    // The closed interstitial asked for its own replacement, and the video count stayed at 1.
    EXPECT_EQ(network().Requests(AdFormat::Interstitial), 2);
    EXPECT_EQ(network().Requests(AdFormat::RewardedVideo), 1);

    // Closed early, it still gets just one new request. Unbound, so the round stays as it is.
    admob().onRewardedVideoClosed = nullptr;
    admob().showRewardVideo();
    sim().StepFrames(1);
    ASSERT_TRUE(network().IsShowing(AdFormat::RewardedVideo));
    TapLabel("SKIP VIDEO");
    EXPECT_FALSE(network().IsShowing());
    EXPECT_EQ(network().Requests(AdFormat::RewardedVideo), 2);
    EXPECT_EQ(network().Requests(AdFormat::Interstitial), 2);
    EXPECT_EQ(network().Requests(AdFormat::Banner), 1);
    // Taking the video object again does not double its close handler.
    admob().LoadRewardVideo();
    // Asking directly adds one request, from 2 to 3. The close further down must bring it to 4; a
    // handler attached twice would make it 5.
    EXPECT_EQ(network().Requests(AdFormat::RewardedVideo), 3);
    sim().StepSeconds(network().config().longestLoad);
    admob().showRewardVideo();
    // Half a second more than the video's length lets it finish and close by itself, unlike the
    // skipped one above.
    sim().StepSeconds(network().config().rewardedSeconds + 0.5f);
    EXPECT_EQ(network().Requests(AdFormat::RewardedVideo), 4);
}

// One row: whether loads fail, and whether an interstitial is then expected to cover the game-over
// screen.
struct GameOverAdCase {
    const char* name;
    bool failLoads;
    bool interstitial;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const GameOverAdCase& row, std::ostream* out) {
    *out << row.name;
}

class GameOverAdTest : public AdsTest, public ::testing::WithParamInterface<GameOverAdCase> {};

// The interstitial comes first; the game-over screen waits until it has closed.
TEST_P(GameOverAdTest, TheGameOverScreenFollowsTheInterstitialOrComesAtOnce) {
    const GameOverAdCase& c = GetParam();
    Uncap();
    // Set before the round starts, so the loads made from then on already follow it.
    Configure([&](sdk::AdNetworkConfig& config) { config.failLoads = c.failLoads; });
    PlayAndLose(3);
    EXPECT_EQ(admob().InterstitialShowing(), c.interstitial);
    // Exactly one of the two is up: either the ad, or the game-over screen with its restart
    // button.
    EXPECT_EQ(Shown(ui().gameOverUI->gameOverTab), !c.interstitial);
    EXPECT_EQ(Showing("RESTART"), !c.interstitial);
    if (c.interstitial) {
        WaitUntil([&] { return Showing("CLOSE AD"); }, "the close button shows");
        TapLabel("CLOSE AD");
        EXPECT_FALSE(network().IsShowing());
    }
    // From here both rows meet: with the ad closed or never shown, the screen has to be there.
    EXPECT_TRUE(Shown(ui().gameOverUI->gameOverTab));
    EXPECT_TRUE(Showing("RESTART"));
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), c.interstitial ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, GameOverAdTest,
                         ::testing::Values(GameOverAdCase{"Loaded", false, true},
                                           GameOverAdCase{"FailedToLoad", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The console rebuilds the level behind the game-over interstitial: closing the ad then
// leaves the new level's main screen, not the lost round's game-over screen over it.
TEST_F(AdsTest, ALevelRebuiltBehindTheAdDropsTheLostRoundsGameOver) {
    Uncap();
    PlayAndLose(3);
    ASSERT_TRUE(admob().InterstitialShowing());
    // The level is replaced while the ad still covers it, so the game-over step waiting for the
    // close belongs to a round that no longer exists.
    core().DEBUG_ResetLevel();
    WaitUntil([&] { return Showing("CLOSE AD"); }, "the close button shows");
    TapLabel("CLOSE AD");
    sim().StepFrames(2);
    EXPECT_FALSE(Shown(ui().gameOverUI->gameOverTab));
    EXPECT_FALSE(Showing("RESTART"));
    EXPECT_TRUE(Showing("PLAY"));
}

TEST_F(AdsTest, TheNextLevelStartsOnlyOnceItsInterstitialHasClosed) {
    Uncap();
    Play(2);
    PassZone();
    // The second zone can be passed only once its ships are in place, so the test waits for them
    // between the two passes.
    WaitUntil([&] { return data().targetsReadyToShot; }, "the second zone's ships are in place");
    PassZone();
    WaitUntil([&] { return Showing("NEXT"); }, "the level-passed screen");
    TapLabel("NEXT");
    ASSERT_TRUE(admob().InterstitialShowing());
    // The level number moves to 3 at the tap, but the session stays at 1 until the ad has closed.
    EXPECT_EQ(data().Level(), 3);
    EXPECT_EQ(data().Session(), 1) << "no round runs behind the ad";
    // Two seconds behind the ad must spawn no ball, which shows that the new round is really held
    // back and not merely hidden.
    const int spawned = data().BallsSpawned();
    sim().StepSeconds(2);
    EXPECT_EQ(data().BallsSpawned(), spawned);

    WaitForAdToClose();
    EXPECT_EQ(data().Session(), 2);
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_FALSE(Shown(ui().levelPassedUI->levelPassedTab));
}

TEST_F(AdsTest, ThePublishersHideLeavesTheTopBannerUp) {
    Start(2, true);
    sim().StepSeconds(network().config().longestLoad);
    sdk::HouseAdScreen& screen = *scene().FindObjectOfType<sdk::HouseAdScreen>();
    ASSERT_TRUE(publisher().bannerShown());
    ASSERT_TRUE(screen.banner->activeSelf());
    // Shown first, so that the hide below has a cross promotion to take away.
    publisher().ShowCrossPromotion();

    // As the debug console's show-ads switch does.
    publisher().HideBanner();
    publisher().HideCrossPromotion();
    sim().StepFrames(1);
    EXPECT_FALSE(publisher().bannerShown());
    EXPECT_FALSE(publisher().crossPromotionShown());
    // The publisher reports its banner as hidden while the network's banner stays up; the two
    // states are separate, and only the Admob call below takes the banner off the screen.
    EXPECT_TRUE(network().banner()->IsShowing());
    EXPECT_TRUE(screen.banner->activeSelf());

    admob().HideBanner();
    sim().StepFrames(1);
    EXPECT_FALSE(screen.banner->activeSelf());
}

TEST_F(AdsTest, ThePrivacyButtonOpensThePolicyPage) {
    // The launcher is the command true, which exits at once and opens nothing, so the test can
    // read the list of opened pages without starting a browser.
    world().platform().browser().SetLauncher("true");
    Start(2, true);
    input().SettingsButtonPressed();
    TapLabel("PRIVACY");
    ASSERT_EQ(world().platform().browser().opened().size(), 1u);
    EXPECT_EQ(world().platform().browser().opened()[0], admob().privacyPolicyUrl);

    // A page that is not on the web is never handed to the launcher.
    admob().privacyPolicyUrl = "file:///etc/passwd";
    admob().PrivacyPolicy();
    // Still one: the second call added no page to the list.
    EXPECT_EQ(world().platform().browser().opened().size(), 1u);
}

}  // namespace
