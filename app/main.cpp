#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <iostream>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/CommandLine.h"
#include "app/FirstFrameReport.h"
#include "app/ReplayLoading.h"
#include "app/SessionRecording.h"
#include "app/StatsCommand.h"
#include "content/BuildScene.h"
#include "content/ui/DebugConsoleWindow.h"
#include "content/ui/Palette.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/sdl/SdlHost.h"
#include "engine/runtime/World.h"
#include "engine/ui/draw/UiFontAtlas.h"
#include "game/core/GameData.h"
#include "game/debug/DebugConsole.h"
#include "sdk/ads/AdNetwork.h"
#include "sim/AutoplayRun.h"
#include "sim/LevelReport.h"
#include "sim/SessionSummary.h"
#include "sim/showcase/ShowcaseScene.h"

namespace {

// Taken during static initialisation, before main: the process start as near as the program sees
// it, for the time-to-first-frame figure.
const engine::SdlHost::Clock::time_point kProcessStart = engine::SdlHost::Clock::now();

engine::WorldOptions WorldOptionsFor(const app::Options& options) {
    engine::WorldOptions world;
    world.seed = options.seed;
    world.online = options.online;
    world.dataFolder = options.dataFolder;
    return world;
}

// Builds the real scene headless and prints one JSON line per level.
int Describe(const app::Options& options) {
    engine::WorldOptions worldOptions = WorldOptionsFor(options);
    // stdout carries the JSON lines and nothing else.
    worldOptions.echoLog = false;
    // No data folder: describing a level leaves the player's files alone.
    worldOptions.dataFolder.clear();
    engine::World world(worldOptions);
    content::BuildScene(world, {options.cohort});
    auto data = world.scene().FindObjectOfType<game::GameData>();
    // As the game does on its first frame, before anything reads the cohort.
    data->UpdateCohort();
    const app::DescribeOptions& describe = options.describe.value();
    for (int level : describe.levels) {
        std::cout << sim::LevelReport(*data, level, describe.onboarding).dump() << '\n';
    }
    return 0;
}

void BuildWorld(engine::World& world, const app::Options& options) {
    if (options.showcase) {
        sim::BuildShowcaseScene(world);
        return;
    }
    content::BuildScene(world, {options.cohort});
    if (options.level)
        world.scene().FindObjectOfType<game::GameData>()->StartAtLevel(*options.level);
    auto console = world.scene().FindObjectOfType<game::DebugConsole>();
    if (!console) return;
    console->SetTesterSession(options.tester);
    if (options.debugConsole) console->OpenTab();
}

// A window session keeps its replay always, a headless one when --record names a file.
std::unique_ptr<app::SessionRecording> StartRecording(engine::World& world,
                                                      const app::Options& options,
                                                      nlohmann::ordered_json header) {
    if (options.headless && options.record.empty()) return nullptr;
    return std::make_unique<app::SessionRecording>(world, options, std::move(header));
}

// The bot plays in the window at the fixed frame time of the headless host, paced to the
// display, so a seed plays the same game in either.
class WindowAutoplayHost final : public sim::AutoplayHost {
public:
    explicit WindowAutoplayHost(engine::SdlHost::Session& session) : session_(session) {}

    bool StepFrame() override { return session_.StepFrame(kFrameSeconds); }
    // Whole frames, drawing included, the wait for the display's pace not.
    engine::FrameCostReport CostReport() const override { return session_.report().costs; }

private:
    engine::SdlHost::Session& session_;
};

// stdout gets the bot's one summary line. A run cut short by the frame limit or a closed window
// still prints what it did, and fails.
int Autoplay(engine::World& world, sim::AutoplayHost& host, const app::Options& options) {
    sim::AutoplayRun run(world, host, options.player, options.seed);
    const int rounds = options.rounds.value_or(sim::AutoplayRun::RoundLimitFor(options.levels));
    const int frameLimit = options.frames.value_or(sim::AutoplayRun::FrameLimitFor(rounds));
    sim::AutoplaySummary summary = run.Play(options.levels, rounds, frameLimit);
    std::cout << summary.Json().dump() << std::endl;
    if (summary.saveFailures > 0) {
        std::cerr << "cove: " << summary.saveFailures
                  << " save(s) of progress failed; the log says why\n";
        return 1;
    }
    if (summary.finished) return 0;
    std::cerr << "cove: the bot stopped "
              << (summary.frames < frameLimit
                      ? std::string("when the window closed")
                      : "at the frame limit (" + std::to_string(summary.frames) + " frames)")
              << " with " << summary.levelsPassed << " of " << options.levels
              << " levels passed and " << summary.rounds << " of " << rounds << " rounds played\n";
    return 1;
}

int ScreenshotFailed(const app::Options& options, const engine::WindowRunReport& report) {
    std::cerr << "cove: cannot write the screenshot " << options.screenshot.string() << ": "
              << (report.screenshotError.empty() ? "no frame was drawn" : report.screenshotError)
              << '\n';
    return 1;
}

int PlayInWindow(engine::World& world, const app::Options& options, nlohmann::ordered_json header) {
    engine::WindowOptions window;
    window.width = options.window.width;
    window.height = options.window.height;
    window.fullscreen = options.fullscreen;
    window.sound = !options.mute;
    window.background = content::palette::kWindowBackground;
    // The scene is built, and the UI's font baked, while the window opens, which takes longer:
    // neither touches the other until the host runs the world.
    std::future<std::unique_ptr<engine::UiFontAtlas>> built = std::async(std::launch::async, [&] {
        BuildWorld(world, options);
        return std::make_unique<engine::UiFontAtlas>();
    });
    engine::SdlHost host(window, kProcessStart);
    host.SetUiFont(built.get());
    std::unique_ptr<app::SessionRecording> recording =
        StartRecording(world, options, std::move(header));
    content::DebugConsoleWindow console(world, [&recording](const std::string& description) {
        return recording->SaveBugReport(description);
    });
    host.SetDebugWindows([&console] { console.Draw(); });
    if (options.reportFirstFrame)
        host.SetFrameShown(app::FirstFrameReport(kProcessStart, std::cerr));
    if (options.autoplay) {
        // The bot's finger is the only pointer, so the game replays as it does headless.
        engine::SdlHost::Session session(host, world, false);
        WindowAutoplayHost bot(session);
        int code = Autoplay(world, bot, options);
        if (!recording->Finish()) code = 1;
        // However the run ended, its last frame.
        if (!options.screenshot.empty() && !session.Screenshot(options.screenshot))
            return ScreenshotFailed(options, session.report());
        return code;
    }
    engine::WindowRunReport report =
        host.Run(world, options.frames.value_or(-1), options.screenshot);
    const engine::FrameCostReport& costs = report.costs;
    std::printf(
        "frames %d, mean %.2f ms (%.0f fps), p90 %.2f ms, p99 %.2f ms, worst %.2f ms, "
        "first frame after %.1f ms\n",
        report.frames, costs.meanMs, costs.meanMs > 0.0 ? 1000.0 / costs.meanMs : 0.0,
        costs.percentile90Ms, costs.percentile99Ms, costs.worstMs, report.firstFrameMs);
    std::fflush(stdout);
    const bool recorded = recording->Finish();
    if (!options.screenshot.empty() && !report.screenshotWritten)
        return ScreenshotFailed(options, report);
    return recorded ? 0 : 1;
}

// The ad network's load delays follow the run's seed; in a window the player closes the ads.
void ConfigureAds(engine::World& world, const app::Options& options) {
    sdk::AdNetwork& network = world.Service<sdk::AdNetwork>();
    sdk::AdNetworkConfig config = network.config();
    config.seed = options.seed;
    if (!options.headless) config.selfCloseAfter.reset();
    network.Configure(config);
}

// One game per data folder: a second one would save over the first one's progress. Held before
// the world reads or writes anything there; nullopt to go on, else the code to exit with.
std::optional<int> RefuseAHeldFolder(const engine::DataFolderLock& lock,
                                     const app::Options& options) {
    if (lock.state() == engine::DataFolderLock::State::Unavailable && !options.dataFolder.empty()) {
        std::cerr << "cove: warning: " << lock.error()
                  << "; another copy of the game on this folder would not be stopped\n";
    }
    if (lock.state() != engine::DataFolderLock::State::Busy) return std::nullopt;
    std::cerr << "cove: " << lock.error() << '\n';
    if (!options.headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cannonball Cove", lock.error().c_str(),
                                 nullptr);
    }
    return 2;
}

// Plays a replay's frames back as its session's hosts gave them, then what came after the
// last frame (the window closing); `step` runs one frame and is false once it cannot.
bool PlayFrames(engine::World& world, const engine::Replay& replay,
                const std::function<bool(float seconds)>& step) {
    for (const engine::FrameInput& frame : replay.frames) {
        world.Feed(frame);
        if (!step(frame.seconds)) return false;
    }
    world.Feed({0.0f, replay.After()});
    return true;
}

// cove --replay FILE: stdout gets the session's summary line; a recorded line that differs
// fails the run.
int PlayReplay(const app::Options& options) {
    std::string error;
    std::unique_ptr<app::LoadedReplay> loaded = app::LoadReplay(options.replay, error);
    if (!loaded) {
        std::cerr << "cove: " << error << '\n';
        return 2;
    }
    const app::Options& session = loaded->session();
    const engine::Replay& replay = loaded->replay();
    engine::World world(WorldOptionsFor(session));
    ConfigureAds(world, session);
    BuildWorld(world, session);
    bool played = false;
    if (options.headless) {
        played = PlayFrames(world, replay, [&world](float seconds) {
            world.Step(seconds);
            return true;
        });
    } else {
        engine::WindowOptions window;
        window.width = session.window.width;
        window.height = session.window.height;
        window.sound = !options.mute;
        engine::SdlHost host(window, kProcessStart);
        // The panel as the tester saw it, so the replay's frames look like the session's.
        content::DebugConsoleWindow console(
            world, [](const std::string&) { return std::string("A replay saves no bug report."); });
        host.SetDebugWindows([&console] { console.Draw(); });
        engine::SdlHost::Session shown(host, world, false);
        played =
            PlayFrames(world, replay, [&shown](float seconds) { return shown.StepFrame(seconds); });
        if (!options.screenshot.empty() && !shown.Screenshot(options.screenshot))
            return ScreenshotFailed(options, shown.report());
    }
    const nlohmann::ordered_json summary = sim::SessionSummary(world);
    std::cout << summary.dump() << std::endl;
    if (!played) {
        std::cerr << "cove: the window closed before the replay ended\n";
        return 1;
    }
    auto recorded = replay.end.find("summary");
    if (recorded != replay.end.end() && *recorded != summary) {
        std::cerr << "cove: the replay went another way than its session, which ended with "
                  << recorded->dump() << '\n';
        return 1;
    }
    return 0;
}

int Play(const app::Options& options) {
    // A replay plays in a data folder of its own.
    if (!options.replay.empty()) return PlayReplay(options);
    const engine::DataFolderLock lock(options.dataFolder);
    if (std::optional<int> refused = RefuseAHeldFolder(lock, options)) return *refused;
    // Before the world loads the profile: the replay starts from the files as they are now.
    nlohmann::ordered_json header = app::SessionHeader(options);
    engine::World world(WorldOptionsFor(options));
    ConfigureAds(world, options);
    if (!options.headless) return PlayInWindow(world, options, std::move(header));
    BuildWorld(world, options);
    std::unique_ptr<app::SessionRecording> recording =
        StartRecording(world, options, std::move(header));
    engine::HeadlessHost host(world);
    int code = 0;
    if (options.autoplay) {
        sim::HeadlessAutoplayHost bot(host);
        code = Autoplay(world, bot, options);
    } else {
        host.StepFrames(*options.frames);
        engine::FrameCostReport cost = host.CostReport();
        std::printf("frames %d, mean %.3f ms, p90 %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                    cost.frames, cost.meanMs, cost.percentile90Ms, cost.percentile99Ms,
                    cost.worstMs);
        std::fflush(stdout);
    }
    if (recording && !recording->Finish()) code = 1;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    try {
        const app::Options& options = *parsed.options;
        if (options.stats) {
            return app::RunStatsCommand(*options.stats, std::cout, std::cerr);
        }
        return options.describe ? Describe(options) : Play(options);
    } catch (const engine::WindowTooLarge& error) {
        std::cerr << "cove: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "cove: " << error.what() << '\n';
        return 1;
    }
}
