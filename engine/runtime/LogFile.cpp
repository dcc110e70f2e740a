#include "engine/runtime/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

LogFile::~LogFile() {
    Close();
}

LogFile::LogFile(LogFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), size_(other.size_) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        size_ = other.size_;
    }
    return *this;
}

LogFile::OpenResult LogFile::Open(const std::filesystem::path& path, std::string& error) {
    Close();
    // Without O_NONBLOCK a pipe in the log's place would hang the game at start.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        int reason = errno;
        error = std::error_code(reason, std::generic_category()).message();
        // A link (ELOOP), a pipe with no reader (ENXIO), a folder (EISDIR).
        bool notAFile = reason == ELOOP || reason == ENXIO || reason == EISDIR;
        return notAFile ? OpenResult::NotAFile : OpenResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return OpenResult::NotAFile;
    }
    fd_ = fd;
    path_ = path;
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return OpenResult::Opened;
}

void LogFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LogFile::Append(std::string_view line) {
    if (fd_ < 0) return;
    if (size_ > 0 && size_ + line.size() > kMaxBytes) Rotate();
    while (fd_ >= 0 && !line.empty()) {
        ssize_t written = ::write(fd_, line.data(), line.size());
        if (written < 0 && errno == EINTR) continue;
        // A full disk loses log lines, never the game.
        if (written <= 0) return;
        size_ += static_cast<std::uintmax_t>(written);
        line.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LogFile::Rotate() {
    std::filesystem::path path = path_;
    std::filesystem::path older = path.string() + ".1";
    Close();
    std::string ignored;
    if (::rename(path.c_str(), older.c_str()) == 0 && Open(path, ignored) == OpenResult::Opened) {
        return;
    }
    // The older file's place is taken: start this one again rather than grow without end.
    if (Open(path, ignored) == OpenResult::Opened && ::ftruncate(fd_, 0) == 0) size_ = 0;
}

}  // namespace engine
