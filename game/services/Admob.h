#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The game's ad placements, on the scene object "AdsManager". The round flow asks it for an
// interstitial at game over and before the next level. No ad network is wired in yet, so no
// interstitial ever finishes loading and nothing is shown.
class Admob : public engine::Behaviour {
public:
    // Shows the interstitial if one has finished loading; otherwise nothing.
    void showInterstitialAd();
};

}  // namespace game
