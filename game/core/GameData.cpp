/*
 * Turns the player's level, cohort and debug switches into the values a round runs on, such as
 * difficulty factors, shot decisions, level layout and character, and keeps the player's profile
 * in storage. Awake reads the stored profile, fills gaps with defaults and writes it back; after
 * that, each profile setter saves the whole record at once. Most progress answers are worked out
 * from Level() on demand, so they follow a level change without a refresh. The prefab choosers
 * also record the chosen index in the DB_ fields, and a freeze switch makes them reuse that index.
 * Several plain-looking queries ask for the cohort, which can itself write to settings, so they
 * are not const.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/math/Mathf.h"
#include "game/services/SettingsUtils.h"
#include "sdk/publisher/PublisherSdk.h"

namespace game {

namespace {

// Cohort names are compared exactly, case included.
constexpr std::string_view kHardnessExperiment = "HardnessExperiment";
constexpr std::string_view kNoRunner = "NoRunner";
constexpr std::string_view kVoxel = "Voxel";

// The curves take their fractions in double from whole numbers, then round them to float.
float Fraction(int numerator, int denominator) {
    return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
}

// As if adding or subtracting the length until the value fits 0 ... length - 1; 0 for an empty
// list, which has no valid index to offer.
int WrapIndex(int value, std::size_t length) {
    if (length == 0) return 0;
    // The length becomes an int before the remainder is taken; with an unsigned length a negative
    // value would turn into a huge positive one. With length 4, -1 % 4 is -1 and becomes 3, while
    // 5 becomes 1.
    int size = static_cast<int>(length);
    int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// The smallest whole j >= 1 with value <= step * j.
int StepsToReach(int value, int step) {
    // The first case also catches zero and negative values, so the answer never drops below 1.
    // With step 5, values up to 5 give 1, and 6 to 10 give 2.
    return value <= step ? 1 : (value - 1) / step + 1;
}

// The guarantee holds on the start level alone: if that level is passed without the shot, later
// levels go by chance. DecideShot and the two queries below share this test so that they cannot
// disagree.
bool FirstShotOwed(int level, int startLevel, bool firstOwed) {
    return level == startLevel && firstOwed;
}

template <class T>
const T& Last(const std::vector<T>& list) {
    return list.at(list.size() - 1);  // an empty list throws instead of reading past its end
}

}  // namespace

// The read comes first because LoadUserData rebuilds userData from what it left there and then
// saves the result.
void GameData::Awake() {
    ReadStoredProfile();
    LoadUserData();
}

float GameData::RandomSign() {
    return static_cast<float>(random().Sign());
}

engine::Vector3 GameData::RandomVector() {
    engine::Vector3 vector;
    // Size and sign are drawn separately, so with a range of 1 to 2 each component lies in -2 to
    // -1 or 1 to 2, never near zero. Keeping the size in a local also fixes the order of the two
    // draws, which a single product would leave open in C++.
    for (int axis = 0; axis < 3; ++axis) {
        float magnitude = random().Range(randomVectorMin, randomVectorMax);
        vector[axis] = magnitude * RandomSign();
    }
    return vector;
}

float GameData::RandomBallStartPushForce() {
    return random().Range(ballStartPushForceMin, ballStartPushForceMax);
}

float GameData::BallRandomNearBoySpeed() {
    return random().Range(ballNearBoySpeedMin, ballNearBoySpeedMax);
}

float GameData::RandomBallBounceWeakForce() {
    return random().Range(ballBounceWeakForceMin, ballBounceWeakForceMax);
}

float GameData::BallSpawnRandomWidth() {
    return random().Range(ballSpawnMinWidth, ballSpawnMaxWidth);
}

float GameData::BallSpawnRandomTimer() {
    return random().Range(ballSpawnTimerMin, ballSpawnTimerMax);
}

int GameData::SequentialShotRandomAmount() {
    return random().RangeInclusive(sequentialShotMinAmount, sequentialShotMaxAmount);
}

int GameData::RandomCoinSpawnAmountOnPartOfBridge() {
    return random().RangeInclusive(spawnAmountOnPartOfBridgeMin, spawnAmountOnPartOfBridgeMax);
}

float GameData::BoyBasicLifes() const {
    return Level() > 1 ? boyBasicLifes : boyBasicLifesLvl1;
}

float GameData::BoyMoveToNextZoneTimer() {
    return ThinBridgeWalk() ? boyMoveToNextZoneTimerNoRunner : boyMoveToNextZoneTimer;
}

bool GameData::ThinBridge() {
    return MyCohort() == kNoRunner || DEBUG_thinBridge;
}

// The thin-bridge walk also applies on a wide bridge while DEBUG_coinsOnWideBridge is off, so this
// can be true when ThinBridge is false.
bool GameData::ThinBridgeWalk() {
    return ThinBridge() || !DEBUG_coinsOnWideBridge;
}

// The debug value comes first, then the experiment's table, then the curve.
float GameData::SpeedModifierCalculated() {
    if (DEBUG_freezeBallSpeed) return DEBUG_ballSpeed;
    if (MyCohort() == kHardnessExperiment) return StepLookup(speedABLevel, speedABMod);
    int level = Level();
    if (level >= speedCapLevel) return speedCap;
    // The curve runs from 1 at easyLevelCap to speedCap at speedCapLevel. With those levels at 5
    // and 25, level 15 gives (15 - 5) / (25 - 5) = 0.5, halfway between the two factors.
    return engine::Lerp(1.0f, speedCap,
                        Fraction(level - easyLevelCap, speedCapLevel - easyLevelCap));
}

float GameData::RateModifierCalculated() {
    if (DEBUG_freezeBallRate) return DEBUG_ballRate;
    if (MyCohort() == kHardnessExperiment) return StepLookup(rateABLevel, rateABMod);
    int level = Level();
    if (level < rateCap1Level) {
        return engine::Lerp(1.0f, rateCap1,
                            Fraction(level - easyLevelCap, rateCap1Level - easyLevelCap));
    }
    // At rateCap1Level the fraction is 0, so this stretch starts at rateCap1, where the one before
    // it ends, and the rate does not jump.
    if (level < rateCap2Level) {
        return engine::Lerp(rateCap1, rateCap2,
                            Fraction(level - rateCap1Level, rateCap2Level - rateCap1Level));
    }
    return rateCap2;
}

// Each factor holds from its own threshold up to the level before the next, so the thresholds must
// ascend. With steps 1, 10, 20 and factors 1, 1.2, 1.5, level 12 gets 1.2 and level 20 gets 1.5.
// An empty list throws.
float GameData::StepLookup(const std::vector<int>& levelSteps,
                           const std::vector<float>& factors) const {
    int level = Level();
    if (level >= Last(levelSteps)) return Last(factors);
    // The first threshold is never compared: a level below it takes the first factor.
    for (std::size_t i = 0; i + 1 < levelSteps.size(); ++i) {
        if (level < levelSteps[i + 1]) return factors.at(i);
    }
    // Reached only when there is a single threshold and the level is below it.
    return 1;
}

// Entry 0 belongs to onboarding and easy levels index the table by their own number, so it needs
// an entry up to the highest easy level; a missing one throws. The same table serves speed and
// rate.
std::optional<float> GameData::EasyFactor() const {
    if (isOnBoardingLevel) return speedModifierOnEasyLevels.at(0);
    if (isEasyLevel()) return speedModifierOnEasyLevels.at(Level());
    return std::nullopt;
}

// The easy factor outranks everything in SpeedModifierCalculated, its debug freeze included, so
// DEBUG_ballSpeed has no effect on easy or onboarding levels.
float GameData::SpeedFactorInUse() {
    std::optional<float> easy = EasyFactor();
    return easy ? *easy : SpeedModifierCalculated();
}

float GameData::RateFactorInUse() {
    std::optional<float> easy = EasyFactor();
    return easy ? *easy : RateModifierCalculated();
}

// A call is a decision, not a query: it either spends the owed first shot or draws a random
// number. Ask once per shot and keep the answer.
bool GameData::DecideShot(int startLevel, bool& firstOwed, float chance) {
    int level = Level();
    if (level < startLevel) return false;
    if (FirstShotOwed(level, startLevel, firstOwed)) {
        firstOwed = false;
        return true;
    }
    return random().Value() <= chance;
}

bool GameData::isSequentialShot() {
    return DecideShot(sequentialShotsStartLevel, firstSeqeantialShot, sequentialShotChance);
}

bool GameData::isBombShot() {
    return DecideShot(bombLevelStartSpawn, firstBombSpawn, bombSpawnChance);
}

// Looks at the guarantee without spending it, unlike isSequentialShot.
bool GameData::FirstSequenceGuaranteed() const {
    return FirstShotOwed(Level(), sequentialShotsStartLevel, firstSeqeantialShot);
}

bool GameData::FirstBombGuaranteed() const {
    return FirstShotOwed(Level(), bombLevelStartSpawn, firstBombSpawn);
}

const engine::Prefab& GameData::CurrentLevelPrefab() {
    if (!DEBUG_freezeEnvIndex) {
        // Positions counted from 1: five levels to a layout from level 5 on, three from level 40.
        int level = Level();
        // Level 12 gives 1 + StepsToReach(8, 5) = 3, so index 2, shared by levels 10 to 14. Levels
        // 1 to 9 all give position 2, since StepsToReach starts at 1. Levels 40 to 42 give
        // position 1, the first layout again.
        int position = level <= 39 ? 1 + StepsToReach(level - 4, 5) : StepsToReach(level - 39, 3);
        // Past the last layout the positions start again from the first: the index wraps.
        SetDEBUG_envIndex(position - 1);
    }
    return levels.at(DB_envIndex);
}

const engine::Prefab& GameData::CurrentEasyLevelPrefab() {
    // A frozen index refers to the ordinary layouts, so this returns one of those even on an easy
    // level.
    if (DEBUG_freezeEnvIndex) return levels.at(DB_envIndex);
    return easyLevels.at(WrapIndex(Level() - 1, easyLevels.size()));
}

// The first call that finds the network reachable sets and stores the cohort, replacing what was
// there; later calls leave it alone. Offline, the current value is returned and the check stays
// open for a later call.
const std::string& GameData::MyCohort() {
    if (world().platform().network().IsReachable() && !myCohortChecked) {
        myCohort = kNoRunner;
        StoreCohort();
        myCohortChecked = true;
    }
    return myCohort;
}

void GameData::UpdateCohort() {
    if (!world().platform().network().IsReachable()) return;
    myCohort = world().Service<sdk::PublisherSdk>().PlayerCohort();
    StoreCohort();
}

void GameData::StoreCohort() {
    engine::Settings& settings = world().platform().settings();
    settings.SetString(myCohortKey, myCohort);
    settings.Save();
}

void GameData::SetLevel(int value) {
    // The same range that ReadStoredProfile accepts, so a level saved here is not rejected at the
    // next start.
    userData.level = std::clamp(value, 1, kHighestLevel);
    SaveUserData();
}

void GameData::SetSession(int value) {
    userData.session = value;
    SaveUserData();
}

void GameData::SetBestScore(int value) {
    userData.bestScore = value;
    SaveUserData();
}

void GameData::SetSound(bool value) {
    userData.sound = value;
    SaveUserData();
}

void GameData::SetVibration(bool value) {
    userData.vibration = value;
    SaveUserData();
}

void GameData::SetOnBoardingPassed(bool value) {
    userData.onBoardingPassed = value;
    SaveUserData();
}

void GameData::LoadUserData() {
    // A copy is needed because userData is reset to defaults on the next line. Members that the
    // record's version does not cover then keep those defaults: a version 1 record brings its
    // sound setting, but not vibration or onBoardingPassed.
    const game::UserData record = userData;
    userData = game::UserData();
    userData.level = record.level;
    userData.session = record.session;
    userData.bestScore = record.bestScore;
    if (record.dataVersion >= 1) userData.sound = record.sound;
    if (record.dataVersion >= 2) userData.vibration = record.vibration;
    if (record.dataVersion >= 3) userData.onBoardingPassed = record.onBoardingPassed;
    // One write for the whole record; it also replaces a file that was kept aside, so the usable
    // members of a bad file survive the next start too.
    SaveUserData();
}

// Members of the stored file that this code does not know are passed along in
// otherProfileMembers_, so a save does not drop them.
void GameData::SaveUserData() {
    userData.dataVersion = USER_DATA_VERSION;
    if (!profileSafeToSave_) return;
    Torvin::SettingsUtils(world().platform().storage())
        .Save(game::UserData::USER_DATA_KEY, userData, otherProfileMembers_);
}

// A file that could not be read stays in place, one with bad content is moved aside while its
// usable values are kept, and a sound one is simply taken over. With neither a record nor a
// problem, userData stays as it was.
void GameData::ReadStoredProfile() {
    const std::string& key = game::UserData::USER_DATA_KEY;
    Torvin::SettingsUtils records(world().platform().storage());
    Torvin::LoadedRecord<game::UserData> stored;
    try {
        stored = records.Load<game::UserData>(key);
    } catch (const std::exception& error) {
        // Out of memory, most likely: the file is there but was not read.
        stored = {};
        // Marked as a failed read, not as bad content, so the file is left in place instead of
        // being moved aside.
        stored.readFailed = true;
        stored.problem = std::string("could not be read (") + error.what() + ")";
    }
    // Set whatever the outcome, so it does not mean the read succeeded. After a failure, keeping
    // the file from being overwritten rests on HoldBack, which must also reach the separate
    // SettingsUtils object that SaveUserData creates.
    profileSafeToSave_ = true;
    if (stored.readFailed) {
        // The profile may be sound: it stays as it is, and nothing this run does replaces it.
        records.HoldBack(key);
        log().Warning("profile: " + Torvin::SettingsUtils::FileOf(key) + " " + stored.problem +
                      "; it is left as it is, and progress will not be saved in this run");
        return;
    }
    std::string problem = stored.problem;
    otherProfileMembers_ = std::move(stored.others);
    if (stored.record) {
        int level = stored.record->level;
        // Only the level falls back to its default; the other values are kept. The added problem
        // text still sends the file down the path that sets it aside.
        if (level < 1 || level > kHighestLevel) {
            problem += (problem.empty() ? "" : " and ") + std::string("has level ") +
                       std::to_string(level) + ", outside 1 to " + std::to_string(kHighestLevel);
            stored.record->level = game::UserData().level;
        }
        userData = *stored.record;
    }
    if (problem.empty()) return;

    std::string kept = stored.record ? "keeping its usable values" : "starting from the defaults";
    engine::KeepAsideResult moved = records.KeepAside(key);
    std::string outcome = "the file is kept as " + moved.keptAs;
    // Without a copy set aside, the save that follows in LoadUserData would overwrite the only
    // original, so saving is held back.
    if (!moved.ok()) {
        records.HoldBack(key);
        outcome = "and it could not be moved aside (" + moved.error +
                  "), so the profile will not be saved in this run";
    }
    log().Warning("profile: " + Torvin::SettingsUtils::FileOf(key) + " " + problem + "; " + kept +
                  ", " + outcome);
}

const engine::Prefab& GameData::CurrentPlayer() {
    if (!DEBUG_freezeBoyIndex) {
        int level = Level();
        int lastUnlock = LastUnlockLevel();
        // With unlock levels 0, 5, 10 and finalLevelPeriod 3, level 6 plays character 1 and levels
        // 11 to 13 play character 2. From level 14 the cycle starts: 14 to 16 play character 0, 17
        // to 19 character 1. The period must not be zero, as the cycle divides by it.
        if (level < lastUnlock + finalLevelPeriod + 1) {
            // The character unlocked by passing level S[i] plays from level S[i] + 1 on.
            int character = 0;
            for (std::size_t i = 0; i < skinUnlockOnLevel.size(); ++i) {
                // The last match wins, which is the newest character only while the unlock levels
                // ascend.
                if (skinUnlockOnLevel[i] < level) character = static_cast<int>(i);
            }
            SetDEBUG_boyIndex(character);
        } else {
            // Then each character plays finalLevelPeriod levels in turn; the setter wraps round.
            SetDEBUG_boyIndex((level - lastUnlock - finalLevelPeriod - 1) / finalLevelPeriod);
        }
    }
    // The index was wrapped to the length of inGamePlayers, so the rounded list needs at least as
    // many entries; a shorter one can throw.
    return UsesRoundedCharacters() ? inGamePlayersRounded.at(DB_boyIndex)
                                   : inGamePlayers.at(DB_boyIndex);
}

bool GameData::UsesRoundedCharacters() {
    return MyCohort() == kVoxel || DEBUG_voxelCharacters;
}

bool GameData::BallsRefToPlayers() const {
    // One level before the characters start to cycle, the level's balls take over.
    return !isOnBoardingLevel && Level() < LastUnlockLevel() + finalLevelPeriod;
}

bool GameData::isAllSkinsUnlocked() const {
    return Level() > LastUnlockLevel();
}

bool GameData::PassThisLevelUnlockScreen() const {
    return std::find(skinUnlockOnLevel.begin(), skinUnlockOnLevel.end(), Level()) !=
           skinUnlockOnLevel.end();
}

// The result 0 means either the first entry or no unlock on this level; PassThisLevelUnlockScreen
// tells the two apart.
int GameData::CurrentUnlockedCharacterIndex() const {
    auto unlocked = std::find(skinUnlockOnLevel.begin(), skinUnlockOnLevel.end(), Level());
    return unlocked == skinUnlockOnLevel.end()
               ? 0
               : static_cast<int>(unlocked - skinUnlockOnLevel.begin());
}

// Together with PreviousSkinWasAt this brackets the progress to the next unlock: with unlock
// levels 0, 5, 10, level 7 gives 10 here and 5 there. From the last unlock level on, both return
// 0.
int GameData::NextSkinOn() const {
    for (std::size_t i = 1; i < skinUnlockOnLevel.size(); ++i) {
        if (Level() < skinUnlockOnLevel[i]) return skinUnlockOnLevel[i];
    }
    return 0;
}

int GameData::PreviousSkinWasAt() const {
    for (std::size_t i = 0; i + 1 < skinUnlockOnLevel.size(); ++i) {
        if (skinUnlockOnLevel[i + 1] > Level()) return skinUnlockOnLevel[i];
    }
    return 0;
}

const engine::Prefab& GameData::CurrentUnlockedCharacter() {
    // Only the cohort picks the rounded display models; the console's switch does not.
    const std::vector<engine::Prefab>& models = MyCohort() == kVoxel ? skinsRounded : skins;
    return models.at(CurrentUnlockedCharacterIndex());
}

void GameData::SetBallPrefab(const engine::Prefab& value) {
    // While frozen, the requested template is ignored and the one picked by index stays in use.
    if (DEBUG_freezeBallIndex) {
        ballPrefab = DEBUG_ballPrefabsList.at(DB_ballIndex);
        return;
    }
    ballPrefab = value;
    auto found = std::find(DEBUG_ballPrefabsList.begin(), DEBUG_ballPrefabsList.end(), value);
    // A template missing from the list is position -1, which the wrap makes the last one.
    SetDEBUG_ballIndex(found == DEBUG_ballPrefabsList.end()
                           ? -1
                           : static_cast<int>(found - DEBUG_ballPrefabsList.begin()));
}

// Wrapping lets a step past either end come round to the other. An empty list gives 0, and the
// later lookup with at() throws.
void GameData::SetDEBUG_envIndex(int value) {
    DB_envIndex = WrapIndex(value, levels.size());
}

void GameData::SetDEBUG_boyIndex(int value) {
    DB_boyIndex = WrapIndex(value, inGamePlayers.size());
}

void GameData::SetDEBUG_ballIndex(int value) {
    DB_ballIndex = WrapIndex(value, DEBUG_ballPrefabsList.size());
}

int GameData::LastUnlockLevel() const {
    return Last(skinUnlockOnLevel);
}

// The wait restarts only through RewardedVideoShown, so that has to be called for every video
// shown.
bool GameData::IsTimePassToShowRV() const {
    return time().runTime() - lastRewardedVideoAt >= rewardedTimer;
}

void GameData::RewardedVideoShown() {
    lastRewardedVideoAt = time().runTime();
}

}  // namespace game
