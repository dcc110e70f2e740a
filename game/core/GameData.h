#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/UserData.h"

namespace game {

class AudioManager;
class BallSpawner;
class Boy;
class Level;
class PowerUpsManager;

// The one shared state object of the game, a single component in the scene that every other
// component finds by type: the tunables, the scene references and templates, the state of the
// running round with its statistics, the player profile, and what derives from them: random
// draws, the difficulty curve and cohorts, the layout choice and the character roster.
//
// The profile lasts between runs: Awake reads it from the data folder and every profile setter
// writes it back. A template list that the scene left too short is a fault of the scene; a
// look-up past its end throws std::out_of_range, which the world logs with this object's name.
class GameData : public engine::Behaviour {
public:
    // Stamped into the profile by every profile setter.
    static constexpr int USER_DATA_VERSION = 3;
    // A stored level above this is a damaged profile, not a player's progress.
    static constexpr int kHighestLevel = 100000;

    // Scene references and templates; the scene assigns them.
    // Layouts for the levels above the easy range, and for the easy levels. Neither may be empty.
    std::vector<engine::Prefab> levels;
    std::vector<engine::Prefab> easyLevels;
    engine::Prefab onboardingLevel;
    // The playable characters in two art styles, and their display models for the unlock
    // screen; entry i is character i in each, one per entry of skinUnlockOnLevel.
    std::vector<engine::Prefab> inGamePlayers;
    std::vector<engine::Prefab> inGamePlayersRounded;
    std::vector<engine::Prefab> skins;
    std::vector<engine::Prefab> skinsRounded;
    // Replaced each time a level spawns a boy.
    engine::Ref<game::Boy> boy;
    engine::Ref<game::BallSpawner> ballSpawner;
    engine::Ref<game::AudioManager> audioManager;
    // Places the power-up pickups; a scene without one has none.
    engine::Ref<game::PowerUpsManager> powerUpsManager;
    // The ball template in use, chosen at each level start through SetBallPrefab.
    engine::Prefab ballPrefab;
    engine::Prefab bombPrefab;
    // Every ball template of the game, for the debug console's ball index.
    std::vector<engine::Prefab> DEBUG_ballPrefabsList;
    engine::Prefab hurricaneVfx;
    engine::Prefab coinPrefab;
    engine::Prefab coinPickParticle;
    engine::Prefab waterSplashes;

    // Round state the scene may set; the round controller drives it.
    float boyCurrentLifes = 3;
    bool boyIsAlive = true;
    bool boyIsPlaying = false;
    bool boyWasKilled = false;
    bool targetsReadyToShot = false;
    bool isOnBoardingLevel = true;
    // Bat hits that end the onboarding level; the scene must set it above 0.
    float needBallsToPass = 0;
    float hittedBallsInOnboarding = 0;
    // Seconds of unscaled time between two offers of a rewarded video, and before the first.
    float rewardedTimer = 30;
    // The player's A/B cohort.
    std::string myCohort;

    // Difficulty and shots. Each field says what it means, its unit and the design's default;
    // where the scene chooses another value, its reason stands beside it in content/Tuning.cpp.
    // The last easy level: levels 1 to this one are the easy ones, before the curve starts.
    int easyLevelCap = 5;
    // The last level built of two zones, so the level bar shows two stages.
    int easyLevelCap2Stages = 3;
    // The speed and rate factor (times the normal) of the easy levels by level number; entry 0
    // serves the onboarding level.
    std::vector<float> speedModifierOnEasyLevels{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.1f};
    // The shot rate's factor (times the normal) rises to rateCap1 by level rateCap1Level, then to
    // rateCap2 at level rateCap2Level and stays there.
    float rateCap1 = 2;
    int rateCap1Level = 25;
    float rateCap2 = 2.5f;
    int rateCap2Level = 50;
    // The "HardnessExperiment" cohort's step tables: factor i (times the normal) from level
    // threshold i on.
    std::vector<float> rateABMod{1, 1.2f, 1.4f, 1.6f, 1.8f, 2};
    std::vector<int> rateABLevel{1, 10, 20, 30, 40, 50};
    // The ball speed's factor (times the normal) rises to speedCap by level speedCapLevel: at
    // most half again as fast, still readable on a phone, reached when sequences start.
    float speedCap = 1.5f;
    int speedCapLevel = 15;
    std::vector<float> speedABMod{1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    std::vector<int> speedABLevel{1, 10, 20, 30, 40, 50};
    // Sequences, a volley of balls one swing cannot clear, from this level on, once speed has
    // peaked.
    int sequentialShotsStartLevel = 15;
    // Whether the certain first sequence at the start level is still owed.
    bool firstSeqeantialShot = true;
    // The chance (0-1) that a shot is a sequence.
    float sequentialShotChance = 0.05f;
    // Balls in a sequence, both ends possible, and seconds between two of them.
    int sequentialShotMinAmount = 3;
    int sequentialShotMaxAmount = 5;
    float sequentialShotSpawnTimer = 0.1f;
    // Bombs from this level on.
    int bombLevelStartSpawn = 5;
    // Whether the certain first bomb at the start level is still owed.
    bool firstBombSpawn = true;
    // The chance (0-1) that a shot is a bomb.
    float bombSpawnChance = 0.1f;
    // Entry i is the level whose pass unlocks character i; ascending, entry 0 the starter.
    std::vector<int> skinUnlockOnLevel{0, 1, 3, 6, 10, 15, 20, 25};

    // Balls.
    // Seconds between two shots, before the rate factor divides them: a steady beat with room to
    // recover between swings.
    float ballSpawnTimerMin = 0.3f;
    float ballSpawnTimerMax = 1;
    // The launch's push, m/s added to the ball's speed; one strength, so a ball's flight is
    // predictable.
    float ballStartPushForceMin = 5;
    float ballStartPushForceMax = 5;
    // 13-17 m/s at the boy: fast, yet visible for a good half second over the last stretch.
    float ballNearBoySpeedMin = 13;
    float ballNearBoySpeedMax = 17;
    // The share (0-1) of its heading a ball turns toward the boy each frame: a soft homing that
    // still looks thrown.
    float ballMoveDirectionCorrectionPercent = 0.1f;
    // How far beside the boy a shot is aimed, metres.
    float ballSpawnMinWidth = 3;
    float ballSpawnMaxWidth = 3;
    // How far beside him a miss passes, metres, and the chance (0-1) that a shot is one: well
    // clear of the island, so not every ball needs chasing.
    float ballSpawnMissWidth = 9;
    float ballSpawnMissWidthChance = 0.1f;
    // Metres ahead of the boy (toward the ships) the launch aims, so the ball lands at the bat.
    float ballSpawnPushVerticalOffset = 1;
    // Speed of a ball bouncing off the boy, m/s: it drops away, not across the sea.
    float ballBounceWeakForceMin = 5;
    float ballBounceWeakForceMax = 5;
    // Each axis of a random spin or shake (unitless share), so it always has some bite and
    // never more than a unit.
    float randomVectorMin = 0.5f;
    float randomVectorMax = 1;

    // Boy, ships and coins.
    // Balls to the body that end a round; the first level forgives more.
    float boyBasicLifes = 3;
    float boyBasicLifesLvl1 = 5;
    // The boy's slide under a drag, m/s, and his turn, degrees per second.
    float boyMoveSpeed = 0.1f;
    float boyRotationSpeed = 1;
    // The same during the super spin: a blur that sweeps the island and clears anything near.
    float boySuperSpinPowerUpMoveSpeed = 11;
    float boySuperSpinPowerUpRotationSpeed = 1450;
    // His steps back over all his lives, metres, one share a hit, still on the sand; the
    // knock-back at death, m/s, reads without leaving the screen.
    float boyDistanceToFall = 3;
    float boyDeathFallBackPower = 4;
    // Seconds of the stagger and of its colour flash, and the flash's strength (0-1): short
    // enough not to cost the next ball; a flash, not a tint.
    float boyStaggerTimer = 0.5f;
    float boyStaggerColorTimer = 0.2f;
    float boyStaggerColorLerpPercent = 0.5f;
    engine::Color boyStaggerColor{0, 0, 0, 0};
    // Seconds of the walk over the 46 m between islands: a dash with time to steer through the
    // coins, the bridge's second leaf down a quarter of a second before he reaches it. The thin
    // bridge takes as long, for fairness.
    float boyMoveToNextZoneTimer = 2.5f;
    float boyMoveToNextZoneTimerNoRunner = 2.5f;
    // Seconds of play a power-up lasts: long enough to feel, short enough to miss. Clones stand
    // clonesSpawnDistance metres (a bat's length) either side, at clonesScale times his size, so
    // the real boy stands out.
    float powerUpTimer = 10;
    float clonesSpawnDistance = 2;
    float clonesScale = 0.8f;
    // A sunk ship goes downLength metres under and rolls sideRotation degrees on its side, over
    // deathTimer seconds: dramatic without holding up play.
    float downLength = 5;
    float sideRotation = 90;
    float deathTimer = 1;
    // Seconds a ship takes to sail into its place.
    float arrivalTimer = 3;
    // The first level lays an easy straight line; later ones start with the sectioned pattern,
    // three lanes across the bridge; 7-10 coins a part make a trail worth steering for.
    int spawnCoinsStraightTillLevel = 1;
    bool coinSpawnNewPattern = true;
    int coinSpawnNewPatternSectionsAmount = 4;
    int coinSpawnNewPatternXPosSectionsAmount = 3;
    int coinSpawnNewPatternSectionCoinsAmount = 3;
    int spawnAmountOnPartOfBridgeMin = 7;
    int spawnAmountOnPartOfBridgeMax = 10;
    // The share (0-1) of the screen's width a finger must travel to count as a drag, so a
    // resting finger moves nothing.
    float inputMinFingerDistanceToMove = 0.1f;

    // Debug switches: by default everything shown, nothing forced, as a player sees the game.
    bool DEBUG_showPlayer = true;
    bool DEBUG_showScore = true;
    bool DEBUG_showLevelBar = true;
    bool DEBUG_showPerfects = true;
    bool DEBUG_showAds = true;
    bool DEBUG_coinsOnWideBridge = true;
    bool DEBUG_thinBridge = false;
    bool DEBUG_godMode = false;
    bool DEBUG_noUI = false;
    bool DEBUG_noOnboarding = false;
    bool DEBUG_trackFinger = false;
    bool DEBUG_voxelCharacters = false;
    bool DEBUG_coverBackground = false;
    float DEBUG_ballRate = 1;
    float DEBUG_ballSpeed = 1;
    bool DEBUG_freezeBallRate = false;
    bool DEBUG_freezeBallSpeed = false;
    bool DEBUG_freezeEnvIndex = false;
    bool DEBUG_freezeBoyIndex = false;
    bool DEBUG_freezeBallIndex = false;
    bool DEBUG_freezeCameraRotation = false;

    // Reads the stored profile, then applies it.
    void Awake() override;

    // Random draws; float ranges include both ends.
    float RandomSign();
    // Each component in [randomVectorMin, randomVectorMax] with a random sign.
    engine::Vector3 RandomVector();
    float RandomBallStartPushForce();
    float BallRandomNearBoySpeed();
    float RandomBallBounceWeakForce();
    float BallSpawnRandomWidth();
    float BallSpawnRandomTimer();
    int SequentialShotRandomAmount();
    int RandomCoinSpawnAmountOnPartOfBridge();

    int CoinSpawnNewPatternSectionCoinsAmountOverall() const {
        return coinSpawnNewPatternSectionCoinsAmount * coinSpawnNewPatternSectionsAmount;
    }
    // Lives per round: more on the first level.
    float BoyBasicLifes() const;
    // The walk to the next zone in the thin-bridge variant or the wide one.
    float BoyMoveToNextZoneTimer();
    // The bridges are thin: the "NoRunner" cohort, or the console's thin bridge.
    bool ThinBridge();
    // The walk to the next zone takes the thin-bridge variant (no coins, bat frozen, controls
    // off): on a thin bridge, or on a wide one the console has emptied of coins. The cohort is
    // read first, so the read that may fix it happens whichever flag is set.
    bool ThinBridgeWalk();
    static const char* ReasonNatural() { return "natural"; }
    static const char* ReasonBomb() { return "bomb"; }
    static const char* ReasonSequenceShot() { return "seq_shot"; }
    static const char* PowerUpNameNull() { return "null"; }
    static const char* PowerUpNameBigBat() { return "bigbat"; }
    static const char* PowerUpNameSuperSpin() { return "super_spin"; }
    static const char* PowerUpNameClons() { return "clons"; }
    // At least rewardedTimer seconds of the game's run time (engine::Time::runTime: frame times,
    // capped as a frame's are) since the last rewarded video was shown, or since the game started.
    bool IsTimePassToShowRV() const;
    void RewardedVideoShown();

    // Scene references.
    engine::Ref<game::Boy> Boy() const { return boy; }
    void SetBoy(engine::Ref<game::Boy> value) { boy = value; }
    engine::Ref<game::Level> CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(engine::Ref<game::Level> value) { currentLevel = value; }
    engine::Ref<game::BallSpawner> BallSpawner() const { return ballSpawner; }
    engine::Ref<game::AudioManager> AudioManager() const { return audioManager; }
    engine::Ref<game::PowerUpsManager> PowerUpsManager() const { return powerUpsManager; }
    const engine::Prefab& BombPrefab() const { return bombPrefab; }
    const engine::Prefab& CoinPrefab() const { return coinPrefab; }
    const engine::Prefab& CoinPickParticle() const { return coinPickParticle; }
    const engine::Prefab& HurricaneVfx() const { return hurricaneVfx; }
    const engine::Prefab& WaterSplashes() const { return waterSplashes; }
    const engine::Prefab& OnBoardingLevel() const { return onboardingLevel; }

    // Round state.
    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int Perfect() const { return perfect; }
    void SetPerfect(int value) { perfect = value; }
    float BoyCurrentLifes() const { return boyCurrentLifes; }
    void SetBoyCurrentLifes(float value) { boyCurrentLifes = value; }
    bool BoyIsPlaying() const { return boyIsPlaying; }
    void SetBoyIsPlaying(bool value) { boyIsPlaying = value; }
    bool TargetsReadyToShot() const { return targetsReadyToShot; }
    void SetTargetsReadyToShot(bool value) { targetsReadyToShot = value; }
    float NeedBallsToPassOnBoarding() const { return needBallsToPass; }
    float HittedBallsInOnboarding() const { return hittedBallsInOnboarding; }
    void SetHittedBallsInOnboarding(float value) { hittedBallsInOnboarding = value; }
    bool ContinueUsed() const { return continueUsed; }
    void SetContinueUsed(bool value) { continueUsed = value; }
    bool CoinSpawnNewPattern() const { return coinSpawnNewPattern; }
    void SetCoinSpawnNewPattern(bool value) { coinSpawnNewPattern = value; }

    // Round statistics.
    int PerfectHitCount() const { return perfectHitCount; }
    void SetPerfectHitCount(int value) { perfectHitCount = value; }
    int HitCount() const { return hitCount; }
    void SetHitCount(int value) { hitCount = value; }
    int UserHitCount() const { return userHitCount; }
    void SetUserHitCount(int value) { userHitCount = value; }
    int BallsSpawned() const { return ballsSpawned; }
    void SetBallsSpawned(int value) { ballsSpawned = value; }
    int BombsSpawned() const { return bombsSpawned; }
    void SetBombsSpawned(int value) { bombsSpawned = value; }
    int SequenceShotSpawned() const { return sequenceShotSpawned; }
    void SetSequenceShotSpawned(int value) { sequenceShotSpawned = value; }
    int PowerUpSpawned() const { return powerUpSpawned; }
    void SetPowerUpSpawned(int value) { powerUpSpawned = value; }
    int PowerUpPicked() const { return powerUpPicked; }
    void SetPowerUpPicked(int value) { powerUpPicked = value; }
    const std::string& ReasonPlayerDied() const { return reasonPlayerDied; }
    void SetReasonPlayerDied(std::string value) { reasonPlayerDied = std::move(value); }
    const std::string& PowerUpName() const { return powerUpName; }
    void SetPowerUpName(std::string value) { powerUpName = std::move(value); }
    const std::string& UnlockedCharacterName() const { return unlockedCharacterName; }
    void SetUnlockedCharacterName(std::string value) { unlockedCharacterName = std::move(value); }
    int UnlockedCharacterID() const { return unlockedCharacterID; }
    void SetUnlockedCharacterID(int value) { unlockedCharacterID = value; }

    // Tunables read by other components under their own names.
    float SequentialShotSpawnTimer() const { return sequentialShotSpawnTimer; }
    int BombLevelStartSpawn() const { return bombLevelStartSpawn; }
    float BombSpawnChance() const { return bombSpawnChance; }
    float BallSpawnPushVerticalOffset() const { return ballSpawnPushVerticalOffset; }
    float TargetDownLength() const { return downLength; }
    float TargetSideRotation() const { return sideRotation; }
    float TargetDeathTimer() const { return deathTimer; }
    float ArrivalTimer() const { return arrivalTimer; }
    float InpurMinFingerDistanceToMove() const { return inputMinFingerDistanceToMove; }

    // Difficulty.
    int EasyLevelCap() const { return easyLevelCap; }
    int EasyLevelCap2Stages() const { return easyLevelCap2Stages; }
    const std::vector<float>& SpeedModifierOnEasyLevels() const {
        return speedModifierOnEasyLevels;
    }
    bool isEasyLevel() const { return easyLevelCap >= Level(); }
    bool isEasyLevel2Stages() const { return easyLevelCap2Stages >= Level(); }
    // The ball-speed and spawn-rate factors above the easy levels: the console's frozen values,
    // else the cohort's step tables, else the curves.
    float SpeedModifierCalculated();
    float RateModifierCalculated();
    // The factors in use for the ball's push and the spawn pause: the onboarding level's, an easy
    // level's, or the calculated ones above.
    float SpeedFactorInUse();
    float RateFactorInUse();
    // Whether the next shot is a sequence / a bomb: none before the start level, the owed first
    // one at it (once per run of the game), else by chance.
    bool isSequentialShot();
    bool isBombShot();
    // Whether that decision at this level would be the owed first one, a certainty.
    bool FirstSequenceGuaranteed() const;
    bool FirstBombGuaranteed() const;
    // The layout for a level above the easy range, recorded in DEBUG_envIndex, and for an easy one.
    const engine::Prefab& CurrentLevelPrefab();
    const engine::Prefab& CurrentEasyLevelPrefab();
    // The cohort. The first read while online fixes it to "NoRunner" for this run of the game.
    const std::string& MyCohort();
    // Online: takes the publisher's cohort.
    void UpdateCohort();

    // The score and the best score are on screen unless the debug console hides them.
    bool ScoreShown() const { return DEBUG_showScore && !DEBUG_noUI; }

    // The profile; every setter stamps the version and writes the profile to the data folder.
    int Level() const { return userData.level; }
    // Kept within 1 ... kHighestLevel: passing the top level plays it again.
    void SetLevel(int value);
    int Session() const { return userData.session; }
    void SetSession(int value);
    int BestScore() const { return userData.bestScore; }
    void SetBestScore(int value);
    bool Sound() const { return userData.sound; }
    void SetSound(bool value);
    bool Vibration() const { return userData.vibration; }
    void SetVibration(bool value);
    bool OnBoardingPassed() const { return userData.onBoardingPassed; }
    void SetOnBoardingPassed(bool value);
    // The profile starts past the onboarding at `level`, as asked from outside (the command
    // line, the page's address). Before the first frame, when the round controller sets the
    // level up.
    void StartAtLevel(int level) {
        SetOnBoardingPassed(true);
        SetLevel(level);
    }
    const game::UserData& UserData() const { return userData; }
    // Applies the profile record: level, session and best score always, the switches only as
    // far as the record's version vouches for them (sound from 1, vibration from 2, the
    // onboarding from 3); the rest keep their defaults.
    void LoadUserData();
    // Stamps the version and writes the profile.
    void SaveUserData();
    void Init() { LoadUserData(); }

    // Character roster.
    // The character template of this level (recorded in DEBUG_boyIndex), rounded when the cohort
    // or the console asks for it.
    const engine::Prefab& CurrentPlayer();
    bool UsesRoundedCharacters();
    // Whether the level fires the character's own ball template rather than the level's.
    bool BallsRefToPlayers() const;
    bool isAllSkinsUnlocked() const;
    // Whether passing this level unlocks a character.
    bool PassThisLevelUnlockScreen() const;
    int NextSkinOn() const;
    int PreviousSkinWasAt() const;
    // The display model of the character that passing this level unlocks.
    const engine::Prefab& CurrentUnlockedCharacter();
    int CurrentUnlockedCharacterIndex() const;
    const engine::Prefab& BallPrefab() const { return ballPrefab; }
    // The level's choice, unless the console froze the ball index.
    void SetBallPrefab(const engine::Prefab& value);

    // The console's indices; the setters wrap any value into the range of their list.
    int DEBUG_envIndex() const { return DB_envIndex; }
    void SetDEBUG_envIndex(int value);
    int DEBUG_boyIndex() const { return DB_boyIndex; }
    void SetDEBUG_boyIndex(int value);
    int DEBUG_ballIndex() const { return DB_ballIndex; }
    void SetDEBUG_ballIndex(int value);

private:
    // Replaces the profile with the stored one. A bad file gives the defaults or its usable
    // members, one warning, and is kept aside before anything could overwrite it.
    void ReadStoredProfile();
    void StoreCohort();
    float StepLookup(const std::vector<int>& levelSteps, const std::vector<float>& factors) const;
    // The onboarding level's or an easy level's factor; none above the easy levels.
    std::optional<float> EasyFactor() const;
    bool DecideShot(int startLevel, bool& firstOwed, float chance);
    int LastUnlockLevel() const;

    engine::Ref<game::Level> currentLevel;
    int score = 0;
    int perfect = 1;
    bool continueUsed = false;
    double lastRewardedVideoAt = 0.0;
    bool myCohortChecked = false;
    std::string myCohortKey = "myCohortKey";

    int perfectHitCount = 0;
    int hitCount = 0;
    int userHitCount = 0;
    int ballsSpawned = 0;
    int bombsSpawned = 0;
    int sequenceShotSpawned = 0;
    int powerUpSpawned = 0;
    int powerUpPicked = 0;
    std::string reasonPlayerDied = "null";
    std::string powerUpName = "null";
    std::string unlockedCharacterName;
    int unlockedCharacterID = 0;

    // Levels played with each character once all are unlocked.
    int finalLevelPeriod = 5;
    game::UserData userData;
    // Set once the stored profile was read, found missing, or moved aside as bad: until then
    // a save could overwrite a profile that was never read, so nothing is saved.
    bool profileSafeToSave_ = false;
    // The stored members this game does not know (a newer game's), kept through every save.
    nlohmann::json otherProfileMembers_ = nlohmann::json::object();

    int DB_envIndex = 0;
    int DB_boyIndex = 0;
    int DB_ballIndex = 0;
};

}  // namespace game
