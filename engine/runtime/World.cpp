#include "engine/runtime/World.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/scene/Behaviour.h"

namespace engine {

Log World::MakeLog(const WorldOptions& options) {
    // Ready before the platform loads its files, so their warnings reach game.log too.
    Log log;
    log.SetEcho(options.echoLog);
    if (!options.dataFolder.empty()) {
        std::error_code error;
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
        if (!problem.empty()) log.Warning(problem);
    }
    return log;
}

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
        if (!behaviour->alive()) continue;
        behaviour->started_ = true;
        Guard(*behaviour, "Start", [&] { behaviour->Start(); });
    }
}

void World::FixedStep() {
    time_.inFixedStep_ = true;
    ++time_.fixedStepCount_;
    RunDueStarts();
    ForEachRunning("FixedUpdate", Behaviour::kFixedUpdateHook,
                   [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(time_.fixedDeltaTime());
    routines_.ResumeWaiting(RoutinePass::FixedStep);
    time_.inFixedStep_ = false;
}

void World::Step(float realSeconds, const std::function<void()>& render) {
    time_.BeginFrame(realSeconds, paused());
    input_.BeginFrame();

    // Paused, the frame's game time is zero: the accumulator keeps what it held.
    fixedAccumulator_ += time_.deltaTime();
    while (fixedAccumulator_ >= time_.fixedDeltaTime()) {
        fixedAccumulator_ -= time_.fixedDeltaTime();
        FixedStep();
    }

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
