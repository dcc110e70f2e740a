/*
 * Takes an exclusive flock on one file in the folder and keeps its descriptor open. The
 * constructor does all the work and settles the state; closing the descriptor in the destructor
 * gives the lock up. Every path that does not get the lock leaves a message and no descriptor.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/SafeFile.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) {
        error_ = "there is no data folder";
        return;
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    OpenedFile file = OpenRegularFile(folder / kFileName, O_RDONLY, 0600);
    if (!file.ok()) {
        error_ = "cannot open " + (folder / kFileName).string() + ": " + file.error;
        return;
    }
    if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = file.fd;
        state_ = State::Held;
        return;
    }
    // The close below can overwrite errno, so the reason flock failed is saved first.
    const int reason = errno;
    ::close(file.fd);
    if (reason == EWOULDBLOCK) {
        state_ = State::Busy;
        error_ = BusyMessage(folder);
        return;
    }
    error_ = "cannot lock " + (folder / kFileName).string() + ": " +
             std::error_code(reason, std::generic_category()).message();
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataFolderLock::BusyMessage(const std::filesystem::path& folder) {
    return "the data folder " + folder.string() +
           " is in use by another copy of the game; close it first";
}

}  // namespace engine
