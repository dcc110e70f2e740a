#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/LogFile.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The world's log: to stderr (unless silenced), to a file once one is set, and to a short
// in-memory history that tests and the debug console read. Messages often carry outside text
// (a cohort, a file's contents), so every line is made safe first: control characters are
// escaped (no forged lines) and a line is cut at kMaxLineBytes.
class Log {
public:
    static constexpr std::size_t kHistory = 2000;
    static constexpr std::size_t kMaxLineBytes = 2000;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, std::string_view message);

    // Lines below this level are not echoed to stderr (they still reach the file and history).
    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    void SetEcho(bool echo) { echo_ = echo; }
    // Appends to this file from now on; a file that cannot be opened is reported once, unless
    // something other than a file is in its place: that is left to the caller to clear.
    LogFile::OpenResult SetFile(const std::filesystem::path& path);

    const std::deque<LogEntry>& history() const { return history_; }
    std::size_t Count(LogLevel level) const { return counts_[static_cast<int>(level)]; }
    // How many lines contain the text.
    std::size_t CountContaining(std::string_view text) const;

private:
    std::deque<LogEntry> history_;
    std::size_t counts_[3] = {0, 0, 0};
    LogFile file_;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Info;
};

}  // namespace engine
