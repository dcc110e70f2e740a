#include <gtest/gtest.h>

#include <memory>

#include "engine/render/gl/GpuCache.h"

namespace {

// Stand-ins that count how often a copy is built; the cache itself needs no OpenGL.
struct Resource {
    int* copiesBuilt;
};

struct Copy {
    explicit Copy(const Resource& resource) { ++*resource.copiesBuilt; }
};

TEST(GpuCacheTest, BuildsOneCopyPerResourceAndFreesItWhenTheResourceDies) {
    engine::gl::GpuCache<Resource, Copy> cache;
    int built = 0;
    auto first = std::make_shared<const Resource>(Resource{&built});
    const Copy* copy = &cache.Get(first);
    auto sharedAgain = first;
    EXPECT_EQ(&cache.Get(sharedAgain), copy);
    EXPECT_EQ(built, 1);
    auto second = std::make_shared<const Resource>(Resource{&built});
    cache.Get(second);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(cache.size(), 2u);
    first.reset();
    sharedAgain.reset();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 1u);
}

TEST(GpuCacheTest, ANewResourceAtADeadOnesAddressGetsAFreshCopy) {
    engine::gl::GpuCache<Resource, Copy> cache;
    int built = 0;
    auto storage = std::make_shared<Resource>(Resource{&built});
    // Two owners of the same address, as when memory is reused after the first one dies.
    auto before = std::shared_ptr<const Resource>(std::make_shared<int>(), storage.get());
    cache.Get(before);
    before.reset();
    auto after = std::shared_ptr<const Resource>(std::make_shared<int>(), storage.get());
    cache.Get(after);
    EXPECT_EQ(built, 2);
    cache.Get(after);
    EXPECT_EQ(built, 2);
}

}  // namespace
