#pragma once

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GameData;

// Lays coins on a bridge half when it lands: straight, in lanes or in a wave.
class BridgeCoinSpawner : public engine::Behaviour {
public:
    // m: the half's length and the widths the coins spread over; the coins' height above it.
    float bridgeLength = 35.0f;
    float bridgeWidth = 6.0f;
    float newPatternBridgeWidth = 6.0f;
    float spawnCoinHeight = 2.0f;
    // m either side of the middle that the wave pattern swings across.
    float waveAmplitude = 2.0f;
    // The wave uses the sine (true) or the cosine (false).
    bool sin = true;
    engine::Vector3 xSpawnPos{0.0f};
    engine::Ref<engine::Transform> coinsParent;
    engine::Ref<engine::Transform> bridgeBody;

    void Awake() override;

    void SpawnCoins();
    void SpawnCoinsStraight(const engine::Vector3& startSpawnPosition,
                            const engine::Vector3& finishSpawnPosition);
    void SpawnCoinsLanes(const engine::Vector3& startSpawnPosition,
                         const engine::Vector3& finishSpawnPosition);
    void SpawnCoinsSinCos(const engine::Vector3& startSpawnPosition,
                          const engine::Vector3& finishSpawnPosition);

private:
    void SpawnCoin(const engine::Vector3& position);

    engine::Ref<GameData> gameData;
};

}  // namespace game
