#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

// The network's single rewarded-video object (AdNetwork::RewardBasedVideo()): loaded again
// after each showing. Closing it says whether the video was watched to the end.
class RewardBasedVideoAd {
public:
    explicit RewardBasedVideoAd(AdNetwork& network) : network_(network) {}
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    std::function<void(bool watchedToEnd)> onAdClosed;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return !shown_ && network_.IsLoaded(load_); }
    // Plays it when it has loaded; otherwise nothing.
    void Show();

private:
    AdNetwork& network_;
    AdLoad load_;
    bool shown_ = false;
};

}  // namespace sdk
