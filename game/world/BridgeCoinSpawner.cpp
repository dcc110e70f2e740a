/*
 * Places a row of coins along one bridge half, from end to end of its body at a fixed height.
 * SpawnCoins works out the two end points and picks the pattern: straight on early levels, then
 * lanes or a wave according to a flag in GameData that the bridge sets before its halves come
 * down. Each pattern steps a fraction along the line and adds a sideways offset, kept in
 * xSpawnPos, before SpawnCoin creates the coin.
 */
#include "game/world/BridgeCoinSpawner.h"

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"

namespace game {

namespace {
// The coin line runs along the world's z axis whatever the half's rotation.
const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);
const engine::Vector3 kForward(0.0f, 0.0f, 1.0f);

engine::Vector3 Along(const engine::Vector3& start, const engine::Vector3& finish, float f) {
    return start + (finish - start) * f;
}
}  // namespace

void BridgeCoinSpawner::Awake() {
    gameData = FindObjectOfType<GameData>();
}

// Coins belong to the wide-bridge walk only, where the player still steers the boy.
void BridgeCoinSpawner::SpawnCoins() {
    if (gameData->ThinBridgeWalk()) return;
    const engine::Vector3 centre = bridgeBody->position();
    const engine::Vector3 halfLength = kForward * (bridgeLength * 0.5f);
    const engine::Vector3 height = kUp * spawnCoinHeight;
    // With a length of 35 the line runs from 17.5 behind the body's centre to 17.5 ahead of it.
    const engine::Vector3 start = centre - halfLength + height;
    const engine::Vector3 finish = centre + halfLength + height;
    // The limit is inclusive: the level equal to it still gets straight coins.
    if (gameData->Level() <= gameData->spawnCoinsStraightTillLevel) {
        SpawnCoinsStraight(start, finish);
    } else if (gameData->CoinSpawnNewPattern()) {
        SpawnCoinsLanes(start, finish);
    } else {
        SpawnCoinsSinCos(start, finish);
    }
}

// From 1/n of the way to the finish point: never a coin on the start point.
void BridgeCoinSpawner::SpawnCoinsStraight(const engine::Vector3& startSpawnPosition,
                                           const engine::Vector3& finishSpawnPosition) {
    const int count = gameData->RandomCoinSpawnAmountOnPartOfBridge();
    xSpawnPos = engine::Vector3(0.0f);
    for (int i = 1; i <= count; ++i) {
        // Five coins land at 0.2, 0.4, 0.6, 0.8 and 1. A count of zero skips the loop, so the
        // division is never reached.
        const float f = static_cast<float>(i) / static_cast<float>(count);
        SpawnCoin(Along(startSpawnPosition, finishSpawnPosition, f) + xSpawnPos);
    }
}

// Runs of coins, each one lane further the same way than the one before, wrapping at the edges.
void BridgeCoinSpawner::SpawnCoinsLanes(const engine::Vector3& startSpawnPosition,
                                        const engine::Vector3& finishSpawnPosition) {
    const int sections = gameData->coinSpawnNewPatternSectionsAmount;
    const int lanes = gameData->coinSpawnNewPatternXPosSectionsAmount;
    const int coinsPerSection = gameData->coinSpawnNewPatternSectionCoinsAmount;
    const float laneWidth = newPatternBridgeWidth / static_cast<float>(lanes);
    // The direction is drawn once, so all the runs of this half drift the same way.
    const int step = random().Value() <= 0.5f ? -1 : 1;
    int lane = random().Index(lanes);
    const float coins = static_cast<float>(sections * coinsPerSection);
    for (int section = 0; section < sections; ++section) {
        lane += step;
        // Lanes count from 1. With three lanes, stepping up from 3 gives 4 and wraps to 1;
        // stepping down from 1 gives 0 and wraps to 3.
        if (lane > lanes) {
            lane -= lanes;
        } else if (lane <= 0) {
            lane += lanes;
        }
        // Width 6 and three lanes make each lane 2 wide, so lanes 1, 2 and 3 sit at x -2, 0 and 2.
        xSpawnPos = engine::Vector3(
            laneWidth * static_cast<float>(lane) + (laneWidth - newPatternBridgeWidth), 0.0f, 0.0f);
        for (int coin = 0; coin < coinsPerSection; ++coin) {
            // Counted across all runs from zero, so the first coin lies on the start point and the
            // last stops short of the finish: 3 runs of 4 go from 0 to 11/12.
            const float f = static_cast<float>(section * coinsPerSection + coin) / coins;
            SpawnCoin(Along(startSpawnPosition, finishSpawnPosition, f) + xSpawnPos);
        }
    }
}

void BridgeCoinSpawner::SpawnCoinsSinCos(const engine::Vector3& startSpawnPosition,
                                         const engine::Vector3& finishSpawnPosition) {
    const int count = gameData->RandomCoinSpawnAmountOnPartOfBridge();
    for (int i = 1; i <= count; ++i) {
        // The phase, in radians, grows with the coin's number and not with distance, so more coins
        // mean more swings over the same length. At width 6 the sixth coin has phase 1, and the
        // sine puts it about 1.68 to the side for an amplitude of 2.
        const float phase = static_cast<float>(i) / bridgeWidth;
        const float wave = sin ? std::sin(phase) : std::cos(phase);
        xSpawnPos = engine::Vector3(waveAmplitude * wave, 0.0f, 0.0f);
        const float f = static_cast<float>(i) / static_cast<float>(count);
        SpawnCoin(Along(startSpawnPosition, finishSpawnPosition, f) + xSpawnPos);
    }
}

void BridgeCoinSpawner::SpawnCoin(const engine::Vector3& position) {
    // A random turn about the vertical keeps neighbouring coins from facing the same way.
    Instantiate(gameData->CoinPrefab(), position,
                engine::Euler(0.0f, random().Range(0.0f, 360.0f), 0.0f), &*coinsParent);
}

}  // namespace game
