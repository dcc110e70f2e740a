#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/platform/Platform.h"
#include "engine/runtime/AppLife.h"
#include "engine/runtime/FrameInput.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

class Object;
class PhysicsWorld;

// Who holds a world paused: the game (its pause screen) or a tool over it (the debug console).
// Each lets go of its own hold only.
enum class PauseHolder { Game, Tool };

struct WorldOptions {
    std::uint32_t seed = 1;
    // Where settings, records and game.log live; empty keeps them in memory for this run.
    std::filesystem::path dataFolder;
    bool online = false;
    // Whether log lines are echoed to stderr.
    bool echoLog = true;
};

// One game world: its scene, clock, random numbers, input, physics, routines and platform
// services. Nothing is global, so tests can run many worlds side by side.
class World {
public:
    explicit World(const WorldOptions& options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    PhysicsWorld& physics() { return *physics_; }
    RoutineScheduler& routines() { return routines_; }
    Platform& platform() { return platform_; }
    AppLife& appLife() { return appLife_; }

    // A paused world keeps drawing and taking input, but its game time stands still: no fixed
    // steps, no physics, and only behaviours that run while paused (the UI) get their Update,
    // LateUpdate and routines. The time scale keeps its value, so a slow motion goes on where it
    // was. The world is paused while the application is not in front, and while the game holds
    // it paused (its pause screen).
    bool paused() const { return pauseHeld_ || toolPauseHeld_ || !appLife_.inFront(); }
    bool pauseHeld() const { return pauseHeld_; }
    void HoldPaused(bool held, PauseHolder holder = PauseHolder::Game) {
        (holder == PauseHolder::Game ? pauseHeld_ : toolPauseHeld_) = held;
    }

    // A per-world service of a layer above the engine (an SDK stand-in, an audio backend),
    // created from the world on first use: T(World&). The engine knows nothing of T.
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>(*this));
        return *static_cast<T*>(slot.get());
    }

    // One frame of `realSeconds`: input, fixed steps (FixedUpdate, physics, contacts, routines
    // waiting for a step), Start and Update, routines, LateUpdate, `render`, routines waiting
    // for the end of the frame, then the frees of what was destroyed.
    void Step(float realSeconds, const std::function<void()>& render = {});

    // Recording at the world's input boundary: from the next Step on, `tap` receives each
    // frame's time and everything the hosts told the world before it (pointer, keys, commands,
    // app-life events, a new screen size), pointer positions in canvas units. Every frame puts
    // pointer positions on a fine canvas grid (1/64 unit) before the game sees them, so the
    // recorded session and its replay read the same bits.
    // An empty tap stops the recording.
    using FrameTap = std::function<void(const FrameInput&)>;
    void RecordInput(FrameTap tap);
    // Playback: tells the world what a recorded frame received, as the hosts did; the caller
    // then steps it by frame.seconds.
    void Feed(const FrameInput& frame);
    // The app-life events recorded since the last frame.
    const std::vector<AppEvent>& recordedLife() const { return recordedLife_; }

    // Runs a hook of `where`; an exception is logged with the object's name and the frame goes on.
    template <class F>
    void Guard(const Object& where, const char* hook, F&& call) {
        try {
            call();
        } catch (...) {
            ReportException(where, hook, std::current_exception());
        }
    }
    void ReportException(const Object& where, const char* hook, std::exception_ptr error);
    // Exceptions caught at hook and routine boundaries so far; tests expect none.
    int caughtErrors() const { return caughtErrors_; }

private:
    static Log MakeLog(const WorldOptions& options);
    void FixedStep();
    FrameInput TakeRecordedInput();
    // Screen pixels per canvas reference unit.
    float CanvasScale() const;
    // Pointer positions lie on a grid of kCanvasGrid steps per canvas unit, recorded or not:
    // a point on the grid stays where it is when it is put on it again, so a recorded session,
    // its replay and a run never recorded give the game the same bits.
    static constexpr float kCanvasGrid = 64.0f;
    Vector2 CanvasPoint(const Vector2& screenPoint) const;
    void PutPointerOnCanvasGrid();
    void RunDueStarts();
    template <class Hook>
    void ForEachRunning(const char* name, std::uint8_t hookBit, Hook hook);

    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    Platform platform_;
    AppLife appLife_;
    std::unique_ptr<PhysicsWorld> physics_;
    RoutineScheduler routines_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<Scene> scene_;
    double fixedAccumulator_ = 0.0;
    int caughtErrors_ = 0;
    bool pauseHeld_ = false;
    bool toolPauseHeld_ = false;
    FrameTap tap_;
    int tapLifeListener_ = 0;
    std::vector<AppEvent> recordedLife_;
    int recordedWidth_ = 0;
    int recordedHeight_ = 0;
};

}  // namespace engine
