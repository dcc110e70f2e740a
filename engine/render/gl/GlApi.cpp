/*
 * Tells the renderer what kind of GL context it is running on. The browser build parses WebGL's
 * own version string and the other build asks libepoxy, so callers get the same answers either
 * way. The context queries need a current context, while NamesSoftwareRenderer only inspects the
 * text it is handed.
 */
#include "engine/render/gl/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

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
    // "OpenGL ES 3.0 (WebGL 2.0 ...)" gives 3 and 0, so 30. "WebGL 1.0" does not match the prefix
    // and gives 0, below any version a caller would require.
    if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

const char* RendererName() {
    // WEBGL_debug_renderer_info's UNMASKED_RENDERER_WEBGL.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context && emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info")) {
        if (const GLubyte* name = glGetString(kUnmaskedRenderer)) {
            return reinterpret_cast<const char*>(name);
        }
    }
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

#else

bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}

int ContextVersion() {
    return epoxy_gl_version();
}

const char* RendererName() {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

#endif

bool NamesSoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    std::string name(renderer);
    // tolower takes an unsigned char value, as a negative char would be undefined.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::gl
