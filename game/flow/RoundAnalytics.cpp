/*
 * Turns the counters GameData keeps for a round into records for the services object, which is
 * looked up afresh through the data's world on each send. The open_ flag gates the flow: a start
 * sets it and fixes the attempt number and start time, and a pass or a loss clears it and sends
 * one closing record. The other events are sent whether or not a round is open.
 */
#include "game/flow/RoundAnalytics.h"

#include <algorithm>
#include <string>

#include "engine/runtime/World.h"
#include "game/core/GameData.h"
#include "game/services/CREATOR.h"
#include "game/services/Torvin.h"
#include "game/services/TorvinEvents.h"
#include "game/world/Level.h"

namespace game {

namespace {

// GameData's word for "none" in its round statistics.
constexpr const char* kNone = "null";

Torvin::Torvin& Services(GameData& data) {
    return Torvin::CREATOR::GetTorvin(data.world());
}

}  // namespace

// A continue leaves startedAt_ alone, so the wait before it counts as played time too.
float RoundAnalytics::TimePlayed(const GameData& data) const {
    return data.world().time().unscaledTime() - startedAt_;
}

// currentZone counts from 0, and the cap matters once it has moved past the last zone: with
// finalZone 3, zone 0 reports 1 and zone 3 still reports 3. Without a level the stage is 0.
int RoundAnalytics::Stage(const GameData& data) {
    engine::Ref<game::Level> level = data.CurrentLevel();
    if (!level) return 0;
    return std::min(level->currentZone + 1, level->finalZone);
}

void RoundAnalytics::RoundStarted(GameData& data) {
    if (open_) return;
    open_ = true;
    startedAt_ = data.world().time().unscaledTime();
    Torvin::Torvin& services = Services(data);
    const int countedLevel = data.isOnBoardingLevel ? 0 : data.Level();
    const bool sameLevel = services.GetPrefIntData(kAttemptLevelKey) == countedLevel;
    const int before = services.GetPrefIntData(kAttemptKey);
    // With level 4 and count 2 stored, starting level 4 gives attempt 3, while starting level 5
    // gives 1. A stored count of zero or less also restarts at 1. Both values are saved at the
    // start, so an abandoned round still counts as an attempt.
    attempt_ = sameLevel && before > 0 ? before + 1 : 1;
    services.SavePrefData(kAttemptLevelKey, countedLevel);
    services.SavePrefData(kAttemptKey, attempt_);
    if (data.isOnBoardingLevel) {
        services.FireRoundStartOnBoardingEvent();
    } else {
        services.FireRoundStartEvent(data.Level(), attempt_);
    }
}

void RoundAnalytics::RoundPassed(GameData& data) {
    if (!open_) return;
    open_ = false;
    Torvin::Torvin& services = Services(data);
    if (data.isOnBoardingLevel) {
        services.FireRoundOnBoardingEndEvent(data.HitCount(), data.UserHitCount(), TimePlayed(data),
                                             data.BallsSpawned(), data.PerfectHitCount());
        return;
    }
    services.FireRoundEndEvent(data.Level(), attempt_, data.Score(), Stage(data),
                               data.PerfectHitCount(), data.HitCount(), data.BallsSpawned(),
                               data.BombsSpawned(), data.SequenceShotSpawned(), TimePlayed(data),
                               data.PowerUpSpawned(), data.PowerUpPicked());
}

void RoundAnalytics::RoundLost(GameData& data) {
    if (!open_) return;
    open_ = false;
    Services(data).FireRoundFailEvent(
        data.Level(), attempt_, data.Score(), Stage(data), data.PerfectHitCount(), data.HitCount(),
        TimePlayed(data), data.ReasonPlayerDied(), data.BallsSpawned(), data.BombsSpawned(),
        data.SequenceShotSpawned(), data.PowerUpName(), data.PowerUpSpawned(),
        data.PowerUpPicked());
}

void RoundAnalytics::RoundResumed(GameData& data) {
    // attempt_ is above 0 once a round has started here, so a continue before that opens nothing,
    // though its event is still sent.
    if (attempt_ > 0) open_ = true;
    Services(data).FireLevelEvent(Torvin::Events::kRoundContinue, data.Level());
}

void RoundAnalytics::InterstitialShown(GameData& data) {
    Services(data).FireLevelEvent(Torvin::Events::kInterstitialShown, data.Level());
}

void RoundAnalytics::CharacterUnlocked(GameData& data) {
    if (data.isOnBoardingLevel || data.isAllSkinsUnlocked() || !data.PassThisLevelUnlockScreen()) {
        return;
    }
    // The unlock screen records the name as it shows the character; "null" when it did not.
    const std::string& name = data.UnlockedCharacterName();
    Services(data).FireCharacterUnlocked(data.CurrentUnlockedCharacterIndex(),
                                         name.empty() ? kNone : name, attempt_);
}

}  // namespace game
