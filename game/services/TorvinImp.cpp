/*
 * Carries out the services layer by passing calls on to the settings, browser, analytics and
 * record objects. The reward, round and game timers share one path: StoreNow writes the present
 * time as text under a settings key, and SecondsSince reads it back and subtracts it from Now, so
 * a count goes on across restarts. The analytics methods build a list of named properties and hand
 * it to the SDK, except those with empty bodies.
 */
#include "game/services/TorvinImp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/World.h"
#include "game/services/RoutingUtils.h"
#include "game/services/TorvinAppConfig.h"
#include "game/services/TorvinEvents.h"

namespace Torvin {

namespace {

float ToFloat(double seconds) {
    // Converting a double outside the float range is undefined behaviour, so the value is clamped
    // first: -1e300 becomes about -3.4e38.
    constexpr double kMost = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(seconds, -kMost, kMost));
}

}  // namespace

TorvinImp::TorvinImp(engine::World& world)
    : log_(world.log()),
      settings_(world.platform().settings()),
      browser_(world.platform().browser()),
      analytics_(world.Service<sdk::AnalyticsSdk>()),
      records_(world.platform().storage()),
      clock_([] { return std::chrono::system_clock::now(); }) {
    // Stands in the body because Init uses analytics_, which must be bound by then.
    Init();
}

TorvinImp& TorvinImp::GetInstance(engine::World& world) {
    return world.Service<TorvinImp>();
}

void TorvinImp::Init() {
    analytics_.Initialize();
}

// ---- Sound and settings ----

bool TorvinImp::ToggleSound(engine::AudioListener& audioSource) {
    // True means muted here, the opposite sense of the enable flag below.
    return SettingsUtils::ToggleSound(audioSource);
}

void TorvinImp::EnableSound(engine::AudioListener& audioSource, bool enable) {
    SettingsUtils::EnableSound(audioSource, enable);
}

// The timers store their times through this overload, so starting a round or noting a reward also
// saves the settings.
void TorvinImp::SavePrefData(const std::string& key, const std::string& value) {
    settings_.SetString(key, value);
    settings_.Save();
}

void TorvinImp::SavePrefData(const std::string& key, int value) {
    settings_.SetInt(key, value);
    settings_.Save();
}

std::string TorvinImp::GetPrefStringData(const std::string& key) {
    return SettingsUtils::GetStringFromPrefs(settings_, key);
}

int TorvinImp::GetPrefIntData(const std::string& key) {
    return settings_.GetInt(key, 0);
}

void TorvinImp::ReportDamagedRecord(const std::string& key, const std::string& problem) {
    // Problem texts start with a verb, so the line reads as a sentence: "data/USER_DATA.json has
    // members of the wrong type (level)".
    log_.Warning(SettingsUtils::FileOf(key) + " " + problem);
}

// ---- Timers ----

double TorvinImp::Now() const {
    return SUtils::GetSeconds(clock_());
}

void TorvinImp::StoreNow(const char* key) {
    // Stored as text because the seconds since year 1, over 6e10, do not fit an int and have a
    // fraction. The key's earlier time is replaced, so its count starts again.
    SavePrefData(key, SUtils::ToText(Now()));
}

std::optional<double> TorvinImp::SecondsSince(const char* key) {
    // A missing time and a damaged one both end as none, and each caller picks its own fallback.
    // The difference is negative if the clock now stands before the stored time.
    std::optional<double> stored = SUtils::Parse(GetPrefStringData(key));
    if (!stored) return std::nullopt;
    return Now() - *stored;
}

int TorvinImp::GetSecondsToReward() {
    std::optional<double> since = SecondsSince(lastRewardTimeKey);
    if (!since) return 0;
    // With 1800 s gone the result is 5400; with 9000 s gone it is -1800. A stored time far from
    // now can put the difference outside the int range, hence the saturating conversion.
    return engine::SaturatingInt(TorvinAppConfig::REWARD_DELAY_IN_SECONDS - *since);
}

void TorvinImp::NotifyRewardReceived() {
    StoreNow(lastRewardTimeKey);
}

bool TorvinImp::ProcessDailyReward() {
    throw NotImplemented("ProcessDailyReward is not implemented");
}

void TorvinImp::StartRoundTimeStamp() {
    StoreNow(roundTimer);
}

float TorvinImp::GetRoundSeconds() {
    // The subtraction is done in double before narrowing: floats near 6.4e10 are 4096 apart, so
    // two times narrowed first would lose the length of a round.
    return ToFloat(SecondsSince(roundTimer).value_or(0));
}

void TorvinImp::StartGameTimer() {
    StoreNow(gameTimer);
}

float TorvinImp::GetGamePlayInSeconds() {
    return ToFloat(SecondsSince(gameTimer).value_or(0));
}

// ---- Pages ----

void TorvinImp::NavigateToStorePage() {
    RoutingUtils::RequestRate(browser_);
}

void TorvinImp::NavigateToFacebookPage() {
    RoutingUtils::RequestFacebook(browser_);
}

// ---- Analytics ----

void TorvinImp::FireRoundStartEvent(int, int) {}

void TorvinImp::FireRoundStartOnBoardingEvent() {
    analytics_.AddDesignEvent(Events::kOnboardingStarted);
}

void TorvinImp::FireRoundEndEvent(int level, int attempt, int score, int stage,
                                  int prefect_beat_count, int beat_count, int balls_spawned,
                                  int bombs_spawned, int seq_shots_spawned, float time_played,
                                  int pu_spawned, int pu_picked) {
    // These property names are literals, while the readers use the constants in TorvinEvents.h for
    // some of them, such as kScore; a rename has to be made in both places.
    analytics_.AddDesignEvent(Events::kRoundEnd,
                              {{"level", level},
                               {"attempt", attempt},
                               {"score", score},
                               {"stage", stage},
                               {"prefect_beat_count", prefect_beat_count},
                               {"beat_count", beat_count},
                               {"balls_spawned", balls_spawned},
                               {"bombs_spawned", bombs_spawned},
                               {"seq_shots_spawned", seq_shots_spawned},
                               {"time_played", sdk::AnalyticsSdk::FloatValue(time_played)},
                               {"pu_spawned", pu_spawned},
                               {"pu_picked", pu_picked}});
}

void TorvinImp::FireRoundOnBoardingEndEvent(int beat_count, int user_punch_count, float time_played,
                                            int balls_spawned, int perfect_beat_count) {
    analytics_.AddDesignEvent(Events::kOnboardingEnd,
                              {{"user_punch_count", user_punch_count},
                               {"time_played", sdk::AnalyticsSdk::FloatValue(time_played)},
                               {"balls_spawned", balls_spawned},
                               {"perfect_beat_count", perfect_beat_count},
                               {"beat_count", beat_count}});
}

void TorvinImp::FireRoundFailEvent(int level, int attempt, int score, int stage,
                                   int prefect_beat_count, int beat_count, float time_played,
                                   const std::string& reason, int balls_spawned, int bombs_spawned,
                                   int seq_shots_spawned, const std::string& power_up,
                                   int pu_spawned, int pu_picked) {
    // Has the round end record's properties plus reason and power_up. The parameter order differs,
    // though: time_played comes before the spawn counts here and after them in FireRoundEndEvent,
    // and swapped int and float arguments still compile.
    analytics_.AddDesignEvent(Events::kRoundFail,
                              {{"level", level},
                               {"attempt", attempt},
                               {"score", score},
                               {"stage", stage},
                               {"prefect_beat_count", prefect_beat_count},
                               {"beat_count", beat_count},
                               {"time_played", sdk::AnalyticsSdk::FloatValue(time_played)},
                               {"reason", reason},
                               {"balls_spawned", balls_spawned},
                               {"bombs_spawned", bombs_spawned},
                               {"seq_shots_spawned", seq_shots_spawned},
                               {"power_up", power_up},
                               {"pu_spawned", pu_spawned},
                               {"pu_picked", pu_picked}});
}

void TorvinImp::FireCharacterUnlocked(int id, const std::string& name, int attempt) {
    analytics_.AddDesignEvent(Events::kCharacterUnlocked,
                              {{"id", id}, {"name", name}, {"attempt", attempt}});
}

void TorvinImp::FireLevelEvent(const char* id, int level) {
    // Here the id is the event's name, such as Events::kRoundContinue, not a property as in
    // FireCharacterUnlocked.
    analytics_.AddDesignEvent(id, {{"level", level}});
}

// The interface method is pure virtual, so the class needs a body to be created; this one records
// nothing.
void TorvinImp::FireSingleEvent(const std::string&) {}

void TorvinImp::FireSingleEvent(const std::string&, float) {}

void TorvinImp::FireResourceEvent(sdk::ResourceFlowType action, const std::string& currency,
                                  float amount, const std::string& itemType,
                                  const std::string& itemId) {
    analytics_.AddResourceEvent(action, currency, amount, itemType, itemId);
}

void TorvinImp::FireErrorEvent(const std::string&) {}

}  // namespace Torvin
