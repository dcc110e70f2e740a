#pragma once

#include <string>

#include "game/core/SecureData.h"

namespace game {

// The player profile: what a player has reached and chosen. Plain data, changed only through the
// profile properties of GameData, which stamp the version.
struct UserData : SecureData {
    // The profile's storage key.
    static inline const std::string USER_DATA_KEY = "USER_DATA";

    int level = 1;
    bool sound = true;
    bool vibration = true;
    // Rounds started.
    int session = 0;
    int bestScore = 0;
    bool onBoardingPassed = false;

    template <class Self, class Visit>
    static void VisitMembers(Self& data, Visit&& visit) {
        SecureData::VisitMembers(data, visit);
        visit("level", data.level);
        visit("sound", data.sound);
        visit("vibration", data.vibration);
        visit("session", data.session);
        visit("bestScore", data.bestScore);
        visit("onBoardingPassed", data.onBoardingPassed);
    }
};

}  // namespace game
