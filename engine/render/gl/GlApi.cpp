/*
 * Answers questions about the current context, from WebGL's version string in the browser and from
 * libepoxy elsewhere, and recognises software renderers by name.
 */
#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace engine::gl {

#ifdef __EMSCRIPTEN__

bool IsDesktopGl() {
    return false;
}

int ContextVersion() {
    // WebGL reports "OpenGL ES 3.0 (WebGL 2.0 ...)", or "WebGL 1.0 ..." for the older API.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // "OpenGL ES 3.0 (WebGL 2.0 ...)" gives 30; a missing string or one with another prefix, such
    // as "WebGL 1.0", gives 0.
    if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

#else

bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}

int ContextVersion() {
    return epoxy_gl_version();
}

#endif

bool NamesSoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    std::string name(renderer);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::gl
