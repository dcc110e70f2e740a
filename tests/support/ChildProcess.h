#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A program started without a shell, its output going to files, killed if the test leaves it
// running.
class ChildProcess {
public:
    // `environment` entries (NAME=value) are added to the test's own environment.
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {},
                 const std::filesystem::path& outputFile = "/dev/null",
                 const std::filesystem::path& errorFile = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code, or nothing when it was still running after `timeout` (it is then killed).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool running() const { return pid_ > 0; }
    // Sends a signal to the running program (SIGTERM to ask it to end, SIGKILL to cut it off);
    // Wait() then collects it.
    void Signal(int signal);

private:
    pid_t pid_ = -1;
};

struct ProgramRun {
    std::optional<int> exitCode;  // none when it had to be killed
    std::string output;
    std::string errors;
};

// Runs a program to its end (at most `timeout`) and returns what it printed.
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {},
                      std::chrono::milliseconds timeout = std::chrono::seconds(60));

// An X display of its own for a windowed test: the current DISPLAY when there is one, else a
// fresh Xvfb server that lives as long as this object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no display could be had.
    const std::string& name() const { return name_; }
    // The environment for a windowed program on this display: silent sound on SDL's dummy
    // driver. The sanitizer build of the program is leak-checked at exit like any other, with
    // the exceptions it carries for the system's libraries.
    std::vector<std::string> ProgramEnvironment() const;

private:
    std::string name_;
    pid_t server_ = -1;
};

}  // namespace testing_support
