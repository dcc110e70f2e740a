/*
 * Sets a flag on a ball while it is inside this trigger and clears it on exit, and separately
 * turns a ball into a perfect hit after a short wait. The wait runs as a routine ending in
 * CheckHittedFromBack, which acts on the ball first and then gives GameCore its position.
 */
#include "game/player/PerfectPart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/flow/GameCore.h"

namespace game {

namespace {

// Gives null for a collider without the ball tag, so callers test the result.
engine::Ref<Ball> BallOf(const engine::Collider& collider) {
    return collider.CompareTag(contract::kTagBall) ? collider.GetComponentInParent<Ball>()
                                                   : nullptr;
}

}  // namespace

void PerfectPart::Awake() {
    gameData = FindObjectOfType<GameData>();
    gameCore = FindObjectOfType<GameCore>();
}

// A dead boy's bat marks nothing, but a ball leaving the sweet spot is always unmarked.
void PerfectPart::OnTriggerEnter(engine::Collider& other) {
    if (!gameData->boyIsAlive) return;
    if (engine::Ref<Ball> ball = BallOf(other)) ball->wasHittedByPerfect = true;
}

void PerfectPart::OnTriggerExit(engine::Collider& other) {
    if (engine::Ref<Ball> ball = BallOf(other)) ball->wasHittedByPerfect = false;
}

void PerfectPart::CheckHittedFromBackDelayed(Ball& ball) {
    StartRoutine(CheckHittedFromBackAfterSteps(ball));
}

engine::Routine PerfectPart::CheckHittedFromBackAfterSteps(engine::Ref<Ball> ball) {
    // The velocity tested afterwards is the one left after these physics steps, not the one at the
    // call.
    co_await engine::NextFixedStep();
    co_await engine::NextFixedStep();
    // The ball may have been cleared meanwhile.
    if (ball) CheckHittedFromBack(*ball);
}

void PerfectPart::CheckHittedFromBack(Ball& ball) {
    // A z velocity of -3 or 0 gets the extra bounce first; +3 goes straight to the strong bounce.
    if (ball._rigidbody->velocity().z <= 0.0f) ball.BackHitBounce();
    ball.BounceStrongTargetMode();
    ball.PerfectHit();
    gameCore->PerfectHit(ball.transform().position());
}

}  // namespace game
