/*
 * Holds one constant row per power-up kind and the lookups that turn a kind or a pickup's integer
 * code into that row. The rows carry pointers to members, so the caller supplies the boy or the
 * manager when using one. A kind, its code and its row index are the same number, which a
 * compile-time check enforces.
 */
#include "game/player/PowerUpKinds.h"

#include <array>
#include <cstddef>

#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/player/PowerUpsManager.h"

namespace game {

namespace {

constexpr std::array kRows = {
    PowerUpRow{PowerUpKind::BigBat, "Big Bat", &GameData::PowerUpNameBigBat, &Boy::SuperBitPowerUp,
               &Boy::bitIsBig, &Boy::SmallBitSize, &PowerUpsManager::superBitPowerUpStartSpawnLevel,
               &PowerUpsManager::superBitPowerUpFirstSpawn, &PowerUpsManager::superBitPowerUp},
    PowerUpRow{PowerUpKind::SuperSpin, "Super Spin", &GameData::PowerUpNameSuperSpin,
               &Boy::SuperSpinPowerUp, &Boy::superSpinIsOn, &Boy::SuperSpinIsOver,
               &PowerUpsManager::superSpinPowerUpStartSpawnLevel,
               &PowerUpsManager::superSpinPowerUpFirstSpawn, &PowerUpsManager::superSpinPowerUp},
    PowerUpRow{PowerUpKind::Clones, "Clones", &GameData::PowerUpNameClons, &Boy::SuperClonesPowerUp,
               &Boy::hasClones, &Boy::SuperClonesIsOver,
               &PowerUpsManager::clonesPowerUpStartSpawnLevel,
               &PowerUpsManager::clonesPowerUpFirstSpawn, &PowerUpsManager::clonesPowerUp},
};

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Were SuperSpin's row first, index 0 would meet kind 1 and the build would stop.
        if (static_cast<std::size_t>(kRows[i].kind) != i) return false;
    }
    return true;
}
static_assert(InKindOrder(), "a kind's row stands at its place in PowerUpKind");

}  // namespace

std::span<const PowerUpRow> PowerUpRows() {
    return kRows;
}

const PowerUpRow& PowerUpRowOf(PowerUpKind kind) {
    return kRows[static_cast<std::size_t>(kind)];
}

int PowerUpCode(PowerUpKind kind) {
    return static_cast<int>(kind);
}

const PowerUpRow* PowerUpRowOfCode(int code) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three rows,
    // code 2 passes and 3 gives null.
    if (code < 0 || static_cast<std::size_t>(code) >= kRows.size()) return nullptr;
    return &kRows[static_cast<std::size_t>(code)];
}

}  // namespace game
