#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class AdNetwork;
class BannerView;

// Where the local network shows its house ads: the scene builds the look (a full-screen sheet
// for interstitials, one with a countdown for rewarded videos, a banner strip) and hands the
// pieces over; this shows and hides them as the network's ads come and go, and ticks the
// network's clock. Its own object stays active; the pieces under it are switched.
class HouseAdScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> interstitialSheet;
    engine::Ref<engine::GameObject> interstitialCloseButton;
    engine::Ref<engine::GameObject> rewardedSheet;
    engine::Ref<engine::GameObject> rewardedCloseButton;
    // Seconds left of the rewarded video.
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::GameObject> banner;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // For the sheets' close buttons.
    void CloseAd();

private:
    void Refresh();
    void PlaceBanner(const BannerView& view);

    AdNetwork* network_ = nullptr;
};

}  // namespace sdk
