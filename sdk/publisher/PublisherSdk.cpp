/*
 * Keeps the values the game sets, and answers whether a rewarded video is ready by asking the
 * world's ad network afresh each time.
 */
#include "sdk/publisher/PublisherSdk.h"

#include <utility>

#include "engine/runtime/World.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/RewardBasedVideoAd.h"

namespace sdk {

PublisherSdk::PublisherSdk(engine::World& world) : world_(world) {}

void PublisherSdk::SetPlayerCohort(std::string cohort) {
    playerCohort_ = std::move(cohort);
}

void PublisherSdk::SetInterstitialConditions(float secondsBeforeFirst, float secondsBetween,
                                             int gamesBetween) {
    interstitialConditions_ =
        InterstitialConditions{secondsBeforeFirst, secondsBetween, gamesBetween};
}

bool PublisherSdk::IsRewardedVideoAvailable() {
    // Counted before the answer is known, so asks that find nothing loaded count too.
    ++rewardedVideoAsks_;
    return world_.Service<AdNetwork>().RewardBasedVideo().IsLoaded();
}

}  // namespace sdk
