/*
 * Exercises engine::gl::WritePng against real files in a temporary folder. One test runs the same
 * write over several starting states of the target path and then inspects the file, its neighbour
 * and the folder. The other provokes two failures and compares the error text. Both pass the same
 * pixel buffer, so the outcome turns on the path and the dimensions.
 */
#include "engine/render/gl/Screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Four bytes per pixel: 2 * 2 * 4 = 16 bytes, each 200.
const std::vector<std::uint8_t> kTwoByTwo(2 * 2 * 4, 200);

// A PNG signature starts with a non-ASCII byte, so the letters are compared from index 1.
bool IsPng(const std::string& bytes) {
    return bytes.size() > 8 && bytes.substr(1, 3) == "PNG";
}

// Whatever is in the screenshot's place is replaced whole: nothing written through, no wait.
TEST(ScreenshotTest, ReplacesWhateverIsInItsPlaceInOneStep) {
    struct Case {
        const char* what;
        std::function<void(const testing_support::TempFolder&)> plant;
    } cases[] = {
        {"nothing", [](const auto&) {}},
        {"an older shot", [](const auto& temp) { temp.Put("shot.png", "older"); }},
        {"a pipe nobody reads",
         [](const auto& temp) { ASSERT_EQ(::mkfifo((temp / "shot.png").c_str(), 0600), 0); }},
        {"a link to another file",
         [](const auto& temp) { fs::create_symlink(temp / "keep.txt", temp / "shot.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder temp;
        temp.Put("keep.txt", "mine");
        c.plant(temp);
        std::string error;
        ASSERT_TRUE(engine::gl::WritePng(temp / "shot.png", 2, 2, kTwoByTwo, error)) << error;
        // symlink_status does not follow links, so a link left in place fails here even if its
        // target is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "shot.png")));
        EXPECT_EQ(fs::status(temp / "shot.png").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read)
            << "readable by all: screenshots are for sharing";
        EXPECT_TRUE(IsPng(temp.Contents("shot.png")));
        EXPECT_EQ(temp.Contents("keep.txt"), "mine");
        int entries = 0;
        for (const auto& entry : fs::directory_iterator(temp.path())) {
            (void)entry;
            ++entries;
        }
        // The two are keep.txt and shot.png.
        EXPECT_EQ(entries, 2) << "no temporary left behind";
    }
}

TEST(ScreenshotTest, AFailedWriteSaysWhy) {
    testing_support::TempFolder temp;
    std::string error;
    EXPECT_FALSE(
        engine::gl::WritePng(temp / "no-such-folder" / "shot.png", 2, 2, kTwoByTwo, error));
    EXPECT_EQ(error, "No such file or directory");
    // 3 x 2 needs 24 bytes, but the buffer holds 16.
    EXPECT_FALSE(engine::gl::WritePng(temp / "shot.png", 3, 2, kTwoByTwo, error));
    EXPECT_EQ(error, "the pixels do not match a 3 x 2 image");
    EXPECT_FALSE(fs::exists(temp / "shot.png"));
}

}  // namespace
