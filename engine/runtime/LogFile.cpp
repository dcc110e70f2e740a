/*
 * Owns one file descriptor for appending log lines and keeps the file's size in step with what it
 * writes. Append compares that size with the bound before each line and calls Rotate, which
 * renames the file and opens a fresh one through Open. While nothing is open, fd_ is -1 and Append
 * drops its line.
 */
#include "engine/runtime/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/platform/SafeFile.h"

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
    OpenedFile file = OpenRegularFile(path, O_WRONLY | O_APPEND, 0644);
    if (!file.ok()) {
        error = file.error;
        return file.notAFile ? OpenResult::NotAFile : OpenResult::Failed;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        // The message is taken before close, which may change errno.
        error = std::error_code(errno, std::generic_category()).message();
        ::close(file.fd);
        return OpenResult::Failed;
    }
    fd_ = file.fd;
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
    // An empty file is never rotated, so a line longer than kMaxBytes is still written.
    if (size_ > 0 && size_ + line.size() > kMaxBytes) Rotate();
    // Rotate may have failed to reopen the file, so fd_ is tested again; a short write goes round
    // for the remaining bytes.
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
