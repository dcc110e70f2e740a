#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/scene/Behaviour.h"

namespace engine {

bool RoutineHandle::running() const {
    return state_ && !state_->finished;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->owner = &owner;
    active_.push_back(state);
    // Registered before its first step, so a StopAllRoutines inside that step reaches it.
    owner.routines_.push_back(RoutineHandle(state));
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state_ && !handle.state_->finished) Finish(handle.state_);
}

void RoutineScheduler::StopAll() {
    for (auto& state : std::vector(active_)) {
        if (!state->finished) Finish(state);
    }
    active_.clear();
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        active_.begin(), active_.end(), [](const auto& state) { return !state->finished; }));
}

RoutineHandle RoutineScheduler::Ended() {
    auto state = std::make_shared<RoutineState>();
    state->finished = true;
    return RoutineHandle(state);
}

bool RoutineScheduler::IsDue(const RoutineState& state, RoutinePass pass) const {
    if (state.finished || state.resuming) return false;
    if (world_.paused() && !state.owner->runsWhilePaused) return false;
    const Time& time = world_.time();
    switch (state.wait) {
        case WaitKind::NextFrame:
            return pass == RoutinePass::Frame && time.frameCount() > state.frameStamp;
        case WaitKind::Seconds:
            return pass == RoutinePass::Frame && time.frameCount() > state.frameStamp &&
                   time.timeAsDouble() >= state.due;
        case WaitKind::NextFixedStep:
            return pass == RoutinePass::FixedStep && pass_ > state.passStamp;
        case WaitKind::EndOfFrame:
            return pass == RoutinePass::EndOfFrame && pass_ > state.passStamp;
        case WaitKind::None:
        case WaitKind::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeWaiting(RoutinePass pass) {
    ++pass_;
    ++passDepth_;
    // Routines started during the pass join the end of the list and wait for a later pass.
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        if (!IsDue(*active_[i], pass)) continue;
        // A copy: a routine started by this one may grow the list under it.
        std::shared_ptr<RoutineState> state = active_[i];
        Resume(state);
    }
    if (--passDepth_ == 0) {
        std::erase_if(active_, [](const auto& state) { return state->finished; });
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    Routine::promise_type& promise = state->coroutine.promise();
    promise.wait = WaitKind::None;
    promise.awaited.reset();
    state->wait = WaitKind::None;
    state->resuming = true;
    state->coroutine.resume();
    state->resuming = false;

    if (promise.error) {
        world_.ReportException(*state->owner, "routine", promise.error);
        promise.error = nullptr;
        Finish(state);
        return;
    }
    if (state->finished || state->coroutine.done()) {
        // Stopped while it ran (it kept going to this wait), or it returned.
        Finish(state);
        return;
    }
    state->wait = promise.wait;
    state->due = world_.time().timeAsDouble() + promise.seconds;
    state->frameStamp = world_.time().frameCount();
    state->passStamp = pass_;
    if (state->wait == WaitKind::Routine) {
        state->awaited = promise.awaited;
        state->awaited->waiters.push_back(state);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    state->finished = true;
    if (state->resuming) return;  // Resume completes the finish once the step has suspended
    if (state->coroutine) {
        state->coroutine.destroy();
        state->coroutine = {};
    }
    state->awaited.reset();
    // Whoever waited for this routine goes on at once, in the order they started waiting.
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (waiter && !waiter->finished && !waiter->resuming && waiter->awaited == state) {
            Resume(waiter);
        }
    }
    if (passDepth_ == 0) {
        std::erase_if(active_,
                      [](const auto& entry) { return entry->finished && !entry->resuming; });
    }
}

}  // namespace engine
