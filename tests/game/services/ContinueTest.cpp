/*
 * Plays lost rounds on the real scene with a local ad network and checks what the player is then
 * offered. The first tests lose a round through `PlayAndLose`, tap buttons by label and follow the
 * continue offer into a revived round, a restart or the game over screen. A ten-round test counts
 * interstitials with and without the no-ads purchase. The last group builds its own worlds, since
 * it needs control over the data folder and the store before the game starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "content/BuildScene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/services/NoAdsPurchase.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "sdk/ads/BannerView.h"
#include "sdk/store/Store.h"
#include "sim/SimWorld.h"
#include "tests/game/services/AdsTest.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::AdFormat;
using services_test::AdsTest;

// Past the continue's time rule from the start of the game.
constexpr float kLongRound = 31.0f;

struct OfferCase {
    const char* name;
    bool failLoads;
    float secondsPlayed;
    bool offered;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const OfferCase& row, std::ostream* out) {
    *out << row.name;
}

class ContinueOfferTest : public AdsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferTest, ALostRoundOffersAVideoOnlyWhenOneIsReadyAndTheTimeHasCome) {
    const OfferCase& c = GetParam();
    // Set before `PlayAndLose` starts the round, so the network already follows it when the round
    // is played.
    Configure([&](sdk::AdNetworkConfig& config) { config.failLoads = c.failLoads; });
    PlayAndLose(c.secondsPlayed);
    EXPECT_FALSE(network().IsShowing()) << "the first loss brings no interstitial";
    // The two buttons of the offer come and go together, and RESTART is their opposite: a lost
    // round shows either the offer or the game over tab, not both.
    EXPECT_EQ(Showing("WATCH VIDEO"), c.offered);
    EXPECT_EQ(Showing("SKIP"), c.offered);
    EXPECT_EQ(Showing("RESTART"), !c.offered);
    // The ask is counted once in every row, even where no video loaded or the round was lost too
    // soon for an offer.
    EXPECT_EQ(publisher().rewardedVideoAsks(), 1);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offers, ContinueOfferTest,
                         ::testing::Values(OfferCase{"VideoReadyAndTimePassed", false, kLongRound,
                                                     true},
                                           OfferCase{"NoVideoLoaded", true, kLongRound, false},
                                           OfferCase{"TooSoonAfterTheStart", false, 20.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AVideoWatchedToTheEndBringsTheBoyBackWithTheRoundsScore) {
    Play();
    // Gives the round a score above zero; with a score of 0, a kept score could not be told from a
    // reset one.
    core().BallHit(theBoy().transform().position());
    PlayAndLose(kLongRound);
    // Read after the loss and before the video, so equal values later show that the round was
    // resumed and not started afresh.
    const int score = data().Score();
    const int zone = level().currentZone;
    const int session = data().Session();
    ASSERT_GT(score, 0);
    TapLabel("WATCH VIDEO");
    // A missing button fails inside `TapLabel`, but its ASSERT leaves just that helper; this one
    // stops the test when no video came up.
    ASSERT_TRUE(network().IsShowing(AdFormat::RewardedVideo));
    EXPECT_TRUE(Showing("SKIP VIDEO"));

    // The length comes from the network's own settings, with 0.2 seconds over so that the video
    // has surely ended and the game has had frames to answer.
    sim().StepSeconds(network().config().rewardedSeconds + 0.2f);
    EXPECT_FALSE(network().IsShowing());
    EXPECT_TRUE(data().boyIsAlive);
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_TRUE(data().ContinueUsed());
    EXPECT_EQ(data().Score(), score);
    EXPECT_EQ(level().currentZone, zone);
    EXPECT_EQ(data().Session(), session) << "the same round goes on";
    EXPECT_FALSE(Shown(ui().gameOverUI->continueTab));

    // A second loss in the round, with time enough passed, brings no second offer.
    PlayAndLose(kLongRound);
    // The boy was already playing, so `PlayAndLose` did not start a new round and this is the same
    // round's second loss.
    EXPECT_FALSE(Showing("WATCH VIDEO"));
    EXPECT_TRUE(Showing("RESTART"));
    EXPECT_FALSE(data().ContinueUsed()) << "the next round may continue again";
}

TEST_F(AdsTest, AVideoClosedEarlyRestartsTheLevelFromNothing) {
    Play();
    core().BallHit(theBoy().transform().position());
    PlayAndLose(kLongRound);
    const int session = data().Session();
    TapLabel("WATCH VIDEO");
    sim().StepSeconds(2);
    // This is the button on the video itself, not the offer's SKIP. Closing the video this way
    // earns no continue: the session number goes up by one, where a watched video leaves it alone.
    TapLabel("SKIP VIDEO");
    EXPECT_FALSE(network().IsShowing());
    EXPECT_EQ(data().Score(), 0);
    EXPECT_EQ(data().Session(), session + 1);
    EXPECT_TRUE(data().BoyIsPlaying());
    EXPECT_EQ(level().currentZone, 0);
    EXPECT_FALSE(data().ContinueUsed());
}

TEST_F(AdsTest, SkipGoesToTheGameOverScreen) {
    PlayAndLose(kLongRound);
    TapLabel("SKIP");
    EXPECT_TRUE(Showing("RESTART"));
    EXPECT_FALSE(Shown(ui().gameOverUI->continueTab));
    // The same end state as when the countdown runs out: offer tab gone, RESTART up, `failedUI`
    // active.
    EXPECT_TRUE(core().failedUI->activeSelf());
}

TEST_F(AdsTest, TheOfferCountsDownAndRunsOutIntoTheGameOverScreen) {
    PlayAndLose(kLongRound);
    const game::GameOverUI& offer = *ui().gameOverUI;
    ASSERT_TRUE(Showing("WATCH VIDEO"));
    EXPECT_EQ(offer.continueCountdown->text, "5");
    sim().StepSeconds(1.5f);
    // From 5 seconds, 1.5 have passed and 3.5 are left, which rounds up to 4.
    EXPECT_EQ(offer.continueCountdown->text, "4") << "whole seconds left, rounded up";
    // Together with the 1.5 seconds already stepped this ends 0.1 seconds past the offer's full
    // time.
    sim().StepSeconds(offer.continueSeconds - 1.5f + 0.1f);
    EXPECT_FALSE(Shown(offer.continueTab));
    EXPECT_TRUE(Showing("RESTART")) << "time up is a skip";
    EXPECT_TRUE(core().failedUI->activeSelf());
}

TEST_F(AdsTest, AVideoTakenStopsTheCountdown) {
    PlayAndLose(kLongRound);
    TapLabel("WATCH VIDEO");
    // Waits a second longer than the whole offer lasts. The video has to be longer than that,
    // which the next check confirms.
    sim().StepSeconds(ui().gameOverUI->continueSeconds + 1.0f);
    EXPECT_TRUE(network().IsShowing(AdFormat::RewardedVideo));
    EXPECT_FALSE(Showing("RESTART")) << "the offer did not run out under the video";
}

// What the round records as the cause, in the words both lost-round tabs show; the cause is
// written after the screen came up, as a ball's hit writes it.
TEST_F(AdsTest, BothLostRoundTabsSayWhyTheRoundWasLost) {
    // The last row is a reason without words of its own, which must leave the line empty instead
    // of showing the raw text.
    const struct {
        const char* reason;
        const char* words;
    } cases[] = {
        {game::GameData::ReasonBomb(), "A BOMB GOT THROUGH"},
        {game::GameData::ReasonSequenceShot(), "A VOLLEY GOT THROUGH"},
        {game::GameData::ReasonNatural(), "OUT OF LIVES"},
        {"null", ""},
    };
    PlayAndLose(kLongRound);
    const game::GameOverUI& screens = *ui().gameOverUI;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        data().SetReasonPlayerDied(c.reason);
        // One frame is enough for the new words to appear, so the screens have to follow the
        // reason while they are up, not just when they open. Both texts are checked, although one
        // tab at a time is in view.
        sim().StepFrames(1);
        EXPECT_EQ(screens.continueReason->text, c.words);
        EXPECT_EQ(screens.gameOverReason->text, c.words);
    }
}

struct NoAdsCase {
    const char* name;
    bool bought;
    int interstitials;
};

void PrintTo(const NoAdsCase& row, std::ostream* out) {
    *out << row.name;
}

class NoAdsRoundsTest : public AdsTest, public ::testing::WithParamInterface<NoAdsCase> {};

// Ten long lost rounds, each skipping the continue and restarting: the cap lets every third
// interstitial through, unless the player bought no ads; the continue is offered either way.
TEST_P(NoAdsRoundsTest, NoAdsRemovesInterstitialsButKeepsTheContinue) {
    const NoAdsCase& c = GetParam();
    Start(2, true);
    // The purchase is made before the first round, so the count of interstitials covers all ten
    // rounds under the same condition.
    if (c.bought) {
        input().NoAdsButtonPressed();
        ui().ShowNoAdsScreen();
        TapLabel("BUY");
    }
    WaitUntil([&] { return data().targetsReadyToShot; }, "the ships are in place");
    input().PlayButtonPressed();
    int offers = 0;
    for (int round = 0; round < 10; ++round) {
        PlayAndLose(kLongRound);
        // An interstitial has to go first: `Showing` finds a button just where a tap reaches it,
        // so an offer under the ad would be missed and not counted.
        if (network().IsShowing()) WaitForAdToClose();
        if (Showing("WATCH VIDEO")) {
            ++offers;
            TapLabel("SKIP");
        }
        TapLabel("RESTART");
    }
    // Every third of ten rounds makes 3, with the tenth left over; a bought no ads makes it 0.
    EXPECT_EQ(network().Shown(AdFormat::Interstitial), c.interstitials);
    // One offer per round: skipping in one round does not use up the continue of the next.
    EXPECT_EQ(offers, 10);
}

INSTANTIATE_TEST_SUITE_P(Purchases, NoAdsRoundsTest,
                         ::testing::Values(NoAdsCase{"NotBought", false, 3},
                                           NoAdsCase{"Bought", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs of the game on one data folder.
TEST(NoAdsPurchaseTest, BuyRemovesTheBannersAndTheFlagSurvivesARestart) {
    testing_support::TempFolder folder;
    // `banner()` can be null, which counts as no banner showing.
    auto banner = [](sim::SimWorld& run) {
        const sdk::BannerView* view = run.world().Service<sdk::AdNetwork>().banner();
        return view && view->IsShowing();
    };
    {
        // The enclosing block destroys this run before the next one opens the same folder, so the
        // second game starts from what the first left there.
        sim::SimWorld run({.dataFolder = folder.path()});
        content::BuildScene(run.world(), {});
        run.StepSeconds(3);
        // Without a banner up at this point, its absence after the purchase would prove nothing.
        ASSERT_TRUE(banner(run));
        auto purchase = run.scene().FindObjectOfType<game::NoAdsPurchase>();
        purchase->BuyNoAds();
        run.StepFrames(1);
        EXPECT_FALSE(banner(run));
        // The publisher SDK keeps its own record of the banner, so it is checked apart from the ad
        // network's view.
        EXPECT_FALSE(run.world().Service<sdk::PublisherSdk>().bannerShown());
        EXPECT_FALSE(
            run.scene().FindObjectOfType<game::GameUI>()->noAdsButtonMainScreen->activeSelf());
    }
    sim::SimWorld next({.dataFolder = folder.path()});
    content::BuildScene(next.world(), {});
    next.StepSeconds(3);
    EXPECT_TRUE(next.scene().FindObjectOfType<game::NoAdsPurchase>()->AdsRemoved());
    EXPECT_FALSE(banner(next));
    EXPECT_FALSE(next.world().Service<sdk::PublisherSdk>().bannerShown());
    EXPECT_FALSE(
        next.scene().FindObjectOfType<game::GameUI>()->noAdsButtonMainScreen->activeSelf());
    // The world catches errors and counts them instead of letting them end the test, so a clean
    // start has to be asserted.
    EXPECT_EQ(next.world().caughtErrors(), 0);
}

// The store account owns the purchase: whatever became of the game's settings, the next start
// has no ads, with no RESTORE needed, and the settings say so again.
TEST(NoAdsPurchaseTest, TheStoresRecordDecidesThePurchaseAtEveryStart) {
    // An empty optional means no settings file at all; the other rows write one that is cut off in
    // mid-key and one that is valid but says the purchase was not made.
    const struct {
        const char* name;
        std::optional<std::string> settings;
    } cases[] = {
        {"lost", std::nullopt}, {"damaged", R"({"noAdsBo)"}, {"reset", R"({"noAdsBought":0})"}};
    for (const auto& settings : cases) {
        SCOPED_TRACE(settings.name);
        testing_support::TempFolder folder;
        // Puts the purchase into the store's own file before the game is built, as the record the
        // start has to go by.
        folder.Put(sdk::Store::kFileName, R"(["no_ads"])");
        // Removing a file that does not exist returns false and does not throw, so this also works
        // on a fresh folder.
        std::filesystem::remove(folder / engine::Settings::kFileName);
        if (settings.settings) folder.Put(engine::Settings::kFileName, *settings.settings);
        sim::SimWorld run({.dataFolder = folder.path()});
        content::BuildScene(run.world(), {});
        run.StepSeconds(3);
        EXPECT_TRUE(run.scene().FindObjectOfType<game::NoAdsPurchase>()->AdsRemoved());
        const sdk::BannerView* view = run.world().Service<sdk::AdNetwork>().banner();
        EXPECT_FALSE(view && view->IsShowing());
        EXPECT_FALSE(run.world().Service<sdk::PublisherSdk>().bannerShown());
        EXPECT_FALSE(
            run.scene().FindObjectOfType<game::GameUI>()->noAdsButtonMainScreen->activeSelf());
        // The start also repairs the settings: the flag reads 1 even where the file was missing,
        // unreadable or held 0.
        EXPECT_EQ(run.world().platform().settings().GetInt(game::NoAdsPurchase::kSettingsKey), 1);
        EXPECT_EQ(run.world().caughtErrors(), 0);
    }
}

TEST(NoAdsPurchaseTest, ADeclinedPurchaseLeavesTheAdsOn) {
    sim::SimWorld run;
    content::BuildScene(run.world(), {});
    // Set before the purchase is tried, so the store refuses it.
    run.world().Service<sdk::Store>().SetDeclinePurchases(true);
    run.StepFrames(1);
    auto purchase = run.scene().FindObjectOfType<game::NoAdsPurchase>();
    purchase->BuyNoAds();
    // A restore after the refusal must find nothing either, which shows that a declined purchase
    // leaves no record in the store.
    purchase->RestorePurchases();
    EXPECT_FALSE(purchase->AdsRemoved());
    EXPECT_TRUE(run.world().Service<sdk::PublisherSdk>().bannerShown());
}

}  // namespace
