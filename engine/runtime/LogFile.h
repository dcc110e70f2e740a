#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The log on disk. It is opened as the data files are: no link is followed and no pipe waited
// on, and only a regular file is written. Past kMaxBytes it is rotated to NAME.1 (replacing the
// older one), so the two together never hold much more than twice that.
class LogFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    enum class OpenResult { Opened, NotAFile, Failed };

    LogFile() = default;
    ~LogFile();
    LogFile(LogFile&& other) noexcept;
    LogFile& operator=(LogFile&& other) noexcept;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends to the file from now on. NotAFile when something else (a link, a pipe, a folder)
    // is in its place; the error says why it did not open.
    OpenResult Open(const std::filesystem::path& path, std::string& error);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    // One whole line, rotating first when it would take the file past kMaxBytes.
    void Append(std::string_view line);

private:
    void Rotate();

    int fd_ = -1;
    std::filesystem::path path_;
    std::uintmax_t size_ = 0;
};

}  // namespace engine
