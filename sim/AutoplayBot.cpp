#include "sim/AutoplayBot.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/balls/Ball.h"
#include "game/core/GameData.h"
#include "game/player/Boy.h"
#include "game/player/PerfectPart.h"
#include "game/player/PowerUpBehavior.h"

namespace sim {

namespace {

// A player reads a screen for a moment before tapping its button, and taps again if nothing
// happened.
constexpr int kFramesToReadAScreen = 20;
constexpr int kFramesBeforeTappingAgain = 60;

// First guesses at how a drag moves the boy, corrected by watching him.
constexpr float kFirstDegreesPerSecond = 360.0f;
constexpr float kFirstMetresPerDegree = 0.01f;
// How much each new look corrects them.
constexpr float kLearningRate = 0.2f;

// Balls further to the side than this as they reach him are beyond any swing.
constexpr float kReachableSideways = 6.0f;
// The bat meets a ball only while it points this far ahead (cosine of its angle from forward).
constexpr float kLeastForwardPointing = 0.15f;
// Where on the bat a ball may meet it, as shares of the sweet spot's reach from the boy.
constexpr float kNearestMeeting = 0.15f;
constexpr float kFarthestMeeting = 1.2f;
// Turns are searched this finely, up to a whole turn either way.
constexpr float kTurnSearchStep = 3.0f;
constexpr float kLargestTurn = 360.0f;
// Costs of a candidate turn, in metres off the sweet spot: its size, and arriving late (a late
// bat is worse than any place on it, and the later the worse).
constexpr float kCostPerTurnedDegree = 0.004f;
constexpr float kLateCost = 3.0f;
constexpr float kLateCostPerSecond = 20.0f;
// Another ball takes over from the one followed when it arrives this much sooner.
constexpr float kSwitchSeconds = 0.15f;
// A turn smaller than this share of one frame's turn is not worth a drag.
constexpr float kDeadBandFrames = 0.6f;
// A finger at rest this long is lifted, so the next drag starts fresh.
constexpr int kFramesBeforeLifting = 15;
// A drag the boy has not answered for this many frames has lost the game's attention.
constexpr int kFramesBeforeGivingUpADrag = 3;
// A power-up is worth going for only while no ball arrives sooner than this; it is reached once
// he stands this close to it sideways (its trigger takes him from about a metre).
constexpr float kSecondsFreeForAPowerUp = 1.2f;
constexpr float kCloseEnoughToAPowerUp = 0.5f;
// Pickups further to the side than his slide can take him are left lying.
constexpr float kFarthestPowerUp = 8.0f;

float Cross(const engine::Vector2& a, const engine::Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

engine::Vector2 Flat(const engine::Vector3& v) {
    return {v.x, v.z};
}

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, Player player, std::uint32_t seed)
    : world_(world),
      player_(player),
      gameData_(world.scene().FindObjectOfType<game::GameData>()),
      finger_(world, gameData_ ? gameData_->InpurMinFingerDistanceToMove() : 0.1f),
      mash_(finger_, seed),
      reader_(world),
      degreesPerSecond_(kFirstDegreesPerSecond),
      metresPerDegree_(kFirstMetresPerDegree) {}

void AutoplayBot::Act() {
    const Screen before = screen_;
    ReadScreen();
    framesOnScreen_ = screen_ == before ? framesOnScreen_ + 1 : 1;
    if (screen_ == Screen::Playing) {
        switch (player_) {
            case Player::Skilled:
                Play();
                break;
            case Player::Mash:
                mash_.Act(world_.time().unscaledDeltaTime());
                break;
            case Player::Idle:
                if (finger_.pressed()) finger_.Lift();
                break;
        }
        return;
    }
    lastBoy_.reset();
    mash_.Rest();
    // Like a player after the continue, it sits through the video to its end.
    if (screen_ == Screen::Video) {
        if (finger_.pressed()) finger_.Lift();
        return;
    }
    TapTheScreensButton();
}

void AutoplayBot::ReadScreen() {
    const std::pair<Screen, const char*> screens[] = {
        {Screen::Advert, "CLOSE AD"},      {Screen::Video, "SKIP VIDEO"},
        {Screen::Continue, "WATCH VIDEO"}, {Screen::LevelPassed, "NEXT"},
        {Screen::GameOver, "RESTART"},     {Screen::Title, "PLAY"}};
    for (const auto& [screen, label] : screens) {
        if ((button_ = reader_.ButtonLabelled(label))) {
            screen_ = screen;
            return;
        }
    }
    screen_ = reader_.LabelShowing("NEW CHARACTER!") ? Screen::Unlocking : Screen::Playing;
}

void AutoplayBot::TapTheScreensButton() {
    if (finger_.pressed()) {
        finger_.Lift();
        return;
    }
    if (!button_) return;
    const int waited = framesOnScreen_ - kFramesToReadAScreen;
    if (waited >= 0 && waited % kFramesBeforeTappingAgain == 0) finger_.Tap(*button_);
}

void AutoplayBot::Play() {
    std::optional<BoyView> boy = LookAtBoy();
    if (!boy) {
        finger_.Steer(Drag::None);
        lastBoy_.reset();
        return;
    }
    LearnHowHeMoves(*boy);
    lastBoy_ = boy;

    std::optional<float> turn;
    std::optional<IncomingBall> ball = BallToMeet(*boy);
    if (ball) turn = TurnToMeet(*boy, *ball);
    // With time to spare, a drag toward a power-up slides him onto it (and turns him with it).
    if (!ball || ball->arrival > kSecondsFreeForAPowerUp) {
        if (std::optional<float> slide = SlideToPowerUp(*boy)) {
            Turn(*slide / metresPerDegree_);
            return;
        }
    }
    // With nothing to meet, the bat goes back to pointing ahead, where the balls come from.
    Turn(turn.value_or(engine::DeltaAngle(boy->facing, 0.0f)));
}

std::optional<AutoplayBot::BoyView> AutoplayBot::LookAtBoy() {
    if (!gameData_) return std::nullopt;
    engine::Ref<game::Boy> boy = gameData_->Boy();
    if (!boy || !boy->gameObject().activeInHierarchy()) return std::nullopt;
    BoyView view;
    view.position = boy->transform().position();
    const float yaw = engine::EulerAngles(boy->transform().rotation()).y;
    view.facing = engine::DeltaAngle(0.0f, yaw);
    engine::Ref<game::PerfectPart> sweetSpot =
        boy->CharacterRoot().gameObject().GetComponentInChildren<game::PerfectPart>();
    if (!sweetSpot) return std::nullopt;
    engine::Vector3 spot = sweetSpot->transform().position();
    if (auto collider = sweetSpot->GetComponent<engine::Collider>()) {
        spot = sweetSpot->transform().TransformPoint(collider->center);
    }
    view.sweetSpotReach = engine::Magnitude(Flat(spot) - Flat(view.position));
    return view;
}

std::optional<AutoplayBot::IncomingBall> AutoplayBot::BallToMeet(const BoyView& boy) {
    std::optional<IncomingBall> urgent;
    std::optional<IncomingBall> followed;
    for (const auto& ball : world_.scene().FindObjectsOfType<game::Ball>()) {
        if (!ball->_rigidbody) continue;
        IncomingBall seen;
        seen.ball = ball;
        seen.position = Flat(ball->transform().position());
        seen.velocity = Flat(ball->_rigidbody->velocity());
        // Only balls coming at him, at the height he can reach.
        if (seen.velocity.y >= -0.5f) continue;
        if (std::abs(ball->transform().position().y - boy.position.y) > 1.5f) continue;
        seen.arrival = (seen.position.y - boy.position.z) / -seen.velocity.y;
        if (seen.arrival < -0.1f) continue;
        const float sideways = seen.position.x + seen.velocity.x * seen.arrival - boy.position.x;
        if (std::abs(sideways) > kReachableSideways) continue;
        if (!urgent || seen.arrival < urgent->arrival) urgent = seen;
        if (ball == followed_) followed = seen;
    }
    if (followed && urgent && urgent->arrival > followed->arrival - kSwitchSeconds) {
        urgent = followed;
    }
    followed_ = urgent ? urgent->ball : nullptr;
    return urgent;
}

std::optional<float> AutoplayBot::TurnToMeet(const BoyView& boy, const IncomingBall& ball) const {
    const float sweetSpot = boy.sweetSpotReach;
    std::optional<float> best;
    float bestCost = std::numeric_limits<float>::max();
    for (float turn = -kLargestTurn; turn <= kLargestTurn; turn += kTurnSearchStep) {
        const float facing = (boy.facing + turn) * engine::kDeg2Rad;
        const engine::Vector2 pointing(std::sin(facing), std::cos(facing));
        if (pointing.y < kLeastForwardPointing) continue;
        // A turn slides him the same way.
        const engine::Vector2 standing(boy.position.x + turn * metresPerDegree_, boy.position.z);
        // Where the ball's path crosses the bat's line: `along` metres out along the bat, after
        // `seconds`.
        const float across = Cross(pointing, ball.velocity);
        if (std::abs(across) < 1e-4f) continue;
        const engine::Vector2 gap = ball.position - standing;
        const float along = Cross(gap, ball.velocity) / across;
        const float seconds = Cross(gap, pointing) / across;
        if (seconds <= 0.0f) continue;
        if (along < kNearestMeeting * sweetSpot || along > kFarthestMeeting * sweetSpot) continue;
        const float turning = std::abs(turn) / degreesPerSecond_;
        float cost = std::abs(along - sweetSpot) + kCostPerTurnedDegree * std::abs(turn);
        if (turning > seconds) cost += kLateCost + kLateCostPerSecond * (turning - seconds);
        if (cost < bestCost) {
            bestCost = cost;
            best = turn;
        }
    }
    return best;
}

std::optional<float> AutoplayBot::SlideToPowerUp(const BoyView& boy) const {
    std::optional<float> nearest;
    for (const auto& pickup : world_.scene().FindObjectsOfType<game::PowerUpBehavior>()) {
        const float slide = pickup->transform().position().x - boy.position.x;
        if (std::abs(slide) > kFarthestPowerUp) continue;
        if (!nearest || std::abs(slide) < std::abs(*nearest)) nearest = slide;
    }
    if (nearest && std::abs(*nearest) < kCloseEnoughToAPowerUp) return std::nullopt;
    return nearest;
}

void AutoplayBot::LearnHowHeMoves(const BoyView& boy) {
    if (!lastBoy_ || lastDrag_ == Drag::None) return;
    const float seconds = world_.time().deltaTime();
    const float turned = std::abs(engine::DeltaAngle(lastBoy_->facing, boy.facing));
    const float slid = std::abs(boy.position.x - lastBoy_->position.x);
    if (turned < 0.1f || seconds <= 0.0f) {
        ++framesUnanswered_;
        return;
    }
    framesUnanswered_ = 0;
    degreesPerSecond_ += kLearningRate * (turned / seconds - degreesPerSecond_);
    metresPerDegree_ += kLearningRate * (slid / turned - metresPerDegree_);
}

void AutoplayBot::Turn(float degrees) {
    const float oneFrame = degreesPerSecond_ * world_.time().deltaTime();
    Drag drag = Drag::None;
    if (std::abs(degrees) > kDeadBandFrames * oneFrame)
        drag = degrees > 0 ? Drag::Right : Drag::Left;

    if (drag == Drag::None) {
        ++framesStill_;
    } else {
        framesStill_ = 0;
    }
    if (finger_.pressed() &&
        (framesStill_ > kFramesBeforeLifting || framesUnanswered_ >= kFramesBeforeGivingUpADrag)) {
        finger_.Lift();
        framesUnanswered_ = 0;
        lastDrag_ = Drag::None;
        return;
    }
    const bool wasPressed = finger_.pressed();
    finger_.Steer(drag);
    // A finger just put down moves nothing this frame.
    lastDrag_ = wasPressed && finger_.pressed() ? drag : Drag::None;
}

}  // namespace sim
