/*
 * A temporary folder for one test, removed with its contents on destruction, which can also be
 * made unwritable to provoke failed writes. Lock picks the means by user, and Unlock undoes it the
 * same way.
 */
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Root ignores permissions but not the immutable flag.
bool SetImmutable(const fs::path& folder, bool immutable) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The flags were read first so that only the immutable bit changes and the folder's others
        // are kept.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cove-platform-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the path is taken only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // A locked folder would refuse the removal of its entries. The error code keeps remove_all
    // from throwing out of the destructor.
    Unlock();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::Put(const std::string& relative, const std::string& bytes) const {
    std::ofstream file(path_ / relative, std::ios::binary);
    file << bytes;
}

std::string TempFolder::Contents(const std::string& relative) const {
    std::ifstream file(path_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool TempFolder::Lock(const fs::path& folder) {
    bool done = ::geteuid() == 0 ? SetImmutable(folder, true) : ::chmod(folder.c_str(), 0555) == 0;
    // Remembered only on success, and just one folder at a time, so Unlock before locking another.
    if (done) locked_ = folder;
    return done;
}

void TempFolder::Unlock() {
    if (locked_.empty()) return;
    if (::geteuid() == 0) {
        SetImmutable(locked_, false);
    } else {
        ::chmod(locked_.c_str(), 0755);
    }
    locked_.clear();
}

}  // namespace testing_support
