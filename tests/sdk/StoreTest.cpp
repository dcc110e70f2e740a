/*
 * Tests of the store's purchase record through whole simulated runs: buying, declining, and
 * starting over a damaged file. Each test takes the Store service from a SimWorld, drives it with
 * callbacks and checks its answers, and the damaged-file test also compares the files left in the
 * data folder. The callbacks write to locals, so an answer has to arrive before Buy or Restore
 * returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Storage.h"
#include "sdk/store/Store.h"
#include "sim/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace {

// The callback replaces the whole list, so the result is the last answer given, and empty when
// nothing is owned.
std::vector<std::string> Restored(sdk::Store& store) {
    std::vector<std::string> owned;
    store.Restore([&](const std::vector<std::string>& products) { owned = products; });
    return owned;
}

TEST(StoreTest, APurchaseIsKeptByTheAccountAcrossRuns) {
    testing_support::TempFolder folder;
    {
        // The inner scope ends this run before the next one opens the same folder, so the second
        // world can learn of the purchase only from disk.
        sim::SimWorld run({.dataFolder = folder.path()});
        sdk::Store& store = run.world().Service<sdk::Store>();
        EXPECT_TRUE(Restored(store).empty());
        // Empty until the callback runs, so the comparison with true fails for a refusal and for a
        // missing answer alike.
        std::optional<bool> bought;
        store.Buy("no_ads", [&](bool result) { bought = result; });
        EXPECT_EQ(bought, true);
        EXPECT_TRUE(store.Owns("no_ads"));
    }
    sim::SimWorld next({.dataFolder = folder.path()});
    EXPECT_EQ(Restored(next.world().Service<sdk::Store>()), std::vector<std::string>{"no_ads"});
}

TEST(StoreTest, ADeclinedPurchaseOwnsNothing) {
    sim::SimWorld run;
    sdk::Store& store = run.world().Service<sdk::Store>();
    store.SetDeclinePurchases(true);
    std::optional<bool> bought;
    store.Buy("no_ads", [&](bool result) { bought = result; });
    EXPECT_EQ(bought, false);
    EXPECT_FALSE(store.Owns("no_ads"));
    EXPECT_TRUE(Restored(store).empty());
}

// Whatever is in the purchases file's place, the store reads it within the limit of every
// record, keeps it aside whole with one warning, owns nothing, and a purchase after that works.
TEST(StoreTest, ADamagedOrHostilePurchasesFileIsKeptAsideAndReadAsNothingOwned) {
    // The explicit length keeps what follows the NUL: 10 bytes of list, 1 NUL and 4 of junk make
    // 15.
    const struct {
        const char* name;
        std::string bytes;
        bool folder = false;
    } cases[] = {
        {"not JSON", "{not json"},
        {"not a list", R"({"no_ads": true})"},
        {"a NUL and junk after the list", std::string("[\"no_ads\"]\0junk", 15)},
        {"nested too deep", std::string(100000, '[') + std::string(100000, ']')},
        {"larger than any record", "[\"" + std::string(engine::kRecordMaxBytes, 'x') + "\"]"},
        {"a folder", "", true},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        testing_support::TempFolder folder;
        const std::string keptAs = std::string(sdk::Store::kFileName) + ".bad";
        if (bad.folder) {
            std::filesystem::create_directories(folder / sdk::Store::kFileName);
        } else {
            folder.Put(sdk::Store::kFileName, bad.bytes);
        }
        sim::SimWorld run({.dataFolder = folder.path()});
        sdk::Store& store = run.world().Service<sdk::Store>();
        EXPECT_TRUE(Restored(store).empty());
        if (bad.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(folder / keptAs));
        } else {
            EXPECT_EQ(folder.Contents(keptAs), bad.bytes) << "kept whole";
        }
        EXPECT_EQ(run.world().log().CountContaining("kept aside as store.json.bad"), 1u);

        std::optional<bool> bought;
        store.Buy("no_ads", [&](bool result) { bought = result; });
        EXPECT_EQ(bought, true);
        // The new file holds this purchase alone; nothing of the damaged one is merged in.
        EXPECT_EQ(folder.Contents(sdk::Store::kFileName), "[\"no_ads\"]\n");
    }
}

}  // namespace
