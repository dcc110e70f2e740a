#pragma once

// The analytics events of the services layer as they appear in the analytics file, for the
// layer that writes them and the tools that read them.
namespace Torvin::Events {

inline constexpr const char* kOnboardingStarted = "onboarding_started";
inline constexpr const char* kOnboardingEnd = "onboarding_end";
inline constexpr const char* kRoundEnd = "round_end";
inline constexpr const char* kRoundFail = "round_fail";
inline constexpr const char* kCharacterUnlocked = "character_unlocked";

// Record keys the readers look at.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kAttempt = "attempt";
inline constexpr const char* kScore = "score";
inline constexpr const char* kTimePlayed = "time_played";
inline constexpr const char* kReason = "reason";
inline constexpr const char* kPowerUpsSpawned = "pu_spawned";
inline constexpr const char* kPowerUpsPicked = "pu_picked";

}  // namespace Torvin::Events
