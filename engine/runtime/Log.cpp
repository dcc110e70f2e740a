/*
 * Makes each message a single bounded line, then counts it and passes it to stderr, the log file
 * and the in-memory history. Write is the one path in; SetFile's own warning takes it too.
 */
#include "engine/runtime/Log.h"

#include <iostream>

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
// One line of printable text: control characters as \n, \t, \r or \xHH; cut at the limit on a
// character boundary, saying how much was left out.
std::string SafeLine(std::string_view message) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    std::size_t taken = 0;
    // The limit is tested before each byte, so an escape is never split, and the text can end up
    // to 3 bytes over it.
    for (; taken < message.size() && line.size() < Log::kMaxLineBytes; ++taken) {
        auto c = static_cast<unsigned char>(message[taken]);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
        if (c >= 0x20 && c != 0x7f) {
            line += static_cast<char>(c);
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    if (taken == message.size()) return line;
    // Never half a UTF-8 character.
    while (taken > 0 && (static_cast<unsigned char>(message[taken]) & 0xc0) == 0x80) {
        --taken;
        line.pop_back();
    }
    return line + "... (" + std::to_string(message.size() - taken) + " more bytes)";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::string line = SafeLine(message);
    ++counts_[static_cast<int>(level)];
    if (echo_ && level >= echoLevel_) std::cerr << Prefix(level) << line << '\n';
    file_.Append(Prefix(level) + line + '\n');
    history_.push_back({level, std::move(line)});
    // Only the history forgets old lines; counts_ goes on, so Count can exceed what the history
    // holds.
    if (history_.size() > kHistory) history_.pop_front();
}

LogFile::OpenResult Log::SetFile(const std::filesystem::path& path) {
    std::string error;
    LogFile::OpenResult opened = file_.Open(path, error);
    if (opened == LogFile::OpenResult::Failed) {
        // Open has closed any earlier file, so this warning reaches only stderr and the history.
        Warning("cannot write the log file " + path.string() + ": " + error);
    }
    return opened;
}

// Searches the escaped text still in the history, and counts a line once however often it matches.
std::size_t Log::CountContaining(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& entry : history_) {
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
