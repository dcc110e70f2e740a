#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/store/Store.h"
#include "sim/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Restored(sdk::Store& store) {
    std::vector<std::string> owned;
    store.Restore([&](const std::vector<std::string>& products) { owned = products; });
    return owned;
}

TEST(StoreTest, APurchaseIsKeptByTheAccountAcrossRuns) {
    testing_support::TempFolder folder;
    {
        sim::SimWorld run({.dataFolder = folder.path()});
        sdk::Store& store = run.world().Service<sdk::Store>();
        EXPECT_TRUE(Restored(store).empty());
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

TEST(StoreTest, ADamagedPurchasesFileIsKeptAsideAndReadAsNothingOwned) {
    testing_support::TempFolder folder;
    folder.Put(sdk::Store::kFileName, "{not json");
    sim::SimWorld run({.dataFolder = folder.path()});
    sdk::Store& store = run.world().Service<sdk::Store>();
    EXPECT_TRUE(Restored(store).empty());
    EXPECT_EQ(folder.Contents(std::string(sdk::Store::kFileName) + ".bad"), "{not json");
    EXPECT_EQ(run.world().log().CountContaining("could not be read"), 1u);
}

}  // namespace
