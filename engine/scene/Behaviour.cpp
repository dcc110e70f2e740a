/*
 * Ties routines to their behaviour: the scheduler runs them, while routines_ remembers which ones
 * to stop together.
 */
#include "engine/scene/Behaviour.h"

#include <algorithm>

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!alive() || !gameObject().activeInHierarchy()) {
        log().Warning("a routine cannot start on the inactive object " + DebugName());
        return RoutineScheduler::Ended();
    }
    // Ended handles are dropped only here, which keeps the list from growing with every start.
    std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.running(); });
    return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    world().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    // Taken out first, since a stop can resume a waiting routine that starts another and changes
    // routines_.
    std::vector<RoutineHandle> running = std::move(routines_);
    routines_.clear();
    for (const RoutineHandle& handle : running)
        world().routines().Stop(handle);
}

}  // namespace engine
