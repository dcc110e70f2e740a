#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace sdk {

// How often the publisher lets an interstitial show.
struct InterstitialConditions {
    float secondsBeforeFirst = 0.0f;
    float secondsBetween = 0.0f;
    int gamesBetween = 0;
};

// Our stand-in for the publisher's SDK, one per world: world.Service<sdk::PublisherSdk>().
// On a device the publisher's servers assign the player's A/B cohort; here it comes from the
// command line. It keeps what the game hands it (interstitial conditions, its banner and
// cross-promotion shown or hidden) so the rest of the game and the tests can see it; it draws
// nothing. Its rewarded videos are the local ad network's.
class PublisherSdk {
public:
    explicit PublisherSdk(engine::World& world);

    // The cohort the publisher assigned, stored by the game as it comes; empty when none.
    const std::string& PlayerCohort() const { return playerCohort_; }
    void SetPlayerCohort(std::string cohort);

    void SetInterstitialConditions(float secondsBeforeFirst, float secondsBetween,
                                   int gamesBetween);
    // None until the game has set them.
    const std::optional<InterstitialConditions>& interstitialConditions() const {
        return interstitialConditions_;
    }

    void ShowBanner() { bannerShown_ = true; }
    void HideBanner() { bannerShown_ = false; }
    bool bannerShown() const { return bannerShown_; }
    void ShowCrossPromotion() { crossPromotionShown_ = true; }
    void HideCrossPromotion() { crossPromotionShown_ = false; }
    bool crossPromotionShown() const { return crossPromotionShown_; }

    // Whether the network has a rewarded video ready to play. Each ask is counted.
    bool IsRewardedVideoAvailable();
    int rewardedVideoAsks() const { return rewardedVideoAsks_; }

private:
    engine::World& world_;
    std::string playerCohort_;
    std::optional<InterstitialConditions> interstitialConditions_;
    bool bannerShown_ = false;
    bool crossPromotionShown_ = false;
    int rewardedVideoAsks_ = 0;
};

}  // namespace sdk
