/*
 * Runs a spawn check in three stages: an entry point sets the sideways and height offsets,
 * SpawnCheck chooses a kind or a random draw from the level, and Spawn places the pickup with
 * those offsets. The offsets travel in fields, so both must be set before SpawnCheck is called.
 * All kinds share one counter of failed checks, which Spawn resets.
 */
#include "game/player/PowerUpsManager.h"

#include <string_view>

#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"

namespace game {

namespace {
constexpr std::string_view kMixPowerUp = "MixPowerUp";
}  // namespace

void PowerUpsManager::Awake() {
    gameData = FindObjectOfType<GameData>();
}

float PowerUpsManager::RandomSpawnDistance() {
    return random().Range(spawnDistanceMin, spawnDistanceMax);
}

void PowerUpsManager::CheckForStartPowerUp() {
    // Clears the height a next-stage check may have left, so the pickup lies at spawnYPos alone.
    spawnYPosModifier = 0;
    // The distance is drawn before the side.
    const float distance = RandomSpawnDistance();
    xModifier = distance * gameData->RandomSign();
    SpawnCheck();
}

void PowerUpsManager::CheckForNextStagePowerUp() {
    spawnYPosModifier = gameData->CurrentLevel()->CurrentPlayZone()->transform().position().y;
    xModifier = RandomSpawnDistance();
    // With the boy at x = 3 and a distance of 7, the offset becomes -7 and the pickup lies at x =
    // -4. A boy at exactly 0 gets it on the negative side.
    if (gameData->Boy()->transform().position().x >= 0) xModifier = -xModifier;
    SpawnCheck();
}

void PowerUpsManager::PowerUpAfterDeath() {
    // A full counter makes either kind of check spawn whatever the draw. Where the level allows no
    // kind, nothing spawns and the counter stays full for a later check.
    powerUpNotSpawnedCount = powerUpNotSpawnedMaxCount;
    CheckForStartPowerUp();
}

void PowerUpsManager::SpawnCheck() {
    const int level = gameData->Level();
    // Thresholds are tested from the highest down, so the newest kind wins: with the defaults,
    // level 20 gives clones, 15 super spin, 6 the big bat and 5 nothing. The cohort skips the
    // level limits altogether.
    if (gameData->MyCohort() == kMixPowerUp || level >= mixingPowerUps) {
        RandomCheck();
    } else if (level >= clonesPowerUpStartSpawnLevel) {
        KindCheck(Kind::Clones);
    } else if (level >= superSpinPowerUpStartSpawnLevel) {
        KindCheck(Kind::SuperSpin);
    } else if (level >= superBitPowerUpStartSpawnLevel) {
        KindCheck(Kind::BigBat);
    }
}

bool PowerUpsManager::ChanceTest(int startLevel, bool& firstSpawn) {
    const int level = gameData->Level();
    if (level < startLevel) return false;
    // The flag belongs to the caller's kind and is used up here. Above the start level it is
    // ignored, so an unused first spawn is not made up later.
    if (level == startLevel && firstSpawn) {
        firstSpawn = false;
        return true;
    }
    return random().Value() <= spawnChance;
}

void PowerUpsManager::KindCheck(Kind kind) {
    bool passed = false;
    switch (kind) {
        case Kind::BigBat:
            passed = ChanceTest(superBitPowerUpStartSpawnLevel, superBitPowerUpFirstSpawn);
            break;
        case Kind::SuperSpin:
            passed = ChanceTest(superSpinPowerUpStartSpawnLevel, superSpinPowerUpFirstSpawn);
            break;
        case Kind::Clones:
            passed = ChanceTest(clonesPowerUpStartSpawnLevel, clonesPowerUpFirstSpawn);
            break;
    }
    // With a maximum of 4, four failures bring the count to 4 and the fifth check spawns even if
    // its draw fails.
    if (!passed && powerUpNotSpawnedCount < powerUpNotSpawnedMaxCount) {
        ++powerUpNotSpawnedCount;
        return;
    }
    Spawn(kind);
}

void PowerUpsManager::RandomCheck() {
    if (random().Value() < spawnChance || powerUpNotSpawnedCount >= powerUpNotSpawnedMaxCount) {
        // The number drawn is cast straight to Kind, so the enum must keep its three values
        // running from 0 to 2.
        Spawn(static_cast<Kind>(random().RangeInclusive(0, 2)));
    } else {
        ++powerUpNotSpawnedCount;
    }
}

const engine::Prefab& PowerUpsManager::Template(Kind kind) const {
    switch (kind) {
        case Kind::SuperSpin:
            return superSpinPowerUp;
        case Kind::Clones:
            return clonesPowerUp;
        case Kind::BigBat:
            break;
    }
    return superBitPowerUp;
}

// Under the zone's object, so a pickup left lying goes when the zone is switched off.
void PowerUpsManager::Spawn(Kind kind) {
    powerUpNotSpawnedCount = 0;
    Level& level = *gameData->CurrentLevel();
    const engine::Vector3 position(gameData->Boy()->transform().position().x + xModifier,
                                   spawnYPos + spawnYPosModifier,
                                   level.CurrentPlayPos()->position().z - spawnZPosModifier);
    Instantiate(Template(kind), position, engine::Quaternion(),
                &level.CurrentPlayZone()->transform());
    gameData->SetPowerUpSpawned(gameData->PowerUpSpawned() + 1);
}

}  // namespace game
