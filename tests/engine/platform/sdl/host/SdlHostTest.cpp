#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// In a process of its own (Mesa reads its version overrides once, at the first context): asks
// for a host on a context Mesa makes too old, and exits with 0 only when the start failed as
// `error` says and left nothing behind. Not SDL, not ImGui's context; the sanitizer build's leak
// checker, which runs at the exit, sees what else was allocated and kept.
[[noreturn]] void StartOnAContextMesaMakes(const char* glVersion, const char* glslVersion,
                                           const char* error) {
    setenv("MESA_GL_VERSION_OVERRIDE", glVersion, 1);
    if (glslVersion) setenv("MESA_GLSL_VERSION_OVERRIDE", glslVersion, 1);
    engine::WindowOptions options;
    options.width = 90;
    options.height = 160;
    options.sound = false;
    try {
        engine::SdlHost host(options, engine::SdlHost::Clock::now());
        std::fprintf(stderr, "the host started (does the display run Mesa?)\n");
        std::exit(1);
    } catch (const std::runtime_error& thrown) {
        if (std::string(thrown.what()).find(error) == std::string::npos) {
            std::fprintf(stderr, "another failure: %s\n", thrown.what());
            std::exit(1);
        }
    }
    if (SDL_WasInit(0) != 0) {
        std::fprintf(stderr, "SDL is still running\n");
        std::exit(1);
    }
    if (ImGui::GetCurrentContext() != nullptr) {
        std::fprintf(stderr, "ImGui's context is still there\n");
        std::exit(1);
    }
    std::exit(0);
}

// A host that cannot start frees what it made, so the program reports the error and ends clean.
TEST(SdlHostTest, AHostThatCannotStartFreesWhatItMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        const char* glVersion;
        const char* glslVersion;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no OpenGL 3.3 context", "3.2", nullptr, "cannot create an OpenGL 3.3 context"},
        // The window, its context and ImGui are made; then the renderer throws in its
        // constructor.
        {"a renderer whose shaders do not build", "3.3", "130", "does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(StartOnAContextMesaMakes(c.glVersion, c.glslVersion, c.error),
                    testing::ExitedWithCode(0), "");
    }
}

}  // namespace
