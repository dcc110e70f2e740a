#include "sdk/publisher/PublisherSdk.h"

#include <utility>

namespace sdk {

// The world makes its services from itself; the stand-in needs nothing of it.
PublisherSdk::PublisherSdk(engine::World&) {}

void PublisherSdk::SetPlayerCohort(std::string cohort) {
    playerCohort_ = std::move(cohort);
}

void PublisherSdk::SetInterstitialConditions(float secondsBeforeFirst, float secondsBetween,
                                             int gamesBetween) {
    interstitialConditions_ =
        InterstitialConditions{secondsBeforeFirst, secondsBetween, gamesBetween};
}

bool PublisherSdk::IsRewardedVideoAvailable() {
    ++rewardedVideoAsks_;
    return false;
}

}  // namespace sdk
