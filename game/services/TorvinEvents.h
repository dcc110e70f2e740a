#pragma once

// The analytics events of the services layer as they appear in the analytics file, for the
// layer that writes them and the tools that read them.
namespace Torvin::Events {

inline constexpr const char* kOnboardingStarted = "onboarding_started";
inline constexpr const char* kOnboardingEnd = "onboarding_end";
inline constexpr const char* kRoundEnd = "round_end";
inline constexpr const char* kRoundFail = "round_fail";
inline constexpr const char* kCharacterUnlocked = "character_unlocked";
// An interstitial went up at the end of a round, and a continue brought the boy back.
inline constexpr const char* kInterstitialShown = "interstitial_shown";
inline constexpr const char* kRoundContinue = "round_continue";

// Record keys the readers look at.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kAttempt = "attempt";
inline constexpr const char* kScore = "score";
inline constexpr const char* kTimePlayed = "time_played";
inline constexpr const char* kReason = "reason";
inline constexpr const char* kPowerUpsSpawned = "pu_spawned";
inline constexpr const char* kPowerUpsPicked = "pu_picked";

}  // namespace Torvin::Events
