#include "engine/platform/sdl/SdlGlWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <stdexcept>
#include <string>

#include "engine/render/gl/GlApi.h"
#ifndef __EMSCRIPTEN__
#include "engine/render/gl/LeakChecks.h"
#endif

namespace engine {

namespace {
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

SdlGlWindow::SdlGlWindow(const GlWindowOptions& options) {
    // Touches are read as touches: the first finger is the pointer, not a synthetic mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlError("cannot start the video system");
    }
    sdl_ = true;
    try {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            options.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, options.majorVersion);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.minorVersion);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // No depth buffer: the renderer draws the world through a target with its own, and a
        // software renderer fills a frame without one much faster.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_OPENGL | options.flags);
        if (!window_) throw SdlError(options.noWindow);
        glContext_ = SDL_GL_CreateContext(window_);
        if (!glContext_) throw SdlError(options.noContext);
        SDL_GL_MakeCurrent(window_, glContext_);
        ThrowIfLargerThanTextures();
        if (options.firstColour) {
            glClearColor(options.firstColour->r, options.firstColour->g, options.firstColour->b,
                         1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window_);
        }

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui_ = true;
        // The debug tools keep no layout file in the player's folders.
        ImGui::GetIO().IniFilename = nullptr;
        // ImGui's own atlas keeps only its small default font, for debug windows; the game's
        // text has an atlas of its own.
        ImGui::GetIO().Fonts->AddFontDefault();
        ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    } catch (...) {
        Free();
        throw;
    }
}

void SdlGlWindow::ThrowIfLargerThanTextures() const {
    // The frame is drawn through textures the drawable's size: beyond the renderer's largest
    // texture it cannot be drawn at all.
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    if (drawableWidth > largestTexture || drawableHeight > largestTexture) {
        throw WindowTooLarge("the window of " + std::to_string(drawableWidth) + "x" +
                             std::to_string(drawableHeight) +
                             " pixels is larger than this renderer can draw, " +
                             std::to_string(largestTexture) + " pixels a side");
    }
}

SdlGlWindow::~SdlGlWindow() {
    Free();
}

void SdlGlWindow::Free() {
    if (imgui_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
#ifndef __EMSCRIPTEN__
    // The window loaded the drivers, also when no context could be made on it.
    if (window_) gl::PinOpenGlDrivers();
#endif
    if (glContext_) {
        SDL_GL_DeleteContext(glContext_);
        glContext_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdl_) {
        SDL_Quit();
        sdl_ = false;
    }
}

WindowView SdlGlWindow::View(int drawableWidth, int drawableHeight, const PixelRect& game) const {
    WindowView view;
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    view.drawableWidth = drawableWidth;
    view.drawableHeight = drawableHeight;
    view.game = game;
    return view;
}

SdlEventRouter::DebugCapture SdlGlWindow::PassToDebugWindows(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return {io.WantCaptureMouse, io.WantCaptureKeyboard};
}

void SdlGlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
