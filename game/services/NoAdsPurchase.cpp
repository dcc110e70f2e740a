/*
 * Buying, restoring and a purchase found at start all lead to Grant, which saves the flag in the
 * settings and hides the ads and the offer. Buy and restore get their outcome in a store callback,
 * and a refusal changes nothing.
 */
#include "game/services/NoAdsPurchase.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/services/Admob.h"
#include "game/ui/GameUI.h"
#include "sdk/publisher/PublisherSdk.h"
#include "sdk/store/Store.h"

namespace game {

void NoAdsPurchase::Awake() {
    admob = GetComponent<Admob>();
    gameUI = FindObjectOfType<GameUI>();
}

void NoAdsPurchase::Start() {
    // The store's record owns the purchase: it decides at every start, so damaged or lost
    // settings never bring the ads back to a player who paid.
    if (world().Service<sdk::Store>().Owns(productId) &&
        world().platform().settings().GetInt(kSettingsKey) != 1) {
        Grant();
    }
    // Also covers a flag already at 1, where Grant was skipped above.
    if (AdsRemoved() && gameUI) gameUI->HideNoAdsButton();
}

void NoAdsPurchase::BuyNoAds() {
    // The callback holds this reference and tests it, as the component may be gone when the store
    // answers.
    engine::Ref<NoAdsPurchase> self = this;
    world().Service<sdk::Store>().Buy(productId, [self](bool bought) {
        if (bought && self) self->Grant();
    });
}

void NoAdsPurchase::RestorePurchases() {
    engine::Ref<NoAdsPurchase> self = this;
    world().Service<sdk::Store>().Restore([self](const std::vector<std::string>& owned) {
        // The list can be empty or name other products; only this product's id grants.
        if (self && std::find(owned.begin(), owned.end(), self->productId) != owned.end()) {
            self->Grant();
        }
    });
}

bool NoAdsPurchase::AdsRemoved() const {
    // Either record is enough, so the flag still counts when the store does not report the
    // purchase.
    return world().Service<sdk::Store>().Owns(productId) ||
           world().platform().settings().GetInt(kSettingsKey) == 1;
}

void NoAdsPurchase::Grant() {
    engine::Settings& settings = world().platform().settings();
    settings.SetInt(kSettingsKey, 1);
    settings.Save();
    if (admob) admob->HideBanner();
    sdk::PublisherSdk& publisher = world().Service<sdk::PublisherSdk>();
    publisher.HideBanner();
    publisher.HideCrossPromotion();
    if (gameUI) {
        gameUI->HideNoAdsButton();
        gameUI->HideNoAdsScreen();
    }
}

}  // namespace game
