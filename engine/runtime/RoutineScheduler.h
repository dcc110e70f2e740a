#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

class World;

struct RoutineState {
    Routine::Handle coroutine;
    Behaviour* owner = nullptr;  // valid while the routine runs: owners stop theirs on teardown
    WaitKind wait = WaitKind::None;
    double due = 0.0;             // game time, for Seconds
    std::int64_t frameStamp = 0;  // frame of the wait, for NextFrame and Seconds
    std::uint64_t passStamp = 0;  // resume pass of the wait, for the other kinds
    std::shared_ptr<RoutineState> awaited;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool finished = false;
    bool resuming = false;
};

// Runs every routine of a world in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    // Resumes, in start order, the routines whose wait ends at this pass: after Update for
    // NextFrame and Seconds, after each physics step, at the end of the frame.
    void ResumeWaiting(RoutinePass pass);
    // A handle that reads as started and already ended.
    static RoutineHandle Ended();
    // Ends every routine at once (world teardown).
    void StopAll();
    std::size_t activeCount() const;

private:
    friend class RoutineHandle;
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool IsDue(const RoutineState& state, RoutinePass pass) const;

    World& world_;
    std::vector<std::shared_ptr<RoutineState>> active_;
    std::uint64_t pass_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
