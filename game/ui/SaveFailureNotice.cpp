/*
 * Polls the storage's failed write count every frame until it leaves zero, then shows the panel
 * and counts unscaled time until hiding it again.
 */
#include "game/ui/SaveFailureNotice.h"

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace game {

void SaveFailureNotice::Update() {
    if (!notice) return;
    if (!shown_) {
        if (world().platform().storage().failedWrites() == 0) return;
        shown_ = true;
        notice->SetActive(true);
        return;
    }
    if (!notice->activeSelf()) return;
    shownFor_ += time().unscaledDeltaTime();
    if (shownFor_ >= showSeconds) notice->SetActive(false);
}

}  // namespace game
