#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Ball;
class GameData;

// Fires the balls and bombs at the boy: after a random pause shortened by the difficulty, a
// single shot from a random ship's cannon or a quick sequence along one line (target mode), or
// balls on a line in front of the boy (free mode). Keeps the balls it made so rounds can clear
// them.
class BallSpawner : public engine::Behaviour {
public:
    // Free mode (unused by the levels) places balls at the ships' distance; after the boy reaches
    // a border, the next five balls come from the other side; balls come from the cannons.
    float ballSpawnDistance = 35.0f;
    int ifBorderThenSpawnThisAmountToOppositeDirecton = 5;
    bool isTargetMode = true;
    engine::Ref<engine::Transform> ballParent;

    void Awake() override;

    void StartBallSpawning();
    void StopBallSpawning();
    void SpawnDirectionToLeft();
    void SpawnDirectionToRight();
    void SpawnBallAtRandomTarget();
    void RemoveBall(Ball& ball);
    // Let the balls on their way to the boy shrink away.
    void RemoveExistingBalls();
    // Remove them in this frame.
    void HardRemoveExistingBalls();

    // Balls made and not yet batted back or cleared (entries may have died meanwhile).
    const std::vector<engine::Ref<Ball>>& balls() const { return balls_; }
    float ballSpawnHeight() const { return ballSpawnHeight_; }
    int needToSpawnLeftAmount() const { return needToSpawnLeftAmount_; }
    int needToSpawnRightAmount() const { return needToSpawnRightAmount_; }

private:
    void SpawnBall();
    engine::Ref<Ball> ChooseBallOrBomb(const engine::Vector3& ballSpawnPos);
    void SequentialBallSpawn(engine::Transform& canon, const engine::Vector3& shootPos);
    engine::Routine Spawning();
    engine::Routine SequentialShots();

    std::vector<engine::Ref<Ball>> balls_;
    engine::Ref<GameData> gameData;
    engine::RoutineHandle spawningRoutine_;
    int needToSpawnLeftAmount_ = 0;
    int needToSpawnRightAmount_ = 0;
    float ballSpawnHeight_ = 0.0f;
};

}  // namespace game
