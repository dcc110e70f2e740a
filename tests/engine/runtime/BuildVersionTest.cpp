#include "engine/runtime/BuildVersion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The text every report of the build carries: the project's version, then the revision when the
// sources were a checkout. A broken generator (an empty revision, a stray newline) fails here.
TEST(BuildVersionTest, IsTheProjectVersionWithTheRevisionWhereKnown) {
    const std::string version(engine::BuildVersion());
    EXPECT_TRUE(
        std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+(\+g[0-9a-f]{7,}(-dirty)?)?)")))
        << version;
    EXPECT_EQ(version.rfind(COVE_PROJECT_VERSION, 0), 0u) << version;
}

}  // namespace
