#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/Player.h"

namespace app {

struct DescribeOptions {
    std::vector<int> levels;
    // Describe each level as the onboarding level.
    bool onboarding = false;
};

struct StatsOptions {
    // One JSON object instead of the table.
    bool json = false;
    // The data folders to read, one per tester or device; none given: --data-dir's.
    std::vector<std::filesystem::path> folders;
    // Whether they were named (a named folder that is missing is an error; --data-dir's is not).
    bool foldersNamed = false;
    // Also write the report as one self-contained web page here.
    std::filesystem::path html;
};

struct WindowSize {
    int width = 540;
    int height = 960;
};

// What a run of cove was asked to do.
struct Options {
    // Where the profile, settings and log live.
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    bool online = false;
    // The player's A/B cohort, for the scene and the publisher SDK alike.
    std::string cohort;
    // Set when the describe command was given.
    std::optional<DescribeOptions> describe;
    // Set when the stats command was given.
    std::optional<StatsOptions> stats;
    // Start the profile at this level (a developer's shortcut).
    std::optional<int> level;
    WindowSize window;
    bool fullscreen = false;
    bool mute = false;
    // No window: the world is stepped at a fixed 1/60 s.
    bool headless = false;
    // The bot plays until `levels` levels are passed or 3 x `levels` rounds end, headless or in
    // the window, at a fixed 1/60 s per frame either way.
    bool autoplay = false;
    int levels = 1;
    // Who the bot plays as, and the rounds after which it stops (3 x `levels` when not given).
    sim::Player player = sim::Player::Skilled;
    std::optional<int> rounds;
    // Stop after this many frames.
    std::optional<int> frames;
    // Write the last frame here (windowed runs).
    std::filesystem::path screenshot;
    // The engine's test scene instead of the game.
    bool showcase = false;
    // The debug console is open from the start (a testers' session).
    bool debugConsole = false;
    // A testers' session: the backquote key and the long press open the debug console.
    bool tester = false;
    // Record the session's replay here (the data folder keeps the last session's otherwise).
    std::filesystem::path record;
    // Play this replay (or bug report) back instead of a new session.
    std::filesystem::path replay;
    // Write when the main screen was first on screen to stderr (windowed runs; for benchmarks).
    bool reportFirstFrame = false;
};

// Either options to run with, or a message and the code to exit with: the usage and 0 for
// --help, one line and 2 for bad arguments.
struct ParsedCommandLine {
    std::optional<Options> options;
    std::string message;
    int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
