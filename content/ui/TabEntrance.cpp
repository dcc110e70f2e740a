/*
 * Drives a slide from elapsed time: enabling rewinds it and puts the element at its start, and
 * updates move it until it settles. Positions are worked out from the stored resting place, not
 * the current one, so repeated showings don't drift.
 */
#include "content/ui/TabEntrance.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
// Ease-out with an overshoot of about a tenth of the way.
float BackOut(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1; halfway it is already about 1.088, past the target.
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}
}  // namespace

void TabEntrance::Awake() {
    // Must be read before the first Place, which moves the element off its resting position.
    rest = GetComponent<engine::RectTransform>()->anchoredPosition();
}

void TabEntrance::OnEnable() {
    elapsed = 0.0f;
    arrived = false;
    Place(0.0f);
}

void TabEntrance::Update() {
    if (arrived) return;
    elapsed += time().deltaTime();
    // A zero or negative duration settles on the first update instead of dividing by it.
    const float t = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
    Place(t);
    if (t < 1.0f) return;
    // Set before the callback, so that a callback which shows the element again keeps the rewound
    // state.
    arrived = true;
    if (onArrived) onArrived();
}

void TabEntrance::Place(float t) {
    const float share = t >= 1.0f ? 1.0f : BackOut(t);
    GetComponent<engine::RectTransform>()->SetAnchoredPosition(rest + from * (1.0f - share));
}

}  // namespace content
