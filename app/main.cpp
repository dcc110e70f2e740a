#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <iostream>
#include <limits>
#include <string>

#include "app/CommandLine.h"
#include "app/FirstFrameReport.h"
#include "app/StatsCommand.h"
#include "content/BuildScene.h"
#include "content/ui/DebugConsoleWindow.h"
#include "content/ui/Palette.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/sdl/SdlHost.h"
#include "engine/runtime/World.h"
#include "engine/ui/draw/UiFontAtlas.h"
#include "game/core/GameData.h"
#include "game/debug/DebugConsole.h"
#include "sdk/ads/AdNetwork.h"
#include "sim/AutoplayRun.h"
#include "sim/LevelReport.h"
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
    if (options.level) {
        // Before the first frame, when the round controller sets the level up.
        auto data = world.scene().FindObjectOfType<game::GameData>();
        data->SetOnBoardingPassed(true);
        data->SetLevel(*options.level);
    }
    if (options.debugConsole) world.scene().FindObjectOfType<game::DebugConsole>()->OpenTab();
}

// The bot plays in the window at the fixed frame time of the headless host, paced to the
// display, so a seed plays the same game in either.
class WindowAutoplayHost final : public sim::AutoplayHost {
public:
    explicit WindowAutoplayHost(engine::SdlHost::Session& session) : session_(session) {}

    bool StepFrame() override { return session_.StepFrame(kFrameSeconds); }
    // Whole frames, drawing and pacing included; the window keeps no percentile.
    engine::FrameCostReport CostReport() const override {
        const engine::WindowRunReport window = session_.report();
        return {window.frames, window.meanFrameMs, window.worstFrameMs,
                std::numeric_limits<double>::quiet_NaN()};
    }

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

int PlayInWindow(engine::World& world, const app::Options& options) {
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
    content::DebugConsoleWindow console(world);
    host.SetDebugWindows([&console] { console.Draw(); });
    if (options.reportFirstFrame)
        host.SetFrameShown(app::FirstFrameReport(kProcessStart, std::cerr));
    if (options.autoplay) {
        // The bot's finger is the only pointer, so the game replays as it does headless.
        engine::SdlHost::Session session(host, world, false);
        WindowAutoplayHost bot(session);
        const int code = Autoplay(world, bot, options);
        // However the run ended, its last frame.
        if (!options.screenshot.empty() && !session.Screenshot(options.screenshot))
            return ScreenshotFailed(options, session.report());
        return code;
    }
    engine::WindowRunReport report =
        host.Run(world, options.frames.value_or(-1), options.screenshot);
    std::printf("frames %d, mean %.2f ms (%.0f fps), worst %.2f ms, first frame after %.1f ms\n",
                report.frames, report.meanFrameMs,
                report.meanFrameMs > 0.0 ? 1000.0 / report.meanFrameMs : 0.0, report.worstFrameMs,
                report.firstFrameMs);
    if (options.screenshot.empty() || report.screenshotWritten) return 0;
    return ScreenshotFailed(options, report);
}

// The ad network's load delays follow the run's seed; in a window the player closes the ads.
void ConfigureAds(engine::World& world, const app::Options& options) {
    sdk::AdNetwork& network = world.Service<sdk::AdNetwork>();
    sdk::AdNetworkConfig config = network.config();
    config.seed = options.seed;
    if (!options.headless) config.selfCloseAfter.reset();
    network.Configure(config);
}

int Play(const app::Options& options) {
    engine::World world(WorldOptionsFor(options));
    ConfigureAds(world, options);
    if (!options.headless) return PlayInWindow(world, options);
    BuildWorld(world, options);
    engine::HeadlessHost host(world);
    if (options.autoplay) {
        sim::HeadlessAutoplayHost bot(host);
        return Autoplay(world, bot, options);
    }
    host.StepFrames(*options.frames);
    engine::FrameCostReport cost = host.CostReport();
    std::printf("frames %d, mean %.3f ms, worst %.3f ms, p99 %.3f ms\n", cost.frames, cost.meanMs,
                cost.worstMs, cost.percentile99Ms);
    return 0;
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
            return app::RunStatsCommand(options.dataFolder, options.stats->json, std::cout,
                                        std::cerr);
        }
        return options.describe ? Describe(options) : Play(options);
    } catch (const std::exception& error) {
        std::cerr << "cove: " << error.what() << '\n';
        return 1;
    }
}
