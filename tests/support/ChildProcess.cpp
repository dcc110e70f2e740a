/*
 * Starts programs for tests without a shell, collects their exit codes and output, and provides an
 * X display for windowed ones. RunProgram wraps a ChildProcess whose output goes to files in a
 * temporary folder, and reads them once the process has ended. In both classes a process id above
 * zero means there is a child to end and collect; the destructors rely on this, so the id must be
 * reset as soon as a child has been waited for.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testing_support {

namespace {

// Entries in `extra` replace inherited ones of the same name. Simply appending them would leave
// two entries, and a lookup commonly returns the first, which is the old value.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text(*entry);
        std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        // The "=" belongs to the comparison: without it, an extra DISPLAY_X=1 would also remove
        // the inherited DISPLAY.
        for (const std::string& wanted : extra)
            replaced |= wanted.rfind(name + "=", 0) == 0;
        if (!replaced) entries.push_back(text);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The pointers refer into `strings`, which must stay alive and unchanged while they are in use.
// The closing null marks the end of the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& outputFile,
                           const std::filesystem::path& errorFile) {
    // Copied because the spawn call wants pointers to writable characters. The list must not be
    // empty, as its first entry names the program.
    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = Environment(environment);
    auto argvPointers = Pointers(argv);
    auto envpPointers = Pointers(envp);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Looks the program up in PATH and returns the error number directly instead of setting errno.
    int error = posix_spawnp(&pid_, argv.front().c_str(), &actions, nullptr, argvPointers.data(),
                             envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        // SIGKILL can't be caught or ignored, so the wait that follows ends, and it leaves no
        // zombie behind.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        // With WNOHANG this returns 0 while the child runs. Checking before the deadline means
        // that even a timeout of zero collects a child that has already ended.
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once collected, the id may be given to another process, so a later Signal() or the
            // destructor must not use it.
            pid_ = -1;
            // A program ended by a signal reports 128 plus its number, as shells do: SIGTERM, 15,
            // gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment,
                      std::chrono::milliseconds timeout) {
    // A writable array, because mkdtemp replaces the X's with the name it chose.
    char folder[] = "/tmp/cove-run-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a temporary folder");
    std::filesystem::path out = std::filesystem::path(folder) / "out";
    std::filesystem::path err = std::filesystem::path(folder) / "err";
    ProgramRun run;
    {
        // The inner scope ends the child before its files are read and the folder is removed.
        ChildProcess child(arguments, environment, out, err);
        run.exitCode = child.Wait(timeout);
    }
    run.output = ReadFile(out);
    run.errors = ReadFile(err);
    std::filesystem::remove_all(folder);
    return run;
}

VirtualDisplay::VirtualDisplay() {
    // An empty DISPLAY counts as none. When a display is borrowed, server_ stays at -1 and the
    // destructor leaves that server alone.
    if (const char* current = std::getenv("DISPLAY"); current && *current) {
        name_ = current;
        return;
    }
    // Xvfb picks a free display number and writes it to the pipe we hand it.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        // The write end stays open across exec, since Xvfb is given its number on the command
        // line.
        close(pipeEnds[0]);
        int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached when Xvfb can't be started. _exit skips the exit handlers and buffered output
        // that the child copied from the test.
        _exit(127);
    }
    // While the parent held this end open, a server that died would never show up as end of file,
    // and the loop below would sit out its timeout.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return;
    }
    server_ = pid;
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char digit = 0;
    // Reads byte by byte up to the newline, waiting at most 10 s for each: "99" and a newline give
    // ":99". No digits leave the name empty.
    while (poll(&ready, 1, 10000) > 0 && read(pipeEnds[0], &digit, 1) == 1 && digit != '\n') {
        number += digit;
    }
    close(pipeEnds[0]);
    if (!number.empty()) name_ = ":" + number;
}

std::vector<std::string> VirtualDisplay::ProgramEnvironment() const {
    return {"DISPLAY=" + name_, "SDL_AUDIODRIVER=dummy"};
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ > 0) {
        // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket before it ends.
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

}  // namespace testing_support
