#pragma once

#include <optional>
#include <string>

#include "game/services/SettingsUtils.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace engine {
class AudioListener;
}

namespace Torvin {

// The studio's services layer as a game sees it: sound switching, typed settings, JSON records,
// the reward, round and game timers, the store and social pages, and analytics. The operations
// stand in the layer's slot order. The record operations (7 and 8) work for any record type, so
// they are templates over the layer's record helper rather than virtual.
class Torvin {
public:
    virtual ~Torvin() = default;

    virtual void Init() = 0;
    virtual bool ToggleSound(engine::AudioListener& audioSource) = 0;
    virtual void EnableSound(engine::AudioListener& audioSource, bool enable) = 0;
    // Both write the settings to disk at once.
    virtual void SavePrefData(const std::string& key, const std::string& value) = 0;
    virtual void SavePrefData(const std::string& key, int value) = 0;
    // "" and 0 when the key holds nothing of that type.
    virtual std::string GetPrefStringData(const std::string& key) = 0;
    virtual int GetPrefIntData(const std::string& key) = 0;
    template <class T>
    void SaveUserData(const std::string& key, const T& value) {
        UserRecords().Save(key, value);
    }
    // None when there is no record; a damaged one is logged and gives what could be used of it.
    template <class T>
    std::optional<T> GetUserData(const std::string& key) {
        LoadedRecord<T> loaded = UserRecords().template Load<T>(key);
        if (!loaded.problem.empty()) ReportDamagedRecord(key, loaded.problem);
        return loaded.record;
    }
    // Seconds until the next reward: negative once it is due, 0 when none was ever received.
    virtual int GetSecondsToReward() = 0;
    virtual void NotifyRewardReceived() = 0;
    // Always throws NotImplemented.
    virtual bool ProcessDailyReward() = 0;
    virtual void StartRoundTimeStamp() = 0;
    // Seconds since StartRoundTimeStamp, across restarts; 0 when it never ran.
    virtual float GetRoundSeconds() = 0;
    virtual void StartGameTimer() = 0;
    virtual float GetGamePlayInSeconds() = 0;
    virtual void NavigateToStorePage() = 0;
    virtual void NavigateToFacebookPage() = 0;
    virtual void FireRoundStartEvent(int level, int attempt) = 0;
    virtual void FireRoundStartOnBoardingEvent() = 0;
    virtual void FireRoundEndEvent(int level, int attempt, int score, int stage,
                                   int prefect_beat_count, int beat_count, int balls_spawned,
                                   int bombs_spawned, int seq_shots_spawned, float time_played,
                                   int pu_spawned, int pu_picked) = 0;
    virtual void FireRoundOnBoardingEndEvent(int beat_count, int user_punch_count,
                                             float time_played, int balls_spawned,
                                             int perfect_beat_count) = 0;
    virtual void FireRoundFailEvent(int level, int attempt, int score, int stage,
                                    int prefect_beat_count, int beat_count, float time_played,
                                    const std::string& reason, int balls_spawned, int bombs_spawned,
                                    int seq_shots_spawned, const std::string& power_up,
                                    int pu_spawned, int pu_picked) = 0;
    virtual void FireCharacterUnlocked(int id, const std::string& name, int attempt) = 0;
    // A moment of a level with nothing more to say than the level: an interstitial shown, a
    // continue taken.
    virtual void FireLevelEvent(const char* id, int level) = 0;
    virtual void FireSingleEvent(const std::string& singleEvent) = 0;
    virtual void FireSingleEvent(const std::string& singleEvent, float eventValue) = 0;
    virtual void FireResourceEvent(sdk::ResourceFlowType action, const std::string& currency,
                                   float amount, const std::string& itemType,
                                   const std::string& itemId) = 0;
    virtual void FireErrorEvent(const std::string& errorEvent) = 0;

protected:
    virtual SettingsUtils& UserRecords() = 0;
    virtual void ReportDamagedRecord(const std::string& key, const std::string& problem) = 0;
};

}  // namespace Torvin
