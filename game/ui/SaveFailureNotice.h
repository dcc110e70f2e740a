#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Tells the player, once, that progress is not being saved: the data folder is full or
// read-only, or a record could not be read and is not to be written over in this run. The
// notice stays up a few seconds and never comes back in the same run, so a failing disk does
// not nag at every save.
class SaveFailureNotice : public engine::Behaviour {
public:
    static constexpr const char* kText = "PROGRESS IS NOT BEING SAVED";

    // The notice's panel, hidden until a save fails.
    engine::Ref<engine::GameObject> notice;
    // Seconds the notice stays up (real time: it shows over the pause screen too).
    float showSeconds = 4.0f;

    SaveFailureNotice() { runsWhilePaused = true; }

    void Update() override;
    bool Shown() const { return shown_; }

private:
    bool shown_ = false;
    float shownFor_ = 0.0f;
};

}  // namespace game
