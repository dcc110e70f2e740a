#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/runtime/Random.h"

namespace engine {
class World;
}

namespace sdk {

class BannerView;
class RewardBasedVideoAd;

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// An ad request. The local network has no targeting, so a request carries nothing; every load
// is still handed a fresh one, as a real network wants.
struct AdRequest {};

// How the local network behaves. The defaults are what a real ad unit of ours is set up with.
struct AdNetworkConfig {
    // Load delays are drawn from their own generator, so ads never shift the game's draws.
    std::uint32_t seed = 1;
    // Seconds from a request to its fill.
    float shortestLoad = 0.5f;
    float longestLoad = 2.0f;
    // Every load fails: nothing ever fills (a device offline, an exhausted inventory).
    bool failLoads = false;
    // The interstitial unit's frequency cap: no fill within this many seconds of the last one
    // shown, and at most one in this many times the game asks to show one. The session's start
    // counts as a showing, so a new player is not met with an ad after a first quick loss.
    float interstitialCapSeconds = 30.0f;
    int interstitialCapAsks = 3;
    // A full-screen ad's close button appears after this many seconds.
    float closeButtonDelay = 3.0f;
    // The rewarded video's length: sitting through it earns the reward.
    float rewardedSeconds = 10.0f;
    // Without a window nobody is there to close an interstitial: it closes itself after this
    // long. None where a player closes it.
    std::optional<float> selfCloseAfter = 5.0f;
};

// Where one ad's load stands.
struct AdLoad {
    bool requested = false;
    bool failed = false;
    // Unscaled game seconds at which the ad fills.
    double readyAt = 0.0;
};

// Our local ad network, one per world: world.Service<sdk::AdNetwork>(). It fills requests after a
// short seeded delay, caps how often interstitials fill, and shows one full-screen house ad at a
// time on the screen the scene hands it. Every clock is the world's unscaled time, so slow
// motion neither stretches an ad nor a load.
class AdNetwork {
public:
    explicit AdNetwork(engine::World& world);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const AdNetworkConfig& config() const { return config_; }
    // Also reseeds the load delays.
    void Configure(const AdNetworkConfig& config);

    void Initialize(std::string appId) { appId_ = std::move(appId); }
    const std::string& appId() const { return appId_; }

    // The network's single rewarded-video object.
    RewardBasedVideoAd& RewardBasedVideo() { return *rewardBasedVideo_; }

    // A new request for `unitId`; one with no unit identifier never fills.
    AdLoad Request(AdFormat format, const std::string& unitId);
    bool IsLoaded(const AdLoad& load) const;

    // Puts a full-screen ad up; `onClosed` gets whether it was watched to the end. False when
    // nothing was shown: no screen to show it on, another ad up, or the interstitial cap.
    bool Present(AdFormat format, std::function<void(bool watchedToEnd)> onClosed);
    // Once a frame, from the screen: ends a finished video, self-closes where nobody can.
    void Advance();
    // The player's close button; it does nothing until the button is showing.
    void CloseByPlayer();

    bool IsShowing() const { return showing_.has_value(); }
    bool IsShowing(AdFormat format) const { return showing_ && showing_->format == format; }
    float SecondsShown() const;
    // Whole seconds left of the rewarded video, rounded up.
    int SecondsLeft() const;
    bool CloseButtonShown() const;

    // The banner the screen draws: the last one created that is still alive.
    const BannerView* banner() const { return banner_; }
    void SetBanner(const BannerView* banner) { banner_ = banner; }
    void ForgetBanner(const BannerView* banner);
    // Whether a screen is there to show full-screen ads on.
    void SetScreenAttached(bool attached) { screenAttached_ = attached; }

    int Requests(AdFormat format) const { return requests_[Index(format)]; }
    int Shown(AdFormat format) const { return shown_[Index(format)]; }
    int RewardedWatched() const { return rewardedWatched_; }

private:
    struct ShowingAd {
        AdFormat format;
        double shownAt;
        std::function<void(bool)> onClosed;
    };
    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    double Now() const;
    bool CapAllowsInterstitial();
    void Close(bool watchedToEnd);

    engine::World& world_;
    AdNetworkConfig config_;
    engine::Random random_;
    std::string appId_;
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo_;
    std::optional<ShowingAd> showing_;
    const BannerView* banner_ = nullptr;
    bool screenAttached_ = false;
    double lastInterstitialAt_ = 0.0;
    int asksSinceInterstitial_ = 0;
    std::array<int, 3> requests_{};
    std::array<int, 3> shown_{};
    int rewardedWatched_ = 0;
};

}  // namespace sdk
