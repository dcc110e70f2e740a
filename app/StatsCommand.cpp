/*
 * Runs the stats command: gathers the analytics of the given data folders into one AnalyticsStats
 * and prints it as a table or JSON, with an optional web page. ReadFolder handles one folder at a
 * time and reports why it failed. A failure does not end the run: the folder is listed as skipped,
 * the rest are still read, and the exit code becomes 2.
 */
#include "app/StatsCommand.h"

#include <fstream>
#include <system_error>

#include "engine/platform/Storage.h"
#include "sdk/analytics/AnalyticsLogReader.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sim/AnalyticsStats.h"
#include "sim/StatsPage.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int kExitUnreadable = 2;

// Reads one data folder's analytics into `stats`; false, with the reason, when part of it
// could not be read.
bool ReadFolder(const fs::path& folder, bool named, sim::AnalyticsStats& stats, std::string& why) {
    std::error_code failed;
    const fs::file_status status = fs::status(folder, failed);
    // A link to a folder counts as a folder, since status follows links.
    if (!fs::is_directory(status)) {
        // --data-dir's folder not made yet is a player with no records.
        if (!named && !fs::exists(status)) {
            stats.BeginFolder();
            return true;
        }
        why = fs::exists(status) ? "not a folder" : "no such folder";
        return false;
    }
    stats.BeginFolder();
    // The older file first, so the rounds come in the order they were played.
    for (const char* name : {sdk::AnalyticsSdk::kOlderFileName, sdk::AnalyticsSdk::kFileName}) {
        const fs::path file = folder / name;
        const fs::file_status fileStatus = fs::status(file, failed);
        // Either file may be missing without an error, for instance the older one.
        if (!fs::exists(fileStatus)) continue;
        std::ifstream in;
        // Only a regular file is opened, so a pipe cannot block the command. For anything else the
        // stream stays closed and the next test reports it.
        if (fs::is_regular_file(fileStatus)) in.open(file, std::ios::binary);
        if (!in.is_open()) {
            why = "cannot read " + file.string() + ": " +
                  (fs::is_regular_file(fileStatus) ? "it cannot be opened" : "not a regular file");
            return false;
        }
        stats.AddUnreadable(sdk::ReadAnalyticsStream(
            in, [&stats](const sdk::AnalyticsEvent& event) { stats.Add(event); }));
        // The end of the file does not set bad(), but a read error does. Events added before the
        // error stay in `stats`, as do those of an older file already read.
        if (in.bad()) {
            why = "cannot read " + file.string() + " to its end";
            return false;
        }
    }
    return true;
}

}  // namespace

int RunStatsCommand(const StatsOptions& options, std::ostream& out, std::ostream& errors) {
    sim::AnalyticsStats stats;
    int exitCode = 0;
    for (const fs::path& folder : options.folders) {
        std::string why;
        if (ReadFolder(folder, options.foldersNamed, stats, why)) continue;
        stats.SkipFolder(folder.string(), why);
        errors << "cove: skipped " << folder.string() << ": " << why << '\n';
        exitCode = kExitUnreadable;
    }
    // Written before the output below, but a failure here only changes the exit code; the table or
    // JSON is still printed.
    if (!options.html.empty()) {
        std::string error;
        if (!engine::WriteFileAtomically(options.html, sim::StatsPage(stats), error)) {
            errors << "cove: cannot write " << options.html.string() << ": " << error << '\n';
            exitCode = kExitUnreadable;
        }
    }
    if (options.json) {
        // Folder names can hold bytes that are not UTF-8, on which dump throws by default. With
        // `replace` they come out as a replacement character. The -1 keeps the object on one line.
        out << stats.Json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return exitCode;
    }
    out << stats.Table();
    // A single folder is shown by its path; for several, the number comes from `stats`, not from
    // the list that was asked for.
    out << stats.records() << " round records in "
        << (options.folders.size() == 1 ? options.folders.front().string()
                                        : std::to_string(stats.folders()) + " data folders");
    if (stats.skipped() > 0) out << ", " << stats.skipped() << " lines skipped";
    for (const auto& [folder, why] : stats.skippedFolders())
        out << "; skipped " << folder << " (" << why << ")";
    out << '\n';
    return exitCode;
}

}  // namespace app
