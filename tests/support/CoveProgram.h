#pragma once

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testing_support {

// The built cove program (the test executable is told its path), run without a shell.
inline ProgramRun RunCove(std::vector<std::string> arguments,
                          const std::vector<std::string>& environment = {},
                          std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
    arguments.insert(arguments.begin(), COVE_PROGRAM);
    return RunProgram(arguments, environment, timeout);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// "describe 3 --seed abc" as its words.
inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

}  // namespace testing_support
