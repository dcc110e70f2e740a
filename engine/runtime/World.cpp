/*
 * Drives one world through its life and its frames. Step is the hub: it aligns queued pointer
 * positions, hands the pending input to the recording tap, advances the clock, then runs fixed
 * steps, hooks, routines, rendering and the frees in a fixed order. Hooks run through Guard, so an
 * exception is counted and logged while the frame goes on. Feed is the other end of the recording:
 * it turns a recorded frame back into the host calls that fill the input, after which Step treats
 * it like live input.
 */
#include "engine/runtime/World.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

Log World::MakeLog(const WorldOptions& options) {
    // Ready before the platform loads its files, so their warnings reach game.log too.
    Log log;
    log.SetEcho(options.echoLog);
    if (!options.dataFolder.empty()) {
        std::error_code error;
        // The error_code overload reports a failed creation through `error` instead of throwing a
        // filesystem error out of the constructor.
        std::filesystem::create_directories(options.dataFolder, error);
        std::filesystem::path file = options.dataFolder / "game.log";
        std::string problem;
        if (log.SetFile(file) == LogFile::OpenResult::NotAFile) {
            // A link could send the log anywhere and a pipe could hang the game: it moves aside
            // as a bad data file does, and a fresh log takes its place.
            KeepAsideResult moved = KeepAsidePath(file);
            if (moved.ok() && log.SetFile(file) == LogFile::OpenResult::Opened) {
                problem = "game.log was not a regular file; it is kept as " + moved.keptAs;
            } else {
                problem = "game.log is not a regular file and could not be moved aside (" +
                          moved.error + "); logging to the screen only";
            }
        }
        // Each run's lines begin with the build that wrote them, so a player's log names it.
        log.Info("version " + std::string(BuildVersion()));
        // Held back until here so that the version stays the first line of the run, even when the
        // log file had to be replaced.
        if (!problem.empty()) log.Warning(problem);
    }
    return log;
}

// Members are built in their declaration order, not the order written here: log_ precedes
// platform_, which takes it. Physics, routines and scene receive a world still under construction,
// so their constructors may use no more than the members declared before them.
World::World(const WorldOptions& options)
    : log_(MakeLog(options)),
      random_(options.seed),
      platform_(log_, PlatformOptions{options.dataFolder, options.online}),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      routines_(*this),
      scene_(std::make_unique<Scene>(*this)) {}

World::~World() {
    // Teardown hooks may still reach physics and routines, so the scene goes first.
    scene_.reset();
    routines_.StopAll();
}

// Rethrows the stored exception to learn its type: a std::exception gives its what(), anything
// else keeps the default text. `error` must not be null, since rethrowing a null exception_ptr is
// undefined.
void World::ReportException(const Object& where, const char* hook, std::exception_ptr error) {
    ++caughtErrors_;
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_.Error(std::string("exception in ") + hook + " of " + where.DebugName() + ": " + what);
}

template <class Hook>
void World::ForEachRunning(const char* name, std::uint8_t hookBit, Hook hook) {
    // Walked by index because a hook may add behaviours and reallocate the vector, which would
    // invalidate iterators. The fixed count also relies on the list not shrinking during a pass.
    const std::vector<Behaviour*>& behaviours = scene_->behaviours();
    // Behaviours added during the pass get their first call in the next one.
    for (std::size_t i = 0, count = behaviours.size(); i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if ((behaviour->idleHooks_ & hookBit) || !behaviour->alive() || !behaviour->enabled ||
            !behaviour->started_ || !behaviour->gameObject().activeInHierarchy() ||
            (paused() && !behaviour->runsWhilePaused)) {
            continue;
        }
        Guard(*behaviour, name, [&] { hook(*behaviour); });
    }
}

void World::RunDueStarts() {
    for (Behaviour* behaviour : scene_->TakeDueStarts()) {
        // A Start earlier in this batch may have destroyed this one.
        if (!behaviour->alive()) continue;
        // Set before the call, so a behaviour whose Start throws still counts as started and gets
        // its Update.
        behaviour->started_ = true;
        Guard(*behaviour, "Start", [&] { behaviour->Start(); });
    }
}

void World::FixedStep() {
    // While this is set, deltaTime() returns the fixed step to Start, FixedUpdate, contact events
    // and the routines resumed below.
    time_.inFixedStep_ = true;
    ++time_.fixedStepCount_;
    RunDueStarts();
    ForEachRunning("FixedUpdate", Behaviour::kFixedUpdateHook,
                   [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(time_.fixedDeltaTime());
    routines_.ResumeWaiting(RoutinePass::FixedStep);
    time_.inFixedStep_ = false;
}

// The smaller of the two ratios, so the whole reference area fits the screen. Screen keeps both
// sides at 1 or more, which keeps the scale above zero for the division in CanvasPoint.
float World::CanvasScale() const {
    return std::min(static_cast<float>(screen_.width()) / Canvas::kReferenceResolution.x,
                    static_cast<float>(screen_.height()) / Canvas::kReferenceResolution.y);
}

void World::RecordInput(FrameTap tap) {
    // Id 0 means no listener. The old one goes first, otherwise replacing a tap would record each
    // app event twice.
    if (tapLifeListener_ != 0) appLife_.RemoveListener(tapLifeListener_);
    tapLifeListener_ = 0;
    tap_ = std::move(tap);
    recordedLife_.clear();
    // The first recorded frame always says the screen's size.
    recordedWidth_ = 0;
    recordedHeight_ = 0;
    if (tap_) {
        tapLifeListener_ =
            appLife_.AddListener([this](AppEvent event) { recordedLife_.push_back(event); });
    }
}

// At a scale of 2, a screen x of 101.01 is 50.505 units; times 64 that is 3232.32, rounded to
// 3232, which gives 50.5 units.
Vector2 World::CanvasPoint(const Vector2& screenPoint) const {
    return glm::round(screenPoint / CanvasScale() * kCanvasGrid) / kCanvasGrid;
}

void World::PutPointerOnCanvasGrid() {
    const float scale = CanvasScale();
    for (Input::Event& event : input_.pending_)
        event.position = CanvasPoint(event.position) * scale;
}

// Copies the pending input without consuming it. Order is kept within each kind, but not between
// kinds: pointer events precede keys, and keys precede commands. The resize leads because Feed
// converts the later points with the scale that the new size gives.
FrameInput World::TakeRecordedInput() {
    FrameInput frame;
    if (screen_.width() != recordedWidth_ || screen_.height() != recordedHeight_) {
        recordedWidth_ = screen_.width();
        recordedHeight_ = screen_.height();
        InputEvent resize{InputEvent::Kind::Resize};
        resize.point =
            Vector2(static_cast<float>(recordedWidth_), static_cast<float>(recordedHeight_));
        frame.events.push_back(resize);
    }
    // The exchange empties the list, so each app event lands in one frame.
    for (AppEvent event : std::exchange(recordedLife_, {})) {
        InputEvent life{InputEvent::Kind::App};
        life.app = event;
        frame.events.push_back(life);
    }
    for (const Input::Event& event : input_.pending_) {
        InputEvent pointer{event.kind == Input::EventKind::Press     ? InputEvent::Kind::Press
                           : event.kind == Input::EventKind::Release ? InputEvent::Kind::Release
                                                                     : InputEvent::Kind::Move};
        pointer.point = CanvasPoint(event.position);
        frame.events.push_back(pointer);
    }
    for (Key key : input_.pendingKeys_) {
        InputEvent pressed{InputEvent::Kind::Key};
        pressed.key = key;
        frame.events.push_back(pressed);
    }
    for (const std::string& command : input_.pendingCommands_) {
        InputEvent posted{InputEvent::Kind::Command};
        posted.command = command;
        frame.events.push_back(posted);
    }
    return frame;
}

void World::Feed(const FrameInput& frame) {
    for (const InputEvent& event : frame.events) {
        switch (event.kind) {
            case InputEvent::Kind::Resize:
                screen_.SetSize(static_cast<int>(event.point.x), static_cast<int>(event.point.y));
                break;
            case InputEvent::Kind::App:
                appLife_.Notify(event.app);
                break;
            case InputEvent::Kind::Press:
                input_.PointerPressed(event.point * CanvasScale());
                break;
            case InputEvent::Kind::Move:
                input_.PointerMoved(event.point * CanvasScale());
                break;
            case InputEvent::Kind::Release:
                input_.PointerReleased(event.point * CanvasScale());
                break;
            case InputEvent::Kind::Key:
                input_.KeyPressed(event.key);
                break;
            case InputEvent::Kind::Command:
                input_.PostCommand(event.command);
                break;
        }
    }
}

void World::Step(float realSeconds, const std::function<void()>& render) {
    PutPointerOnCanvasGrid();
    // Must come before input_.BeginFrame(), while the pending lists still hold what the hosts
    // sent.
    if (tap_) {
        FrameInput frame = TakeRecordedInput();
        frame.seconds = realSeconds;
        tap_(frame);
    }
    time_.BeginFrame(realSeconds, paused());
    input_.BeginFrame();

    // Paused, the frame's game time is zero: the accumulator keeps what it held.
    fixedAccumulator_ += time_.deltaTime();
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries about 0.01 s into the
    // next frame. The step length is read again each time round, so a change made in FixedUpdate
    // counts from the next check on.
    while (fixedAccumulator_ >= time_.fixedDeltaTime()) {
        fixedAccumulator_ -= time_.fixedDeltaTime();
        FixedStep();
    }

    // Needed again after the fixed steps: a short frame may have run none, and a step may have
    // created behaviours that must start before their first Update.
    RunDueStarts();
    ForEachRunning("Update", Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
    routines_.ResumeWaiting(RoutinePass::Frame);
    scene_->ProcessDelayedDestroys();

    ForEachRunning("LateUpdate", Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
    if (render) render();
    routines_.ResumeWaiting(RoutinePass::EndOfFrame);
    // Colliders destroyed since the last physics step still owe their exits, which hand the
    // collider to the other side: they go out before its memory is freed.
    physics_->DeliverExitsOfDestroyed();
    scene_->CollectGarbage();
}

}  // namespace engine
