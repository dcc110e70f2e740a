#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace game {

class GameData;
struct PowerUpRow;

// Decides whether a power-up pickup is placed on the island and which one, and places it beside
// the boy. The newest kind the level has unlocked is offered, or any kind from the mixing level
// on (and always in the "MixPowerUp" cohort). A check that fails by chance counts
// up; after `powerUpNotSpawnedMaxCount` failures in a row the next check spawns for sure. The
// first check at exactly a kind's start level spawns for sure, once per run of the game.
class PowerUpsManager : public engine::Behaviour {
public:
    // The chance (0-1) that a check spawns a pickup, and the failed checks in a row after
    // which the next one spawns for sure.
    float spawnChance = 1;
    int powerUpNotSpawnedMaxCount = 4;
    // Each kind arrives once the player has settled into the one before; the kinds' rows
    // (PowerUpKinds.cpp) name these fields.
    int superBitPowerUpStartSpawnLevel = 6;
    bool superBitPowerUpFirstSpawn = true;
    int superSpinPowerUpStartSpawnLevel = 13;
    bool superSpinPowerUpFirstSpawn = true;
    int clonesPowerUpStartSpawnLevel = 18;
    bool clonesPowerUpFirstSpawn = true;
    int mixingPowerUps = 24;
    // Sideways distance of a pickup from the boy, metres.
    float spawnDistanceMin = 5;
    float spawnDistanceMax = 10;
    // Height of a pickup above the zone's own height, metres.
    float spawnYPos = 0.359f;
    // How far behind the zone's player point (toward negative z) a pickup lies, metres.
    float spawnZPosModifier = 2;
    engine::Prefab superBitPowerUp;
    engine::Prefab superSpinPowerUp;
    engine::Prefab clonesPowerUp;
    // Failed checks since the last spawn.
    int powerUpNotSpawnedCount = 0;
    // The placement chosen for the next spawn.
    float xModifier = 0;
    float spawnYPosModifier = 0;

    void Awake() override;

    // A check with the pickup at a random side of the boy.
    void CheckForStartPowerUp();
    // A check with the pickup across the island's centre line from the boy, at the zone's height.
    void CheckForNextStagePowerUp();
    // A check that cannot fail where the level allows a kind: the continue after death.
    void PowerUpAfterDeath();

private:
    float RandomSpawnDistance();
    void SpawnCheck();
    void KindCheck(const PowerUpRow& kind);
    void RandomCheck();
    // The kind's chance test for this level, using up its owed first spawn.
    bool ChanceTest(const PowerUpRow& kind);
    void Spawn(const PowerUpRow& kind);

    engine::Ref<GameData> gameData;
};

}  // namespace game
