// The bot playing in a real window: the same game as headless, and a last frame that shows how
// the level ended.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/CoveProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;
using testing_support::RunCove;
using testing_support::VirtualDisplay;

struct Rgb {
    int r, g, b;
};

int Distance(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A 540 x 960 screenshot; points in window pixels from the top left.
class Screenshot {
public:
    explicit Screenshot(const std::string& path) {
        pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &channels_, 3));
    }
    bool loaded() const { return pixels_ && width_ == 540 && height_ == 960; }
    Rgb At(int x, int y) const {
        const unsigned char* p = pixels_.get() + (y * width_ + x) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    struct Free {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

constexpr Rgb kNextOrange{0xFF, 0xA9, 0x1F};
constexpr Rgb kGold{0xFF, 0xD2, 0x3F};
// The showroom's backdrop, and the glow behind the character.
constexpr Rgb kBackdrop{0x3E, 0x6F, 0xB8};
constexpr Rgb kGlow{97, 137, 197};

class AutoplayWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (display.name().empty()) GTEST_SKIP() << "no X display and no Xvfb";
    }

    // The bot's summary without the machine's frame times; `window` plays in the window and
    // writes its last frame to shot.png.
    nlohmann::ordered_json Autoplay(const std::string& level, bool window) {
        std::vector<std::string> arguments = {"--autoplay", "--level",    level,
                                              "--levels",   "1",          "--seed",
                                              "3",          "--data-dir", (temp / level).string()};
        if (window) {
            arguments.insert(arguments.end(), {"--mute", "--screenshot", Shot(level)});
        } else {
            arguments.push_back("--headless");
        }
        ProgramRun run = RunCove(arguments, display.ProgramEnvironment(), std::chrono::minutes(5));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        std::vector<std::string> lines = Lines(run.output);
        if (lines.size() != 1u) {
            ADD_FAILURE() << "not one line on stdout:\n" << run.output << run.errors;
            return {};
        }
        nlohmann::ordered_json summary = nlohmann::ordered_json::parse(lines[0]);
        // The machine's figures: frame times, and memory (a window holds the GL driver's).
        for (const char* figure : {"ms_per_frame_mean", "ms_per_frame_p90", "ms_per_frame_p99",
                                   "resident_kb_warm", "resident_kb_at_end"}) {
            summary.erase(figure);
        }
        return summary;
    }
    std::string Shot(const std::string& level) { return (temp / (level + ".png")).string(); }

    VirtualDisplay display;
    testing_support::TempFolder temp;
};

TEST_F(AutoplayWindowTest, AnUnlockingLevelEndsOnTheRevealAndReplaysTheHeadlessGame) {
    const nlohmann::ordered_json window = Autoplay("3", true);
    const nlohmann::ordered_json headless = Autoplay("3", false);
    ASSERT_TRUE(window.is_object() && headless.is_object());
    EXPECT_EQ(window["levels_passed"], 1);
    EXPECT_EQ(window, headless) << "one seed, one game, whichever host";

    Screenshot shot(Shot("3"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_LT(Distance(shot.At(150, 770), kNextOrange), 30) << "the reveal's NEXT button";
    EXPECT_LT(Distance(shot.At(96, 292), kBackdrop), 30) << "the showroom's corner";
    // Down the middle of the showroom stands the character, shaded, not the flat backdrop.
    int figure = 0;
    for (int y = 330; y < 600; ++y) {
        const Rgb p = shot.At(270, y);
        if (Distance(p, kBackdrop) > 45 && Distance(p, kGlow) > 45) ++figure;
    }
    EXPECT_GT(figure, 150) << "pixels of the model down the showroom's middle";
}

TEST_F(AutoplayWindowTest, ALevelBetweenUnlocksEndsOnTheArrivedBar) {
    // Level 2 lies between the unlocks at 1 and 3: a row of two points, the first lit once the
    // tab is in, the second (the unlocking win still to come) dark; 52 units, 26 pixels either
    // side of the middle.
    // (A window run is paced to the display, so the shortest such level keeps the test short.)
    ASSERT_EQ(Autoplay("2", true)["levels_passed"], 1);
    Screenshot shot(Shot("2"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_LT(Distance(shot.At(150, 770), kNextOrange), 30) << "the level-passed NEXT button";
    EXPECT_LT(Distance(shot.At(244, 645), kGold), 60) << "the point of the level just passed";
    EXPECT_GT(Distance(shot.At(296, 645), kGold), 60) << "the point of the win still to come";
    // The tab's panel, dark over the sea, between the title and the button.
    const Rgb panel = shot.At(50, 600);
    EXPECT_LT(panel.r + panel.g + panel.b, 300) << panel.r << " " << panel.g << " " << panel.b;
}

}  // namespace
