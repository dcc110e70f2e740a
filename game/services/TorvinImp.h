#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/services/SUtils.h"
#include "game/services/SettingsUtils.h"
#include "game/services/Torvin.h"

namespace engine {
class Browser;
class Log;
class Settings;
class World;
}  // namespace engine

namespace Torvin {

// What ProcessDailyReward throws: the daily reward is not part of this game.
class NotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The services layer, one per world: GetInstance makes it on first use, and making it
// initialises the analytics SDK. The round, onboarding and character records go to the
// analytics SDK as design events with their records of properties.
class TorvinImp final : public Torvin {
public:
    // Settings keys of the stored times.
    static constexpr const char* lastRewardTimeKey = "time_last_reward";
    static constexpr const char* roundTimer = "round_time";
    static constexpr const char* gameTimer = "game_timer";

    using Clock = std::function<SUtils::TimePoint()>;

    explicit TorvinImp(engine::World& world);

    static TorvinImp& GetInstance(engine::World& world);

    // The local clock by default; tests set their own.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    void Init() override;
    bool ToggleSound(engine::AudioListener& audioSource) override;
    void EnableSound(engine::AudioListener& audioSource, bool enable) override;
    void SavePrefData(const std::string& key, const std::string& value) override;
    void SavePrefData(const std::string& key, int value) override;
    std::string GetPrefStringData(const std::string& key) override;
    int GetPrefIntData(const std::string& key) override;
    int GetSecondsToReward() override;
    void NotifyRewardReceived() override;
    bool ProcessDailyReward() override;
    void StartRoundTimeStamp() override;
    float GetRoundSeconds() override;
    void StartGameTimer() override;
    float GetGamePlayInSeconds() override;
    void NavigateToStorePage() override;
    void NavigateToFacebookPage() override;
    void FireRoundStartEvent(int level, int attempt) override;
    void FireRoundStartOnBoardingEvent() override;
    void FireRoundEndEvent(int level, int attempt, int score, int stage, int prefect_beat_count,
                           int beat_count, int balls_spawned, int bombs_spawned,
                           int seq_shots_spawned, float time_played, int pu_spawned,
                           int pu_picked) override;
    void FireRoundOnBoardingEndEvent(int beat_count, int user_punch_count, float time_played,
                                     int balls_spawned, int perfect_beat_count) override;
    void FireRoundFailEvent(int level, int attempt, int score, int stage, int prefect_beat_count,
                            int beat_count, float time_played, const std::string& reason,
                            int balls_spawned, int bombs_spawned, int seq_shots_spawned,
                            const std::string& power_up, int pu_spawned, int pu_picked) override;
    void FireCharacterUnlocked(int id, const std::string& name, int attempt) override;
    void FireLevelEvent(const char* id, int level) override;
    void FireSingleEvent(const std::string& singleEvent) override;
    void FireSingleEvent(const std::string& singleEvent, float eventValue) override;
    void FireResourceEvent(sdk::ResourceFlowType action, const std::string& currency, float amount,
                           const std::string& itemType, const std::string& itemId) override;
    void FireErrorEvent(const std::string& errorEvent) override;

private:
    SettingsUtils& UserRecords() override { return records_; }
    void ReportDamagedRecord(const std::string& key, const std::string& problem) override;
    double Now() const;
    void StoreNow(const char* key);
    // Seconds from the time stored under `key` to now; none when the text is no time.
    std::optional<double> SecondsSince(const char* key);

    engine::Log& log_;
    engine::Settings& settings_;
    engine::Browser& browser_;
    sdk::AnalyticsSdk& analytics_;
    SettingsUtils records_;
    Clock clock_;
};

}  // namespace Torvin
