// A tester's window session played with a real mouse and keyboard, recorded, and a bug report
// saved from its console: both replay headless to where the session stood.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CoveProgram.h"
#include "tests/support/GameWindowTest.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing_support::Lines;

// In the 540 x 960 window, from its top left: the play and resume buttons, and the debug
// console's bug report field and button, the console's first section.
constexpr int kPlayX = 270;
constexpr int kPlayY = 770;
// Resume is clicked at kPlayX too, so it needs only a height of its own.
constexpr int kResumeY = 520;
constexpr int kDescriptionX = 190;
constexpr int kDescriptionY = 98;
constexpr int kSaveX = 85;
constexpr int kSaveY = 121;

class ReplayWindowTest : public testing_support::GameWindowTest {
protected:
    std::vector<std::filesystem::path> BugReports() {
        std::vector<std::filesystem::path> found;
        // With an error code the iterator of a folder that does not exist yet is simply at its
        // end, where the other overload throws. The test can so poll before the first report is
        // saved.
        std::error_code none;
        for (const auto& entry :
             std::filesystem::directory_iterator(temp / "data/bug-reports", none))
            found.push_back(entry.path());
        return found;
    }
};

TEST_F(ReplayWindowTest, ASessionAndItsBugReportReplayHeadlessToWhereTheSessionStood) {
    std::filesystem::create_directories(temp / "data");
    temp.Put("data/prefs.json", R"({"noAdsBought": 1})");
    const std::string replay = (temp / "session.replay").string();
    OpenWindow({COVE_PROGRAM, "--window", "540x960", "--mute", "--level", "2", "--seed", "4",
                "--tester", "--data-dir", (temp / "data").string(), "--record", replay});
    // A fatal failure inside OpenWindow returns only from that function, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    std::this_thread::sleep_for(seconds(2));

    Click(kPlayX, kPlayY);
    // One command holds the button from press to release: 180 points left, a third of the width,
    // then 360 right, with 0.4 s at each end.
    X({"mousemove", "--window", window, "270",   "600",   "mousedown", "1",         "mousemove",
       "--window",  window,     "90",   "600",   "sleep", "0.4",       "mousemove", "--window",
       window,      "450",      "600",  "sleep", "0.4",   "mouseup",   "1"});
    Keys({"Escape"});
    std::this_thread::sleep_for(seconds(1));
    Click(kPlayX, kResumeY);
    std::this_thread::sleep_for(seconds(4));
    Keys({"grave"});
    // The panel needs frames to appear, and a click before its field is there would be lost.
    std::this_thread::sleep_for(milliseconds(1500));
    Click(kDescriptionX, kDescriptionY);
    X({"type", "--window", window, "--delay", "60", "bat missed"});
    Click(kSaveX, kSaveY);
    // Waits at most 50 times 100 ms, 5 s, and leaves at the first report. If none comes, the count
    // below fails.
    for (int wait = 0; wait < 50 && BugReports().empty(); ++wait)
        std::this_thread::sleep_for(milliseconds(100));
    Keys({"grave"});
    std::this_thread::sleep_for(seconds(1));
    // The session must end in order, with exit code 0, before its printed lines and its recording
    // are read.
    cove->Signal(SIGTERM);
    ASSERT_EQ(cove->Wait(seconds(30)), 0) << temp.Contents("err");

    const std::vector<std::string> printed = Lines(temp.Contents("out"));
    ASSERT_EQ(printed.size(), 2u) << "the frame figures, then the session's line";
    auto played = testing_support::RunCove({"--headless", "--replay", replay});
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.output, printed.back() + "\n");

    const std::vector<std::filesystem::path> reports = BugReports();
    ASSERT_EQ(reports.size(), 1u) << "the console saved no bug report";
    const std::string report = temp.Contents("data/bug-reports/" + reports[0].filename().string());
    EXPECT_NE(report.find("\"description\":\"bat missed\""), std::string::npos);
    auto reported = testing_support::RunCove({"--headless", "--replay", reports[0].string()});
    EXPECT_EQ(reported.exitCode, 0) << reported.errors;
    // Only the number of lines is checked: the report was saved while the session still ran, so
    // its end is not the session's and there is no printed line to compare it with.
    EXPECT_EQ(Lines(reported.output).size(), 1u) << reported.output;
}

}  // namespace
