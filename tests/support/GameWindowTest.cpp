/*
 * Drives the real program from outside: SetUp prepares the display's environment, OpenWindow
 * starts the program and stores its window id, and Click and Keys build xdotool steps that X runs
 * against that id. OpenWindow therefore has to come before any input.
 */
#include "tests/support/GameWindowTest.h"

#include <thread>

namespace testing_support {

void GameWindowTest::SetUp() {
    if (display.name().empty()) GTEST_SKIP() << "no X display and no Xvfb";
    environment = display.ProgramEnvironment();
}

void GameWindowTest::OpenWindow(const std::vector<std::string>& command) {
    cove = std::make_unique<ChildProcess>(command, environment, temp / "out", temp / "err");
    auto found =
        RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Cannonball Cove$"},
                   environment, std::chrono::seconds(30));
    // A failed assertion leaves only this function, with the window id still empty.
    ASSERT_EQ(found.exitCode, 0) << "the window never appeared: " << temp.Contents("err");
    // xdotool prints one id per line; the first match is taken, without its newline.
    window = found.output.substr(0, found.output.find('\n'));
}

void GameWindowTest::X(const std::vector<std::string>& steps) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), steps.begin(), steps.end());
    auto run = RunProgram(command, environment);
    ASSERT_EQ(run.exitCode, 0) << run.errors << "the game said:\n" << temp.Contents("err");
}

void GameWindowTest::Click(int x, int y) {
    // The pauses let the program see the pointer arrive before the click, and handle the click
    // before the next step.
    X({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.2",
       "click", "1", "sleep", "0.3"});
}

void GameWindowTest::Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> steps = {"key", "--window", window, "--delay", "150"};
    steps.insert(steps.end(), keys.begin(), keys.end());
    X(steps);
}

bool GameWindowTest::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last check after the deadline, so a condition met during the final sleep still counts,
    // and a zero timeout still tests once.
    return done();
}

}  // namespace testing_support
