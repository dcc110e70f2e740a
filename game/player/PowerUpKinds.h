#pragma once

#include <span>

#include "engine/scene/Prefab.h"

namespace game {

class Boy;
class PowerUpsManager;

// The power-up kinds, in the order the levels bring them in.
enum class PowerUpKind { BigBat, SuperSpin, Clones };

// Everything the game knows of one kind, so that nothing else lists the kinds: the pickup's
// code, the manager's offer, the boy's effect, the HUD's badge and the analytics all read these
// rows. A new kind is a row here plus its effect on the boy, its scene fields on the manager,
// and its looks in the scene (its pickup and its badge).
struct PowerUpRow {
    PowerUpKind kind;
    // On its pickup and its HUD badge ("Big Bat Pickup", "Big Bat Badge").
    const char* name;
    // The round's power-up name in the analytics while the effect runs.
    const char* (*analyticsName)();
    // The effect on the boy: its start when picked, whether it runs, its end when its time is up.
    void (Boy::*start)();
    bool (Boy::*inEffect)() const;
    void (Boy::*timeUp)();
    // The manager's scene fields for the kind: the level it arrives at, whether its first spawn
    // at that level is still owed, and its pickup template.
    int PowerUpsManager::*startSpawnLevel;
    bool PowerUpsManager::*firstSpawn;
    engine::Prefab PowerUpsManager::*pickup;
};

// Every kind, in the order of PowerUpKind.
std::span<const PowerUpRow> PowerUpRows();
const PowerUpRow& PowerUpRowOf(PowerUpKind kind);
// A pickup's code is its kind's place in the rows; null for a code of no kind.
int PowerUpCode(PowerUpKind kind);
const PowerUpRow* PowerUpRowOfCode(int code);

}  // namespace game
