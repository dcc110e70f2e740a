/*
 * Switches the scene's ad pieces to match the ad network, by polling it. Awake must run first, as
 * it fetches the network that Update and CloseAd go through. Each Update advances the network and
 * then lets Refresh work out every piece's visibility afresh, so no record of what is on screen is
 * kept here.
 */
#include "sdk/ads/HouseAdScreen.h"

#include <string>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace sdk {

namespace {
// A piece the scene left unset is skipped, and SetActive is called only on a real change, not
// every frame.
void Show(const engine::Ref<engine::GameObject>& piece, bool shown) {
    if (piece && piece->activeSelf() != shown) piece->SetActive(shown);
}
}  // namespace

void HouseAdScreen::Awake() {
    network_ = &world().Service<AdNetwork>();
    network_->SetScreenAttached(true);
    Refresh();
}

void HouseAdScreen::OnDestroy() {
    if (network_) network_->SetScreenAttached(false);
}

void HouseAdScreen::Update() {
    network_->Advance();
    Refresh();
}

void HouseAdScreen::CloseAd() {
    network_->CloseByPlayer();
    Refresh();
}

// The strip keeps its size and sits on the edge the banner asked for.
void HouseAdScreen::PlaceBanner(const BannerView& view) {
    auto rect = banner->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float edge = view.position() == AdPosition::Top ? 1.0f : 0.0f;
    // Read before the anchors move, because a rect's size can depend on them, and set again
    // afterwards.
    const engine::Vector2 size = rect->rect().size;
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetSize(size);
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

void HouseAdScreen::Refresh() {
    const bool interstitial = network_->IsShowing(AdFormat::Interstitial);
    const bool rewarded = network_->IsShowing(AdFormat::RewardedVideo);
    Show(interstitialSheet, interstitial);
    Show(interstitialCloseButton, interstitial && network_->CloseButtonShown());
    Show(rewardedSheet, rewarded);
    Show(rewardedCloseButton, rewarded && network_->CloseButtonShown());
    if (countdown && rewarded) countdown->text = std::to_string(network_->SecondsLeft());

    const BannerView* view = network_->banner();
    const bool bannerShown = view && view->IsShowing() && !network_->IsShowing();
    // Placed while still inactive, so the strip is already on its edge when it appears.
    if (bannerShown && banner && !banner->activeSelf()) PlaceBanner(*view);
    Show(banner, bannerShown);
}

}  // namespace sdk
