#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Types.h"
#include "engine/scene/Ref.h"
#include "sim/Finger.h"
#include "sim/MashingHand.h"
#include "sim/Player.h"
#include "sim/ScreenReader.h"

namespace engine {
class World;
}

namespace game {
class Ball;
class GameData;
}  // namespace game

namespace sim {

// Plays the game with one finger, as a person would. It looks at the screen (the buttons that
// are showing, the balls flying in, the boy and his bat) and acts only through the pointer: it
// taps the button of each screen and drags to turn the boy so that his bat meets the balls.
//
// That is the skilled player. The mashing player taps the same buttons but, while a round is on,
// only drags at random (its strokes seeded by `seed`); the idle player taps the buttons and never
// drags.
//
// Call Act once before every frame: it reads what the last frame left and places the finger for
// the next one. Deterministic: the same world and seed give the same touches.
class AutoplayBot {
public:
    // What the screen is showing, known by the button on it. An interstitial whose close button
    // has not appeared yet shows none: it reads as play; a new character's teaser has no button
    // and is known by its title.
    enum class Screen { Playing, Title, LevelPassed, Unlocking, GameOver, Continue, Advert, Video };

    explicit AutoplayBot(engine::World& world, Player player = Player::Skilled,
                         std::uint32_t seed = 1);

    void Act();

    Screen screen() const { return screen_; }
    Player player() const { return player_; }

private:
    // The boy as the player sees him: where he stands, which way he faces, where his bat is.
    struct BoyView {
        engine::Vector3 position{0.0f};
        // Degrees clockwise from straight ahead (+z), in (-180, 180].
        float facing = 0.0f;
        // How far from the boy the bat's sweet spot reaches.
        float sweetSpotReach = 0.0f;
    };
    // An incoming ball as seen on the sea's plane: where it is and where it goes.
    struct IncomingBall {
        engine::Ref<game::Ball> ball;
        engine::Vector2 position{0.0f};  // x, z
        engine::Vector2 velocity{0.0f};  // x, z per second
        // Seconds until it reaches the boy's depth.
        float arrival = 0.0f;
    };

    // Which screen shows, and where its button is.
    void ReadScreen();
    void TapTheScreensButton();
    void Play();
    std::optional<BoyView> LookAtBoy();
    // The ball to meet next: the one followed so far, unless another comes clearly sooner.
    std::optional<IncomingBall> BallToMeet(const BoyView& boy);
    // The signed turn, in degrees, that puts the sweet spot across the ball's path in time.
    std::optional<float> TurnToMeet(const BoyView& boy, const IncomingBall& ball) const;
    // How far to slide for the nearest power-up lying on the island, if there is one.
    std::optional<float> SlideToPowerUp(const BoyView& boy) const;
    void LearnHowHeMoves(const BoyView& boy);
    void Turn(float degrees);

    engine::World& world_;
    Player player_;
    engine::Ref<game::GameData> gameData_;
    Finger finger_;
    MashingHand mash_;
    ScreenReader reader_;
    Screen screen_ = Screen::Playing;
    std::optional<engine::Vector2> button_;
    int framesOnScreen_ = 0;

    // What the bot has learnt about a drag by watching the boy answer it.
    float degreesPerSecond_;
    float metresPerDegree_;
    Drag lastDrag_ = Drag::None;
    std::optional<BoyView> lastBoy_;
    engine::Ref<game::Ball> followed_;
    int framesStill_ = 0;
    int framesUnanswered_ = 0;
};

}  // namespace sim
