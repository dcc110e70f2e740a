#include "engine/render/gl/LeakChecks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string_view>

// The leak checker's exceptions for every program with a window or a GL context: SDL's D-Bus
// connection keeps a buffer that libdbus never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine::gl {

void PinOpenGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (std::string_view(info->dlpi_name).ends_with("_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine::gl
