/*
 * Owns a banner and an interstitial, borrows the network's rewarded video, and reloads the last
 * two from their close callbacks. Start takes the rewarded object before requesting a video,
 * because the request uses the pointer unchecked. The purchase is looked up again each time an
 * interstitial is about to show, so buying no ads takes effect in the same run. The callbacks hold
 * a Ref to this component and test it before use.
 */
#include "game/services/Admob.h"

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/services/NoAdsPurchase.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardBasedVideoAd.h"

namespace game {

// Defined here, where the ad classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete its object.
Admob::Admob() = default;
Admob::~Admob() = default;

void Admob::Awake() {
    gameData = FindObjectOfType<GameData>();
    noAdsPurchase = GetComponent<NoAdsPurchase>();
}

void Admob::Start() {
    TakeRewardBasedVideo();
    // A player who bought no ads is shown no banner at all.
    if (!AdsRemoved()) RequestBanner();
    // Requested even after a no-ads purchase; showInterstitialAd is what holds it back.
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void Admob::TakeRewardBasedVideo() {
    // The pointer is refreshed on every call, even when the close handler is already attached.
    rewardBasedVideo = &world().Service<sdk::AdNetwork>().RewardBasedVideo();
    // The object is the network's one: a second subscription would double every close.
    if (rewardedClosedAttached) return;
    rewardedClosedAttached = true;
    engine::Ref<Admob> self = this;
    rewardBasedVideo->onAdClosed = [self](bool watchedToEnd) {
        if (!self) return;
        // The next video is requested before the listener hears of the close, and whether or not
        // this one was watched to the end.
        self->RequestRewardBasedVideo();
        if (self->onRewardedVideoClosed) self->onRewardedVideoClosed(watchedToEnd);
    };
}

void Admob::RequestBanner() {
    bannerView = std::make_unique<sdk::BannerView>(world().Service<sdk::AdNetwork>(), bannerUnitId,
                                                   sdk::AdSize::Banner, sdk::AdPosition::Top);
    bannerView->LoadAd(sdk::AdRequest{});
}

// The closed object is dropped for a fresh one; the network keeps what it needs of the old.
void Admob::RequestInterstitial() {
    interstitial = std::make_unique<sdk::InterstitialAd>(world().Service<sdk::AdNetwork>(),
                                                         interstitialUnitId);
    engine::Ref<Admob> self = this;
    interstitial->onAdClosed = [self] {
        if (self) self->RequestInterstitial();
    };
    interstitial->LoadAd(sdk::AdRequest{});
}

void Admob::RequestRewardBasedVideo() {
    rewardBasedVideo->LoadAd(sdk::AdRequest{}, rewardedUnitId);
}

void Admob::showInterstitialAd() {
    if (AdsRemoved() || !interstitial || !interstitial->IsLoaded()) return;
    interstitial->Show();
}

void Admob::showRewardVideo() {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
    rewardBasedVideo->Show();
    // Counted only if the network reports the video as showing after Show, so a loaded ad that
    // failed to appear is not counted.
    if (world().Service<sdk::AdNetwork>().IsShowing(sdk::AdFormat::RewardedVideo) && gameData) {
        gameData->RewardedVideoShown();
    }
}

void Admob::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void Admob::LoadRewardVideo() {
    world().Service<sdk::AdNetwork>().Initialize(appId);
    TakeRewardBasedVideo();
    RequestRewardBasedVideo();
}

void Admob::PrivacyPolicy() {
    world().platform().browser().Open(privacyPolicyUrl);
}

bool Admob::InterstitialShowing() const {
    return world().Service<sdk::AdNetwork>().IsShowing(sdk::AdFormat::Interstitial);
}

bool Admob::RewardedVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

bool Admob::AdsRemoved() const {
    // Without a NoAdsPurchase component beside this one, ads count as not removed.
    return noAdsPurchase && noAdsPurchase->AdsRemoved();
}

}  // namespace game
