#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomChars = 6;

std::string ErrnoMessage(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

OpenedFile OpenRegularFile(const fs::path& path, int access, mode_t mode) {
    // Without O_NONBLOCK a pipe in the file's place would hang the game.
    int fd = ::open(path.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        int reason = errno;
        // A link (ELOOP), a pipe with no reader (ENXIO), a folder (EISDIR).
        bool notAFile = reason == ELOOP || reason == ENXIO || reason == EISDIR;
        return {-1, notAFile, notAFile && reason == ELOOP ? "it is a link" : ErrnoMessage(reason)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {-1, true, "it is not a regular file"};
    }
    return {fd, false, {}};
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteFileAtomically(const fs::path& path, const std::string& content, std::string& error,
                         mode_t mode) {
    // The temporary sits in the same folder, so the final rename never crosses file systems.
    fs::path folder = path.parent_path();
    std::string temporary =
        (folder / ("." + path.filename().string() + std::string(kTemporaryMark) + "XXXXXX"))
            .string();
    // mkstemp makes a fresh file (O_EXCL): nothing planted at its name is opened.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = ErrnoMessage(errno);
        return false;
    }
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    if (!written) error = ErrnoMessage(errno);
    if (::close(fd) != 0 && written) {
        error = ErrnoMessage(errno);
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrnoMessage(errno);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself survive a power cut; not every file system can, so it may fail.
    int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool IsTemporaryOf(const std::string& fileName, const std::string& ownName) {
    const std::string prefix = "." + ownName + std::string(kTemporaryMark);
    return !ownName.empty() && fileName.size() == prefix.size() + kTemporaryRandomChars &&
           fileName.compare(0, prefix.size(), prefix) == 0;
}

bool IsTemporaryName(const std::string& fileName) {
    std::size_t mark = fileName.rfind(kTemporaryMark);
    if (fileName.size() < 2 || fileName[0] != '.' || mark == std::string::npos || mark < 2) {
        return false;
    }
    return IsTemporaryOf(fileName, fileName.substr(1, mark - 1));
}

}  // namespace engine
