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
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    ++counts_[static_cast<int>(level)];
    history_.push_back({level, std::string(message)});
    if (history_.size() > kHistory) history_.pop_front();
    if (echo_ && level >= echoLevel_) std::cerr << Prefix(level) << message << '\n';
    if (file_.is_open()) file_ << Prefix(level) << message << '\n' << std::flush;
}

void Log::SetFile(const std::filesystem::path& path) {
    file_.close();
    file_.open(path, std::ios::app);
    if (!file_.is_open()) Warning("cannot write the log file " + path.string());
}

std::size_t Log::CountContaining(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& entry : history_) {
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
