#include "sdk/ads/InterstitialAd.h"

#include <utility>

namespace sdk {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string unitId)
    : network_(network), unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    load_ = network_.Request(AdFormat::Interstitial, unitId_);
    shown_ = false;
}

// The network keeps its own copy of the handler: a game may drop this object when it closes.
void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    std::function<void()> closed = onAdClosed;
    if (network_.Present(AdFormat::Interstitial, [closed](bool) {
            if (closed) closed();
        })) {
        shown_ = true;
    }
}

}  // namespace sdk
