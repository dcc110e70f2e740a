#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace game {

// One row of points on the next-character bar: a point per level between two unlocks.
class NextCharacterNeedLevelBar : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> points;
    // The resting look every point goes back to.
    engine::Color pointDefaultColor = engine::colors::White;
    engine::Vector3 pointDefaultScale{1.0f};

    // Every point hidden at its resting look.
    void ResetPoints();
    // Shows the points below `index`; an index past the row does nothing.
    void ActivatePointsTill(int index);
    // Shows the points below `index`, then brings in point `index`; an index past the row does
    // nothing.
    void ActivatePoints(int index);
    // Shows point `index`.
    void AnimatePoint(int index);

private:
    // A beat for the point's own entrance; the scene's animation gives the look.
    engine::Routine PointAnimation();

    engine::RoutineHandle pointAnimationCoroutine;
};

}  // namespace game
