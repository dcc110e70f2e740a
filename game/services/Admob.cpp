#include "game/services/Admob.h"

namespace game {

void Admob::showInterstitialAd() {
    // Nothing has loaded: there is no ad network to load from yet, and an ad that is not ready
    // is neither queued nor retried.
}

}  // namespace game
