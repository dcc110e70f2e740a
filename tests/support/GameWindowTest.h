#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The real program in a real window on a virtual display, driven with xdotool as a player's
// mouse and keyboard drive it. The program's output goes to "out" and "err" in the test's
// folder; window points are from the window's top left. Skips where no display can be had.
class GameWindowTest : public testing::Test {
protected:
    void SetUp() override;

    // Starts the program with these arguments (its path first) and waits until its window shows.
    void OpenWindow(const std::vector<std::string>& command);
    // One xdotool run; the window to aim at is `window`.
    void X(const std::vector<std::string>& steps);
    void Click(int x, int y);
    // Keys pressed one after another, by their X names ("grave", "Return", "1").
    void Keys(const std::vector<std::string>& keys);
    // Polls `done` every 100 ms; whether it held within `timeout`.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    VirtualDisplay display;
    std::vector<std::string> environment;
    TempFolder temp;
    std::unique_ptr<ChildProcess> cove;
    // The program's window, as xdotool names it.
    std::string window;
};

}  // namespace testing_support
