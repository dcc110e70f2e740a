/*
 * Redraws the whole row of hearts each late update from the basic and current lives it reads off
 * GameData. Nothing has to announce a lost life: a heart whose index is no longer below the full
 * count starts its own timer, and that timer drives its colour and scale. Awake must have found
 * the GameData before the first LateUpdate.
 */
#include "content/ui/LivesHearts.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"

namespace content {

// Rounds to the nearest whole heart, so 2.6 gives 3, and never asks for more hearts than there are
// slots.
int LivesHearts::ShownHearts(float basicLives, int slots) {
    return std::clamp(static_cast<int>(std::lround(basicLives)), 0, slots);
}

// Rounds up, so 0.2 of a life still fills one heart; zero or less fills none.
int LivesHearts::FullHearts(float lives, int shown) {
    return std::clamp(static_cast<int>(std::ceil(lives)), 0, shown);
}

void LivesHearts::Awake() {
    gameData = FindObjectOfType<game::GameData>();
}

void LivesHearts::LateUpdate() {
    const int slots = static_cast<int>(hearts.size());
    // The scene may hand over the hearts after this component woke.
    if (sinceLost.size() != hearts.size()) sinceLost.assign(hearts.size(), -1.0f);
    const int shown = ShownHearts(gameData->BoyBasicLifes(), slots);
    const int full = FullHearts(gameData->BoyCurrentLifes(), shown);
    for (int i = 0; i < slots; ++i) {
        engine::Image& heart = *hearts[i];
        // The shell behind the fill is the heart's own object.
        engine::GameObject& shell = heart.transform().parent()->gameObject();
        shell.SetActive(i < shown);
        // Centres the shown hearts: three at a spacing of 100 stand at -100, 0 and 100.
        shell.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * spacing, 0.0f});
        float& since = sinceLost[i];
        if (i < full) {
            since = -1.0f;
            heart.color = fullColor;
            heart.transform().SetLocalScale(engine::Vector3(1.0f));
            continue;
        }
        // The first frame after a loss starts at zero rather than adding a frame's time, so the
        // animation begins at full size. Unscaled time keeps it running when the game's time scale
        // is zero.
        since = since < 0.0f ? 0.0f : since + time().unscaledDeltaTime();
        const float t = loseSeconds > 0.0f ? std::min(since / loseSeconds, 1.0f) : 1.0f;
        heart.color = engine::Lerp(fullColor, emptyColor, t);
        // Up to the pop at a third of the way, then shrinking away into the shell.
        const float scale = t < 1.0f / 3.0f ? engine::Lerp(1.0f, losePop, t * 3.0f)
                                            : engine::Lerp(losePop, 0.0f, (t - 1.0f / 3.0f) * 1.5f);
        heart.transform().SetLocalScale(engine::Vector3(scale));
    }
}

}  // namespace content
