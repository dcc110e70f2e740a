/*
 * Each public check fixes the pickup's sideways offset and height in fields, then SpawnCheck
 * chooses between testing one kind and drawing from all the rows. Both paths share one count of
 * failures: a failed check raises it, and Spawn clears it and places the pickup. The offsets must
 * therefore be set before SpawnCheck runs.
 */
#include "game/player/PowerUpsManager.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpKinds.h"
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
    spawnYPosModifier = 0;
    // The distance is drawn before the side.
    const float distance = RandomSpawnDistance();
    xModifier = distance * gameData->RandomSign();
    SpawnCheck();
}

void PowerUpsManager::CheckForNextStagePowerUp() {
    spawnYPosModifier = gameData->CurrentLevel()->CurrentPlayZone()->transform().position().y;
    xModifier = RandomSpawnDistance();
    // Points the offset toward the centre line: a boy at x = 3 with a draw of 7 gets a pickup at x
    // = -4.
    if (gameData->Boy()->transform().position().x >= 0) xModifier = -xModifier;
    SpawnCheck();
}

void PowerUpsManager::PowerUpAfterDeath() {
    // A full count makes KindCheck and RandomCheck spawn whatever the draw.
    powerUpNotSpawnedCount = powerUpNotSpawnedMaxCount;
    CheckForStartPowerUp();
}

void PowerUpsManager::SpawnCheck() {
    const int level = gameData->Level();
    if (gameData->MyCohort() == kMixPowerUp || level >= mixingPowerUps) {
        RandomCheck();
        return;
    }
    // The newest kind the level has reached.
    const std::span<const PowerUpRow> kinds = PowerUpRows();
    // Walking back from the last row relies on start levels rising with the rows. With the
    // defaults, level 15 misses 18, meets 13 and offers SuperSpin; below 6 nothing is offered and
    // the count stays as it was.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        if (level >= this->*kind->startSpawnLevel) {
            KindCheck(*kind);
            return;
        }
    }
}

bool PowerUpsManager::ChanceTest(const PowerUpRow& kind) {
    const int level = gameData->Level();
    const int startLevel = this->*kind.startSpawnLevel;
    // A reference, so clearing it below changes the manager's own field.
    bool& firstSpawn = this->*kind.firstSpawn;
    if (level < startLevel) return false;
    if (level == startLevel && firstSpawn) {
        firstSpawn = false;
        return true;
    }
    return random().Value() <= spawnChance;
}

void PowerUpsManager::KindCheck(const PowerUpRow& kind) {
    // Tested even when the count is full, so a forced spawn at the start level also uses up the
    // owed one.
    const bool passed = ChanceTest(kind);
    if (!passed && powerUpNotSpawnedCount < powerUpNotSpawnedMaxCount) {
        ++powerUpNotSpawnedCount;
        return;
    }
    Spawn(kind);
}

void PowerUpsManager::RandomCheck() {
    if (random().Value() < spawnChance || powerUpNotSpawnedCount >= powerUpNotSpawnedMaxCount) {
        const std::span<const PowerUpRow> kinds = PowerUpRows();
        // Neither start levels nor owed first spawns are consulted here. Both ends can be drawn,
        // hence size - 1.
        Spawn(kinds[static_cast<std::size_t>(
            random().RangeInclusive(0, static_cast<int>(kinds.size()) - 1))]);
    } else {
        ++powerUpNotSpawnedCount;
    }
}

// Under the zone's object, so a pickup left lying goes when the zone is switched off.
void PowerUpsManager::Spawn(const PowerUpRow& kind) {
    powerUpNotSpawnedCount = 0;
    Level& level = *gameData->CurrentLevel();
    const engine::Vector3 position(gameData->Boy()->transform().position().x + xModifier,
                                   spawnYPos + spawnYPosModifier,
                                   level.CurrentPlayPos()->position().z - spawnZPosModifier);
    Instantiate(this->*kind.pickup, position, engine::Quaternion(),
                &level.CurrentPlayZone()->transform());
    gameData->SetPowerUpSpawned(gameData->PowerUpSpawned() + 1);
}

}  // namespace game
