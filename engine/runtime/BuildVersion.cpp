#include "engine/runtime/BuildVersion.h"

// Generated at every build by BuildVersion.cmake.
#include "BuildVersionText.h"

namespace engine {

std::string_view BuildVersion() {
    return COVE_BUILD_VERSION;
}

}  // namespace engine
