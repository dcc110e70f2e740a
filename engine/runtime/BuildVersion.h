#pragma once

#include <string_view>

namespace engine {

// Which build this program is: the project's version and, where the build saw a git checkout,
// the source revision, "-dirty" when it held uncommitted changes ("1.0.0+g1a2b3c4",
// "1.0.0+g1a2b3c4-dirty", or "1.0.0" from a source archive). Whatever reports on the program
// (its --version, the log, analytics, replays) names the build with this one text.
std::string_view BuildVersion();

}  // namespace engine
