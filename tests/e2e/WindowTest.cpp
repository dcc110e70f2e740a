#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameWindowTest.h"

namespace {

using testing_support::RunProgram;

// A plain substring search, so the match may lie inside a longer line, and case and spacing must
// agree exactly.
bool Contains(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

using WindowTest = testing_support::GameWindowTest;

TEST_F(WindowTest, ADragAndAClickReachTheWorldAndTheLastFrameIsTheScene) {
    std::string shot = (temp / "shot.png").string();
    // No frame limit: on a display without a frame pace the program would race through one
    // before the mouse is done. It runs until the click is taken and the test closes it.
    OpenWindow(
        {COVE_PROGRAM, "--showcase", "--screenshot", shot, "--data-dir", (temp / "data").string()});
    ASSERT_FALSE(HasFatalFailure());
    // A drag from (100, 400) to (300, 440) in window points, then a click on the button, which
    // sits at the bottom centre of the 540 x 960 window.
    X({"mousemove", "--window", window,      "100",      "400",  "sleep", "0.3", "mousedown", "1",
       "sleep",     "0.3",      "mousemove", "--window", window, "200",   "420", "sleep",     "0.3",
       "mousemove", "--window", window,      "300",      "440",  "sleep", "0.3", "mouseup",   "1",
       "sleep",     "0.3",      "mousemove", "--window", window, "270",   "820", "sleep",     "0.3",
       "click",     "1"});
    WaitFor([&] { return Contains(temp.Contents("err"), "button clicked"); },
            std::chrono::seconds(30));
    cove->Signal(SIGTERM);
    ASSERT_EQ(cove->Wait(std::chrono::seconds(60)), 0) << temp.Contents("err");

    // The game reads positions from the bottom-left, so y is 960 minus the window's y.
    std::string log = temp.Contents("err");
    EXPECT_TRUE(Contains(log, "pointer down at 100 560")) << log;
    EXPECT_TRUE(Contains(log, "pointer held at 200 540")) << log;
    EXPECT_TRUE(Contains(log, "pointer held at 300 520")) << log;
    EXPECT_TRUE(Contains(log, "pointer up at 300 520")) << log;
    EXPECT_TRUE(Contains(log, "button clicked")) << log;
    EXPECT_FALSE(Contains(log, "error:")) << "sound on the dummy driver and drawing run clean\n"
                                          << log;
    EXPECT_TRUE(Contains(temp.Contents("out"), "frames ")) << temp.Contents("out");

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    std::set<int> colours;
    for (int i = 0; i < width * height; i += 7) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    // Sky at the top, water at the bottom: a scene, not a blank or single-colour image.
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (y * width + x) * 3;
        return p[0] << 16 | p[1] << 8 | p[2];
    };
    EXPECT_NE(at(270, 20), at(270, 940));
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 200u);
}

// A screenshot is written or the run says why it was not: never a silent exit 0.
TEST_F(WindowTest, AScreenshotIsWrittenAtTheEndOrTheRunFailsSayingWhy) {
    std::string shot = (temp / "shot.png").string();
    // Without a frame limit: the frame on screen when the window is asked to close.
    OpenWindow(
        {COVE_PROGRAM, "--showcase", "--screenshot", shot, "--data-dir", (temp / "data").string()});
    ASSERT_FALSE(HasFatalFailure());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    cove->Signal(SIGTERM);
    ASSERT_EQ(cove->Wait(std::chrono::seconds(60)), 0) << temp.Contents("err");
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1) << temp.Contents("err");
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);

    auto failed = RunProgram(
        {COVE_PROGRAM, "--showcase", "--frames", "3", "--screenshot",
         (temp / "no-such-folder" / "shot.png").string(), "--data-dir", (temp / "data").string()},
        environment, std::chrono::seconds(60));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(Contains(failed.errors, "cove: cannot write the screenshot " +
                                            (temp / "no-such-folder" / "shot.png").string() +
                                            ": No such file or directory"))
        << failed.errors;
}

// The start-up figure is reported once, and only for a frame that shows the main screen: a new
// player's first lesson has no PLAY button to report.
TEST_F(WindowTest, TheFirstFrameIsReportedOnceTheMainScreenIsShown) {
    struct Case {
        const char* what;
        std::vector<std::string> start;
        int reports;
    };
    const Case cases[] = {
        {"a returning player", {"--level", "3"}, 1},
        {"a new player", {}, 0},
    };
    // Numbers the data folders, data0 and data1, so that the new player does not find the profile
    // of the run before.
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {COVE_PROGRAM,
                                              "--frames",
                                              "5",
                                              "--mute",
                                              "--report-first-frame",
                                              "--data-dir",
                                              (temp / ("data" + std::to_string(run++))).string()};
        // Adds what sets the case apart. For the new player the list is empty and nothing is
        // added.
        arguments.insert(arguments.end(), c.start.begin(), c.start.end());
        auto cove = RunProgram(arguments, environment, std::chrono::seconds(60));
        ASSERT_EQ(cove.exitCode, 0) << cove.errors;
        int reports = 0;
        // Counts every report and not just the first, so a line printed again on a later frame
        // makes 2 and fails the returning player's case.
        for (auto at = cove.errors.find("first frame shown: "); at != std::string::npos;
             at = cove.errors.find("first frame shown: ", at + 1)) {
            ++reports;
        }
        EXPECT_EQ(reports, c.reports) << cove.errors;
        // The wording is checked only when there is a report to read, which the new player's run
        // must not have.
        if (reports == 1) {
            EXPECT_TRUE(Contains(cove.errors, " ms after start, at ")) << cove.errors;
            EXPECT_TRUE(Contains(cove.errors, " s on the monotonic clock")) << cove.errors;
        }
    }
}

}  // namespace
