/*
 * Logs pointer events frame by frame and drives two fill images from the world's clock.
 */
#include "sim/showcase/InputReporter.h"

#include <cmath>
#include <string>

#include "engine/ui/Image.h"

namespace sim {

namespace {
std::string At(const engine::Vector3& position) {
    return std::to_string(static_cast<int>(std::lround(position.x))) + " " +
           std::to_string(static_cast<int>(std::lround(position.y)));
}
}  // namespace

void InputReporter::Update() {
    engine::Input& pointer = input();
    if (pointer.PointerDown()) log().Info("pointer down at " + At(pointer.pointerPosition()));
    // A held pointer is reported when it has moved, so a drag leaves a trail of lines.
    if (pointer.PointerHeld() && wasHeld_ && pointer.pointerPosition() != lastHeld_) {
        log().Info("pointer held at " + At(pointer.pointerPosition()));
    }
    lastHeld_ = pointer.pointerPosition();
    if (pointer.PointerUp()) log().Info("pointer up at " + At(pointer.pointerPosition()));
    // Cleared on the frame of the release, so a press right after it is not logged as a held move
    // from the old position.
    wasHeld_ = pointer.PointerHeld() && !pointer.PointerUp();

    // One cycle takes 4 seconds: at 5 seconds, 1.25 leaves 0.25, so one image is a quarter full
    // and the other three quarters.
    float cycle = std::fmod(time().time() * 0.25f, 1.0f);
    if (radialFill) radialFill->SetFillAmount(cycle);
    if (horizontalFill) horizontalFill->SetFillAmount(1.0f - cycle);
}

}  // namespace sim
