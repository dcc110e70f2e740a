#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace game {

class Admob;
class GameUI;

// The no-ads purchase, beside Admob on "AdsManager": the no-ads screen's buy and restore buttons
// reach the store through it. Once the store confirms, the game remembers it in the settings
// too, hides every banner and the no-ads offer; at every start the store's own record of the
// purchase decides, whatever became of the settings.
class NoAdsPurchase : public engine::Behaviour {
public:
    // The settings key that remembers the purchase: 1 once bought.
    static constexpr const char* kSettingsKey = "noAdsBought";

    // The store's product.
    std::string productId = "no_ads";

    void Awake() override;
    // Takes the offer away from a player who bought it in an earlier run, as the store says.
    void Start() override;

    void BuyNoAds();
    // Gives back a purchase the store account holds.
    void RestorePurchases();
    bool AdsRemoved() const;

private:
    void Grant();

    engine::Ref<Admob> admob;
    engine::Ref<GameUI> gameUI;
};

}  // namespace game
