/*
 * Times and places the shots of a round. One routine adds up frame time until a random pause has
 * passed, then places a ball in free mode, starts a separate sequence routine, or fires once from
 * a ship or the onboarding point. Whichever way it is made, a ball joins one shared list and is
 * then told how to launch. The spawn height is read from the boy at each start, so he must exist
 * by then.
 */
#include "game/balls/BallSpawner.h"

#include <utility>

#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/balls/Ball.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace game {

namespace {

const engine::Vector3 kRight{1, 0, 0};
const engine::Vector3 kForward{0, 0, 1};

// Call only while a level with a current zone exists, since neither is tested here.
PlayZone& CurrentZone(GameData& data) {
    return *data.CurrentLevel()->CurrentPlayZone();
}

}  // namespace

void BallSpawner::Awake() {
    gameData = FindObjectOfType<GameData>();
}

// Stopping first keeps a restart from leaving two timing loops running at once.
void BallSpawner::StartBallSpawning() {
    StopBallSpawning();
    ballSpawnHeight_ = gameData->Boy()->transform().position().y;
    spawningRoutine_ = StartRoutine(Spawning());
}

void BallSpawner::StopBallSpawning() {
    StopRoutine(spawningRoutine_);
}

// Sets the count instead of adding to it, so repeated calls never queue more than one batch.
void BallSpawner::SpawnDirectionToLeft() {
    needToSpawnLeftAmount_ = ifBorderThenSpawnThisAmountToOppositeDirecton;
}

void BallSpawner::SpawnDirectionToRight() {
    needToSpawnRightAmount_ = ifBorderThenSpawnThisAmountToOppositeDirecton;
}

engine::Routine BallSpawner::Spawning() {
    float pause = 0.0f;
    float t = 0.0f;
    for (;;) {
        t += time().deltaTime();
        // Time keeps running while the ships sail in, so the first shot comes the moment they
        // are all in place.
        if (t >= pause && (gameData->targetsReadyToShot || gameData->isOnBoardingLevel)) {
            if (!isTargetMode) {
                SpawnBall();
            } else if (gameData->isSequentialShot()) {
                // Not awaited: the next pause already counts down while the sequence is still
                // firing.
                StartRoutine(SequentialShots());
                gameData->SetSequenceShotSpawned(gameData->SequenceShotSpawned() + 1);
            } else {
                SpawnBallAtRandomTarget();
            }
            // Drawn anew after each shot; a 3 s pause at a rate factor of 1.5 becomes 2 s.
            pause = gameData->BallSpawnRandomTimer() / gameData->RateFactorInUse();
            t = 0.0f;
        }
        co_await engine::NextFrame();
    }
}

void BallSpawner::SpawnBallAtRandomTarget() {
    // Only the onboarding layout has its own spawn point. When the console skips that layout
    // the round stays an onboarding round, and its shots come from the ships.
    engine::Ref<engine::Transform> onboardingPoint =
        gameData->isOnBoardingLevel ? gameData->CurrentLevel()->OnBoardingBallSpawnPoint()
                                    : engine::Ref<engine::Transform>();
    // Tested before the sound, so an empty zone stays silent.
    if (!onboardingPoint && CurrentZone(*gameData).Targets().empty()) return;
    gameData->AudioManager()->PlayTargetAttack();
    engine::Ref<Ball> ball;
    if (onboardingPoint) {
        // Bypasses ChooseBallOrBomb, so this shot is never a bomb and has to raise the ball count
        // itself.
        ball = Instantiate(gameData->BallPrefab(), onboardingPoint->position(),
                           engine::Quaternion(), ballParent.Get())
                   .GetComponent<Ball>();
        gameData->SetBallsSpawned(gameData->BallsSpawned() + 1);
    } else {
        PlayZone& zone = CurrentZone(*gameData);
        if (!zone.RandomTarget()) return;
        // The shot comes from a second, independent draw.
        ball = ChooseBallOrBomb(zone.RandomTarget()->RandomSpawnPoint()->position());
    }
    balls_.push_back(ball);
    ball->StartPushFromTarget(ballSpawnHeight_);
}

engine::Ref<Ball> BallSpawner::ChooseBallOrBomb(const engine::Vector3& ballSpawnPos) {
    // Asked once, so the prefab and the counter raised below agree.
    bool isBomb = gameData->isBombShot();
    const engine::Prefab& prefab = isBomb ? gameData->BombPrefab() : gameData->BallPrefab();
    engine::Ref<Ball> ball =
        Instantiate(prefab, ballSpawnPos, engine::Quaternion(), ballParent.Get())
            .GetComponent<Ball>();
    if (isBomb) {
        gameData->SetBombsSpawned(gameData->BombsSpawned() + 1);
    } else {
        gameData->SetBallsSpawned(gameData->BallsSpawned() + 1);
    }
    return ball;
}

engine::Routine BallSpawner::SequentialShots() {
    engine::Ref<Target> ship = CurrentZone(*gameData).RandomTarget();
    if (!ship) co_return;  // no open ship to fire from
    engine::Ref<engine::Transform> canon = ship->RandomSpawnPoint();
    engine::Vector3 boyPosition = gameData->Boy()->transform().position();
    engine::Vector3 canonPosition = canon->position();
    // Shifts the aim from the boy toward the cannon's side: with the boy at x 0, the cannon at 5
    // and a width of 2, the x part is -5 + 2 = -3.
    float sign = boyPosition.x <= canonPosition.x ? 1.0f : -1.0f;
    // One line for the whole sequence, so its balls fly parallel.
    engine::Vector3 direction = engine::Normalized(
        boyPosition - canonPosition + kRight * (gameData->BallSpawnRandomWidth() * sign) +
        kForward * gameData->BallSpawnPushVerticalOffset());
    // Starting from zero makes the first ball wait a full interval too: three balls at 0.2 s leave
    // at about 0.2, 0.4 and 0.6 s.
    float t = 0.0f;
    int fired = 0;
    int count = gameData->SequentialShotRandomAmount();
    while (fired < count) {
        if (!canon) co_return;  // its ship has sunk
        t += time().deltaTime();
        if (t >= gameData->SequentialShotSpawnTimer()) {
            t = 0.0f;
            SequentialBallSpawn(*canon, direction);
            // Counts the attempt even if the zone has emptied and no ball was made, so the
            // sequence still ends.
            ++fired;
        }
        co_await engine::NextFrame();
    }
}

// shootPos is the sequence's shared direction, not a point. These balls leave BallsSpawned alone;
// Spawning counts the sequence as a whole.
void BallSpawner::SequentialBallSpawn(engine::Transform& canon, const engine::Vector3& shootPos) {
    if (!gameData->isOnBoardingLevel && CurrentZone(*gameData).Targets().empty()) return;
    gameData->AudioManager()->PlayTargetAttack();
    engine::Ref<Ball> ball = Instantiate(gameData->BallPrefab(), canon.position(),
                                         engine::Quaternion(), ballParent.Get())
                                 .GetComponent<Ball>();
    balls_.push_back(ball);
    ball->SequentialShot(shootPos);
    ball->StartPushFromTarget(ballSpawnHeight_);
}

void BallSpawner::SpawnBall() {
    engine::Vector3 boyPosition = gameData->Boy()->transform().position();
    float x;
    // Forced sides use the full width and run out left before right. With the boy at x 2 and a
    // maximum width of 4, a left ball starts at -2.
    if (needToSpawnLeftAmount_ > 0) {
        x = boyPosition.x - gameData->ballSpawnMaxWidth;
        --needToSpawnLeftAmount_;
    } else if (needToSpawnRightAmount_ > 0) {
        x = boyPosition.x + gameData->ballSpawnMaxWidth;
        --needToSpawnRightAmount_;
    } else {
        float width = gameData->BallSpawnRandomWidth();
        x = boyPosition.x + width * gameData->RandomSign();
    }
    engine::Vector3 position{x, ballSpawnHeight_, boyPosition.z + ballSpawnDistance};
    engine::Ref<Ball> ball = ChooseBallOrBomb(position);
    balls_.push_back(ball);
    ball->StartPush();
}

// Matches by identity, so a ball no longer listed changes nothing.
void BallSpawner::RemoveBall(Ball& ball) {
    std::erase_if(balls_, [&ball](const engine::Ref<Ball>& entry) { return entry == &ball; });
}

void BallSpawner::RemoveExistingBalls() {
    // The list is emptied before the loop, so a RemoveBall call made during it cannot disturb the
    // iteration.
    for (const engine::Ref<Ball>& ball : std::exchange(balls_, {})) {
        if (ball) ball->Destroy(0.0f);
    }
}

void BallSpawner::HardRemoveExistingBalls() {
    for (const engine::Ref<Ball>& ball : std::exchange(balls_, {})) {
        if (ball) Destroy(ball->gameObject());
    }
}

}  // namespace game
