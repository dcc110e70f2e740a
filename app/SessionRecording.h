#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/runtime/ReplayRecorder.h"

namespace engine {
class World;
}

namespace app {

// The data folder's replay of the last session, kept when no --record file is named.
inline constexpr const char* kLastSessionReplay = "last-session.replay";
// The folder in the data folder where bug reports are saved.
inline constexpr const char* kBugReportFolder = "bug-reports";

// The replay header of a session about to start: the build, the seed, the files of the data
// folder the game starts from (profile, settings, purchases) and what the program was asked to
// do. Read before the world loads anything, so the replay starts where the session did.
nlohmann::ordered_json SessionHeader(const Options& options);

// Records a session from its first frame to its end and keeps its replay: in the --record file,
// or as the data folder's last-session.replay (saved every half minute and when the app is
// closing too, so a crash or a closed page leaves most of it). Files are replaced in one step: the
// data folder's through Storage::Write, a named file through WriteFileAtomically.
class SessionRecording {
public:
    SessionRecording(engine::World& world, const Options& options, nlohmann::ordered_json header);

    // Ends the recording with the session's summary line, saves it, and prints the line when
    // a --record file was named (a replay of it prints the very same line). False when the
    // replay could not be written; the reason is on stderr.
    bool Finish();

    // Saves a bug report: the replay so far, the profile and the settings as they stand, the
    // log's last lines and the description, as one replay file in the data folder's
    // bug-reports/. Returns what to show the tester: its path, or why it was not saved.
    std::string SaveBugReport(const std::string& description);
    // The bug report's text, as SaveBugReport writes it.
    std::string BugReportText(const std::string& description) const;

private:
    // Lines of the log a bug report keeps.
    static constexpr std::size_t kBugReportLogLines = 200;
    // Frames between the saves of the last session's replay: half a minute at 60 fps.
    static constexpr int kFramesBetweenSaves = 30 * 60;

    bool Save(const std::string& text, std::string& error);

    engine::World& world_;
    std::filesystem::path recordFile_;
    engine::ReplayRecorder recorder_;
};

}  // namespace app
