#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/support/TempFolder.h"

namespace {

using engine::DataFolderLock;
using State = DataFolderLock::State;

// The lock is on an open file, not a process: a second hold from this very process is refused
// as another copy's would be, and the folder is free again the moment the holder lets go.
TEST(DataFolderLockTest, OneHolderAtATimeAndFreeOnceItLetsGo) {
    testing_support::TempFolder temp;
    const std::filesystem::path folder = temp / "new" / "data";
    std::optional<DataFolderLock> first(folder);
    EXPECT_EQ(first->state(), State::Held) << first->error();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made if need be";

    DataFolderLock second(folder);
    EXPECT_EQ(second.state(), State::Busy);
    EXPECT_EQ(second.error(), DataFolderLock::BusyMessage(folder));
    EXPECT_NE(second.error().find(folder.string()), std::string::npos) << "names the folder";
    EXPECT_EQ(DataFolderLock(temp / "elsewhere").state(), State::Held) << "another folder";

    first.reset();
    EXPECT_EQ(DataFolderLock(folder).state(), State::Held);
}

// A link in the lock file's place is not followed (it could point at any file), and no folder
// means nothing to lock; the game goes on without the lock, told why.
TEST(DataFolderLockTest, ALinkInItsPlaceOrNoFolderLeavesItUnavailable) {
    testing_support::TempFolder temp;
    temp.Put("theirs", "keep");
    std::filesystem::create_symlink(temp / "theirs", temp / DataFolderLock::kFileName);
    DataFolderLock linked(temp.path());
    EXPECT_EQ(linked.state(), State::Unavailable);
    EXPECT_NE(linked.error().find("link"), std::string::npos) << linked.error();
    EXPECT_EQ(temp.Contents("theirs"), "keep");

    EXPECT_EQ(DataFolderLock({}).state(), State::Unavailable);
}

}  // namespace
