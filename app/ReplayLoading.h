#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/runtime/ReplayFile.h"

namespace app {

// A replay read for playing back: the frames, how its session was started, and a fresh data
// folder holding the files that session started from. The folder goes when this does, so a
// replay never touches the player's own data.
class LoadedReplay {
public:
    LoadedReplay(engine::Replay replay, Options session, std::filesystem::path dataFolder)
        : replay_(std::move(replay)),
          session_(std::move(session)),
          folder_(std::move(dataFolder)) {}
    ~LoadedReplay();
    LoadedReplay(const LoadedReplay&) = delete;
    LoadedReplay& operator=(const LoadedReplay&) = delete;

    const engine::Replay& replay() const { return replay_; }
    // The options of the recorded session, its data folder the fresh one.
    const Options& session() const { return session_; }

private:
    engine::Replay replay_;
    Options session_;
    std::filesystem::path folder_;
};

// Reads `file` (a replay or a bug report) made by this build. On failure, none and a line
// saying why: the file cannot be read, is cut short, damaged or hostile, or another build
// made it (named).
std::unique_ptr<LoadedReplay> LoadReplay(const std::filesystem::path& file, std::string& error);

}  // namespace app
