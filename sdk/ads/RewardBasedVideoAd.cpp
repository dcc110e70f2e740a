/*
 * Loads and plays rewarded videos in turn: a new load clears the shown flag, and only a showing
 * the network accepts sets it.
 */
#include "sdk/ads/RewardBasedVideoAd.h"

#include <functional>

namespace sdk {

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    load_ = network_.Request(AdFormat::RewardedVideo, unitId);
    shown_ = false;
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) return;
    // The callback uses this object, which must outlive the showing.
    if (network_.Present(AdFormat::RewardedVideo, [this](bool watched) {
            // A copy: the handler may subscribe anew.
            if (std::function<void(bool)> closed = onAdClosed) closed(watched);
        })) {
        shown_ = true;
    }
}

}  // namespace sdk
