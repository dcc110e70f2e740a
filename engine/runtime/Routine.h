#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "engine/runtime/Coroutine.h"

namespace engine {

class Behaviour;
struct RoutineState;

enum class WaitKind { None, NextFrame, Seconds, NextFixedStep, EndOfFrame, Routine };
// The points of the frame where waiting routines are resumed.
enum class RoutinePass { Frame, FixedStep, EndOfFrame };

// The return type of a timed routine (a C++20 coroutine). Write a routine as a member function
// returning Routine and start it with Behaviour::StartRoutine; inside, co_await NextFrame(),
// Seconds(s), NextFixedStep(), EndOfFrame() or another routine's handle.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        std::shared_ptr<RoutineState> awaited;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }
    Handle handle_;
};

// A started routine. It stays set after the routine has ended, so "was it ever started" is
// simply `if (handle)`. Awaiting a handle waits until that routine has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return state_ != nullptr; }
    bool running() const;
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle waiting) const noexcept {
        waiting.promise().wait = WaitKind::Routine;
        waiting.promise().awaited = state_;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend class Behaviour;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept {
        waiting.promise().wait = kind;
        waiting.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resume after the Update of the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// Resume at the first frame at least `seconds` of game time later (never the same frame), so
// slow motion stretches the wait.
inline WaitAwaiter Seconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// Resume after the next physics step and its contact events.
inline WaitAwaiter NextFixedStep() {
    return {WaitKind::NextFixedStep, 0.0};
}
// Resume at the end of this frame, after rendering.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

}  // namespace engine
