#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

// One interstitial: loaded once, shown once. A game makes a new one for the next showing.
class InterstitialAd {
public:
    InterstitialAd(AdNetwork& network, std::string unitId);

    // Called when the player (or, headless, the ad itself) has closed it.
    std::function<void()> onAdClosed;

    void LoadAd(const AdRequest& request);
    // Filled and not shown yet.
    bool IsLoaded() const { return !shown_ && network_.IsLoaded(load_); }
    // Puts it up when it has loaded and the unit's cap allows a fill; otherwise nothing.
    void Show();

private:
    AdNetwork& network_;
    std::string unitId_;
    AdLoad load_;
    bool shown_ = false;
};

}  // namespace sdk
