#pragma once

namespace game {

class GameData;

// What the round controller tells the studio's services layer about its rounds: the
// onboarding's start and end, each round that ends in a level passed or a final loss, and the
// character a passed level unlocks, with the counters GameData holds for the round.
//
// A round opens when it starts and closes with its one record; starting again while it is open
// (the onboarding set-up starts its round twice) changes nothing, and a round cleared away
// without an end writes nothing. The attempt counts the rounds started at one level in a row,
// kept in the settings so that it survives restarts; the onboarding counts apart from level 1.
class RoundAnalytics {
public:
    // Settings keys of the attempt count and the level it counts for (0: the onboarding).
    static constexpr const char* kAttemptLevelKey = "attempt_level";
    static constexpr const char* kAttemptKey = "attempt";

    void RoundStarted(GameData& data);
    void RoundPassed(GameData& data);
    // The round is finally lost: no continue saved it.
    void RoundLost(GameData& data);
    // A continue brought the boy back: the same round goes on.
    void RoundResumed(GameData& data);
    // An interstitial went up as the round ended.
    void InterstitialShown(GameData& data);
    void RoundCleared() { open_ = false; }
    // When the next level is chosen: the character that passing this one unlocked, if any.
    void CharacterUnlocked(GameData& data);

    int attempt() const { return attempt_; }

private:
    // Real seconds since the round started, slow motion counted as it felt.
    float TimePlayed(const GameData& data) const;
    // The zone the round ended in, from 1.
    static int Stage(const GameData& data);

    bool open_ = false;
    int attempt_ = 0;
    float startedAt_ = 0;
};

}  // namespace game
