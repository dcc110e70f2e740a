/*
 * Simulates an ad network on the world's unscaled clock. Request fixes a load's fill time at once,
 * and IsLoaded only compares that time with now, so no load needs ticking. Present fills showing_,
 * the single full-screen slot, and Advance or CloseByPlayer empties it through Close, which tells
 * the caller's handler the outcome.
 */
#include "sdk/ads/AdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/runtime/World.h"
#include "sdk/ads/RewardBasedVideoAd.h"

namespace sdk {

AdNetwork::AdNetwork(engine::World& world)
    : world_(world),
      random_(config_.seed),
      rewardBasedVideo_(std::make_unique<RewardBasedVideoAd>(*this)) {}

// Defaulted here because the header only forward-declares RewardBasedVideoAd, and unique_ptr needs
// the complete type to delete it.
AdNetwork::~AdNetwork() = default;

void AdNetwork::Configure(const AdNetworkConfig& config) {
    config_ = config;
    random_.Seed(config_.seed);
}

double AdNetwork::Now() const {
    return world_.time().unscaledTime();
}

AdLoad AdNetwork::Request(AdFormat format, const std::string& unitId) {
    ++requests_[Index(format)];
    AdLoad load;
    load.requested = true;
    load.failed = config_.failLoads || unitId.empty();
    // Drawn even for a load that fails, so failures don't shift the delays of later requests.
    load.readyAt = Now() + random_.Range(config_.shortestLoad, config_.longestLoad);
    return load;
}

bool AdNetwork::IsLoaded(const AdLoad& load) const {
    return load.requested && !load.failed && Now() >= load.readyAt;
}

// A refused ask still counts. With the default cap, asks at 10, 20 and 35 s fail twice, then pass:
// 35 s since the start and a third ask.
bool AdNetwork::CapAllowsInterstitial() {
    ++asksSinceInterstitial_;
    return Now() - lastInterstitialAt_ >= config_.interstitialCapSeconds &&
           asksSinceInterstitial_ >= config_.interstitialCapAsks;
}

bool AdNetwork::Present(AdFormat format, std::function<void(bool)> onClosed) {
    if (!screenAttached_ || showing_) return false;
    if (format == AdFormat::Interstitial) {
        if (!CapAllowsInterstitial()) return false;
        lastInterstitialAt_ = Now();
        asksSinceInterstitial_ = 0;
    }
    ++shown_[Index(format)];
    showing_ = ShowingAd{format, Now(), std::move(onClosed)};
    return true;
}

float AdNetwork::SecondsShown() const {
    return showing_ ? static_cast<float>(Now() - showing_->shownAt) : 0.0f;
}

int AdNetwork::SecondsLeft() const {
    if (!IsShowing(AdFormat::RewardedVideo)) return 0;
    return engine::SaturatingInt(
        std::ceil(std::max(0.0f, config_.rewardedSeconds - SecondsShown())));
}

bool AdNetwork::CloseButtonShown() const {
    if (!showing_) return false;
    // A rewarded video can always be given up, at the cost of its reward.
    return showing_->format == AdFormat::RewardedVideo ||
           SecondsShown() >= config_.closeButtonDelay;
}

void AdNetwork::Advance() {
    if (!showing_) return;
    if (showing_->format == AdFormat::RewardedVideo) {
        if (SecondsShown() >= config_.rewardedSeconds) Close(true);
    } else if (config_.selfCloseAfter && SecondsShown() >= *config_.selfCloseAfter) {
        Close(false);
    }
}

void AdNetwork::CloseByPlayer() {
    if (!CloseButtonShown()) return;
    Close(IsShowing(AdFormat::RewardedVideo) && SecondsShown() >= config_.rewardedSeconds);
}

// The handler may show the next ad at once, so the closed one is gone before it runs.
void AdNetwork::Close(bool watchedToEnd) {
    // Needs an ad in showing_, which both callers check. The handler is moved out first because
    // reset() destroys the stored one.
    std::function<void(bool)> onClosed = std::move(showing_->onClosed);
    if (watchedToEnd) ++rewardedWatched_;
    showing_.reset();
    if (onClosed) onClosed(watchedToEnd);
}

void AdNetwork::ForgetBanner(const BannerView* banner) {
    // An older banner going away must not clear a newer one that has since replaced it.
    if (banner_ == banner) banner_ = nullptr;
}

}  // namespace sdk
