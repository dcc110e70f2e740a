/*
 * Records a running session as a replay and writes it out, during play, at the end or as a bug
 * report. SessionHeader captures the starting state, and the recorder, given that header, produces
 * the replay's text on request. Save sends the text either to the file named with --record or to
 * the data folder. Finish and BugReportText add their own records to the same text, under
 * "summary" and "bug_report".
 */
#include "app/SessionRecording.h"

#include <ctime>
#include <iostream>

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"
#include "game/core/UserData.h"
#include "game/services/SettingsUtils.h"
#include "sdk/store/Store.h"
#include "sim/SessionSummary.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The files of a data folder the game starts from.
std::vector<std::string> StartingFiles() {
    // Used for the header and for bug reports alike. A file missing from this list would be absent
    // when LoadReplay rebuilds the data folder, and the playback could then start differently.
    return {engine::Settings::kFileName, sdk::Store::kFileName,
            Torvin::SettingsUtils::FileOf(game::UserData::USER_DATA_KEY)};
}

Json FilesOf(const engine::Storage& storage) {
    // Starts as an object so that no files gives {} and not null. A file that cannot be read, as
    // in a new player's folder, is simply left out.
    Json files = Json::object();
    for (const std::string& name : StartingFiles()) {
        engine::ReadResult file = storage.Read(name, engine::kRecordMaxBytes);
        if (file.ok()) files[name] = file.content;
    }
    return files;
}

}  // namespace

Json SessionHeader(const Options& options) {
    engine::Log log;
    log.SetEcho(false);
    // Only reads: no folder is made and nothing is written.
    const engine::Storage storage(log, options.dataFolder);
    // SessionOf reads these keys back, so a renamed key must change there too. An unset level is
    // written as null, and the window becomes an array such as [540,960].
    Json session = {{"online", options.online},
                    {"cohort", options.cohort},
                    {"level", options.level ? Json(*options.level) : Json()},
                    {"tester", options.tester},
                    {"debug_console", options.debugConsole},
                    {"showcase", options.showcase},
                    {"headless", options.headless},
                    {"window", {options.window.width, options.window.height}},
                    {"autoplay", options.autoplay}};
    return {{"build", std::string(engine::BuildVersion())},
            {"seed", options.seed},
            {"files", FilesOf(storage)},
            {"session", session}};
}

SessionRecording::SessionRecording(engine::World& world, const Options& options, Json header)
    : world_(world), recordFile_(options.record), recorder_(world, std::move(header)) {
    // Only the data folder's copy is saved as the session goes: a named file is the tester's,
    // written once at the end.
    if (recordFile_.empty()) {
        // Both callbacks hold `this`, so the recording must stay in place for as long as the world
        // can still call them.
        recorder_.SetOnFrame([this](engine::ReplayRecorder& recorder) {
            std::string error;
            // Saves at frames 1800, 3600 and so on. The error is dropped because the game goes on
            // and the next save writes the whole text again.
            if (recorder.frames() % kFramesBetweenSaves == 0) Save(recorder.Text(), error);
        });
        // A closing page or app may get no further frame.
        world_.appLife().AddListener([this](engine::AppEvent event) {
            std::string error;
            if (event == engine::AppEvent::Closing) Save(recorder_.Text(), error);
        });
    }
}

// Both ways leave a reason in `error` on failure. Storage returns only false, hence the pointer to
// the log.
bool SessionRecording::Save(const std::string& text, std::string& error) {
    if (!recordFile_.empty()) return engine::WriteFileAtomically(recordFile_, text, error);
    if (world_.platform().storage().Write(kLastSessionReplay, text)) return true;
    error = "see the log";
    return false;
}

bool SessionRecording::Finish() {
    const Json summary = sim::SessionSummary(world_);
    std::string error;
    const bool saved = Save(recorder_.Text({{"summary", summary}}), error);
    // With no file named, the result is only returned; the messages below are for --record.
    if (recordFile_.empty()) return saved;
    if (!saved) {
        std::cerr << "cove: cannot write the replay " << recordFile_.string() << ": " << error
                  << '\n';
        return false;
    }
    // Printed only once the replay is saved, and flushed at once.
    std::cout << summary.dump() << std::endl;
    return true;
}

std::string SessionRecording::BugReportText(const std::string& description) const {
    Json log = Json::array();
    const auto& history = world_.log().history();
    const std::size_t first =
        history.size() > kBugReportLogLines ? history.size() - kBugReportLogLines : 0;
    for (std::size_t i = first; i < history.size(); ++i)
        log.push_back(history[i].message);
    // The description is cut to 500 bytes. "files_now" holds the files as they stand in storage,
    // next to the header's "files" from the start of the session.
    Json bug = {{"description", description.substr(0, 500)},
                {"files_now", FilesOf(world_.platform().storage())},
                {"log", log}};
    return recorder_.Text({{"bug_report", bug}});
}

std::string SessionRecording::SaveBugReport(const std::string& description) {
    engine::Storage& storage = world_.platform().storage();
    // Named by the wall clock, for the tester; nothing in the game reads it.
    const std::time_t now = std::time(nullptr);
    // Stays "report" if gmtime gives no time, so the name is still usable.
    char stamp[32] = "report";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", utc);
    std::string name;
    // The empty name forces the first pass, which adds no number. A second report in the same
    // second finds that name taken and gets "-2", so no earlier report is overwritten.
    for (int n = 1; name.empty() || storage.Exists(name); ++n) {
        name = std::string(kBugReportFolder) + "/bug-" + stamp +
               (n > 1 ? "-" + std::to_string(n) : std::string()) + ".replay";
    }
    if (!storage.Write(name, BugReportText(description))) {
        return "The bug report could not be saved (the log says why).";
    }
    // Storage held in memory has no folder to show, so the name alone is given.
    const std::string path = storage.inMemory() ? name : (storage.folder() / name).string();
    world_.log().Info("bug report saved as " + path);
    return "Saved as " + path;
}

}  // namespace app
