#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {
class GameData;
}

namespace content {

// The lives left, as a row of hearts under the score: as many hearts as the round's lives,
// each full while its life is left. A life lost pops its heart up and fades it to an empty
// shell, so a hit reads at a glance; a refill fills them again at once.
class LivesHearts : public engine::Behaviour {
public:
    // The hearts' fills, left to right, one per life the longest round gives.
    std::vector<engine::Ref<engine::Image>> hearts;
    // From one heart's centre to the next; the row is centred on its element.
    float spacing = 0.0f;
    engine::Color fullColor;
    engine::Color emptyColor;
    // The pop and fade of a heart whose life is lost.
    float loseSeconds = 0.4f;
    float losePop = 1.6f;

    // How many hearts stand for `basicLives`, and how many of `shown` are full with `lives`
    // left: a part of a life still counts, nothing below none.
    static int ShownHearts(float basicLives, int slots);
    static int FullHearts(float lives, int shown);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<game::GameData> gameData;
    // Seconds since each heart lost its life, below zero while it is full.
    std::vector<float> sinceLost;
};

}  // namespace content
