#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/SafeFile.h"

namespace engine {

class Log;

// The most a stored record (the profile, the settings, the store's purchases) may hold, for
// writer and reader alike: a record is a few hundred bytes, so a file far larger is damage or
// hostile input, refused before it can cost memory; and what the game writes, it reads.
inline constexpr std::size_t kRecordMaxBytes = 1024 * 1024;

// What a read found: the content, no file at all, something in the file's place that is no
// record (damaged: to be kept aside), or a read that failed for a passing reason (an I/O error,
// no permission, no memory: the file must be left as it is).
struct ReadResult {
    enum class Status { Ok, Missing, Unreadable, Failed };
    Status status = Status::Missing;
    std::string content;
    // Why the file could not be read.
    std::string error;

    bool ok() const { return status == Status::Ok; }
};

// Where a bad file was moved, or why it could not be.
struct KeepAsideResult {
    // Empty when the file stayed where it was.
    std::string keptAs;
    std::string error;

    bool ok() const { return !keptAs.empty(); }
};

// Moves whatever is at the path (a file, a folder, a link, a pipe) to PATH.bad, or .bad.1,
// .bad.2, ... so no older bad copy is lost.
KeepAsideResult KeepAsidePath(const std::filesystem::path& path);

// The data folder: settings, records, logs. A file name is a plain name, or a relative path of
// plain names ("data/USER_DATA.json") whose folders are made on the first write.
// With an empty folder path everything lives in memory for this run and nothing touches the disk.
class Storage {
public:
    Storage(Log& log, std::filesystem::path folder);

    // $XDG_DATA_HOME/cannonball-cove, else ~/.local/share/cannonball-cove; empty when there is
    // no home folder to be found.
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    bool inMemory() const { return folder_.empty(); }
    // For files opened directly, such as the log: makes the folders if need be. Empty in memory
    // or for a name that is not a plain file name or path.
    std::filesystem::path PathOf(const std::string& name);

    // A file above maxBytes is not read at all: it is unreadable, with the reason said.
    ReadResult Read(const std::string& name,
                    std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;
    // A record, within the limit its writer keeps to.
    ReadResult ReadRecord(const std::string& name) const { return Read(name, kRecordMaxBytes); }
    // Replaces the file in one step: a crash leaves the old file or the new one, never a mix.
    // Content over kRecordMaxBytes is not written: the last good file stays. Failures are
    // logged as warnings: once, and again only when the reason changes, so a full disk or a
    // read-only folder does not fill the log.
    bool Write(const std::string& name, const std::string& content);
    // From now on this run never replaces the file: it is there but could not be read this
    // time, so a write would lose what it holds. Writes to it fail unlogged (the reader says
    // why) and count as failed.
    void HoldBack(const std::string& name) { heldBack_.insert(name); }
    bool HeldBack(const std::string& name) const { return heldBack_.count(name) > 0; }
    // How many writes failed or were held back in this run: progress that was not saved.
    int failedWrites() const { return failedWrites_; }
    // Removes the temporaries that saves of this file cut short by a crash left beside it, and
    // nothing else; how many it removed.
    int RemoveTemporariesOf(const std::string& name);
    // Adds to the end of a line log; not atomic, a crash may cut the last line short.
    bool Append(const std::string& name, const std::string& text);
    bool Exists(const std::string& name) const;
    // The size in bytes of a regular file; none when there is none of that name.
    std::optional<std::uint64_t> Size(const std::string& name) const;
    // At most the last `count` bytes of the file, for checking how a line log ends.
    ReadResult ReadEnd(const std::string& name, std::size_t count) const;
    // Moves a file to a new name in one step, replacing whatever file had that name.
    // Failures are logged as warnings, once until the reason changes.
    bool Rename(const std::string& from, const std::string& to);
    // True once no file of that name is left; a folder in its place is not removed.
    bool Remove(const std::string& name);
    // Moves a bad file (or a folder in a file's place) out of the way to name.bad (or name.bad.1,
    // .bad.2, ... so no older bad copy is lost). Not logged: the caller knows what was wrong.
    KeepAsideResult KeepAside(const std::string& name);

    // Called after every change to a file on disk, for a host whose disk is itself a copy that
    // must be saved (the browser's IndexedDB behind the web build's data folder).
    void SetOnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    // Makes the data folder and the folders of the name's path.
    bool EnsureFolderOf(const std::string& name, std::string& error) const;
    // Warns of a failed change unless the last failure of that file said the same.
    void WarnOfFailure(const std::string& what, const std::string& name, const std::string& error);
    // In memory: what EnsureFolderOf does on disk, and a refusal of a folder in the file's place.
    bool PrepareMemoryFile(const std::string& name, std::string& error);
    // Renames a file, or a folder with everything in it.
    void MoveInMemory(const std::string& from, const std::string& to);
    // Tells the host a file on disk changed; returns true for the caller's success path.
    bool Changed() const;

    Log& log_;
    std::filesystem::path folder_;
    std::map<std::string, std::string> memoryFiles_;
    std::set<std::string> memoryFolders_;
    // The last failure of each file written or renamed to, so it is reported once; cleared by
    // a success.
    std::map<std::string, std::string> writeFailures_;
    std::set<std::string> heldBack_;
    int failedWrites_ = 0;
    std::function<void()> changed_;
};

}  // namespace engine
