#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game holds a data folder at a time: two copies writing the same profile would each save
// over the other's progress. The hold is an advisory lock on a file in the folder, kept for as
// long as this object lives; the kernel lets go of it when the process ends, a crash included,
// so a killed game never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "cove.lock";

    enum class State {
        Held,
        // Another copy of the game holds the folder.
        Busy,
        // The lock could not be taken (a read-only folder, a file system without locks): there
        // is nothing to guard against, or no way to, so the game goes on; `error` says why.
        Unavailable,
    };

    // Makes the folder if need be and tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }
    // What a second start on a held folder tells the player, naming the folder.
    static std::string BusyMessage(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
