#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace sdk {
class AdNetwork;
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace sdk

namespace game {

class GameData;
class NoAdsPurchase;

// The game's ad placements, on the scene object "AdsManager": the top banner, an interstitial at
// game over and before the next level, and the rewarded video behind the continue. It requests
// each when the game starts and one new ad of a kind after each of that kind closes; it shows an
// ad only when it has loaded, and never queues or retries. Once the player has bought no ads it
// shows neither banner nor interstitial; the rewarded video stays, as the player chooses it.
class Admob : public engine::Behaviour {
public:
    // The network's identifiers for the game and its three ad units.
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    // Opened by PrivacyPolicy; only http and https addresses are opened.
    std::string privacyPolicyUrl;
    // Told how each rewarded video ended: true when it was watched to the end.
    std::function<void(bool watchedToEnd)> onRewardedVideoClosed;

    Admob();
    ~Admob() override;

    void Awake() override;
    // Requests the banner, an interstitial and a rewarded video.
    void Start() override;

    void showInterstitialAd();
    void showRewardVideo();
    void HideBanner();
    // Initialises the network, takes its rewarded-video object again and requests a video.
    void LoadRewardVideo();
    void PrivacyPolicy();

    bool InterstitialShowing() const;
    bool RewardedVideoLoaded() const;
    bool AdsRemoved() const;

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void TakeRewardBasedVideo();

    std::unique_ptr<sdk::InterstitialAd> interstitial;
    sdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::unique_ptr<sdk::BannerView> bannerView;
    engine::Ref<GameData> gameData;
    engine::Ref<NoAdsPurchase> noAdsPurchase;
    bool rewardedClosedAttached = false;
};

}  // namespace game
