#include "engine/platform/web/WebHost.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/draw/UiRenderer.h"

namespace engine {

struct WebHost::Graphics {
    gl::Renderer renderer;
    UiRenderer ui;
};

WebHost::WebHost(const WebOptions& options) : sound_(options.sound) {
    // Touches are read as touches: the first finger is the pointer, not a synthetic mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The page sizes the canvas; a resizable window follows it and the device's pixel ratio.
    window_ = SDL_CreateWindow("Cannonball Cove", 0, 0, 540, 960,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot use the page's canvas: " + error);
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("this browser offers no WebGL 2: " + error);
    }
    SDL_GL_MakeCurrent(window_, glContext_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The debug tools keep no layout file in the data folder.
    ImGui::GetIO().IniFilename = nullptr;
    // ImGui's own atlas keeps only its small default font, for debug windows; the game's text
    // has an atlas of its own.
    ImGui::GetIO().Fonts->AddFontDefault();
    graphics_ = std::make_unique<Graphics>();
    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    ImGui_ImplOpenGL3_Init("#version 300 es");
}

WebHost::~WebHost() {
    emscripten_cancel_main_loop();
    if (world_) world_->Service<AudioSystem>().SetBackend(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    graphics_.reset();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(glContext_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WebHost::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    world_->screen().SetSize(width, height);
}

void WebHost::PointerEvent(bool pressed, bool released, float windowX, float windowY) {
    // Page points to canvas pixels, with the origin at the bottom-left as the game reads it.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    float scaleX = static_cast<float>(world_->screen().width()) / std::max(windowWidth, 1);
    float scaleY = static_cast<float>(world_->screen().height()) / std::max(windowHeight, 1);
    Vector2 position(windowX * scaleX, (static_cast<float>(windowHeight) - windowY) * scaleY);
    Input& input = world_->input();
    if (pressed) {
        input.PointerPressed(position);
    } else if (released) {
        input.PointerReleased(position);
    } else {
        input.PointerMoved(position);
    }
}

void WebHost::HandleEvent(const SDL_Event& event) {
    // The page hidden or shown, the tab losing focus, the back key: the same life as a window's.
    if (std::optional<AppEvent> life = AppEventFromSdl(event); life && world_) {
        world_->appLife().Notify(*life);
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    bool debugWantsMouse = ImGui::GetIO().WantCaptureMouse;
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (fingerDown_) break;  // a finger is the pointer until it lifts
            if (debugWantsMouse && event.type == SDL_MOUSEBUTTONDOWN) break;
            PointerEvent(event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                         static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            PointerEvent(false, false, static_cast<float>(event.motion.x),
                         static_cast<float>(event.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;  // later fingers are not the pointer
            fingerDown_ = true;
            primaryFinger_ = event.tfinger.fingerId;
            PointerEvent(true, false, event.tfinger.x * windowWidth,
                         event.tfinger.y * windowHeight);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != primaryFinger_) break;
            if (event.type == SDL_FINGERUP) fingerDown_ = false;
            PointerEvent(false, event.type == SDL_FINGERUP, event.tfinger.x * windowWidth,
                         event.tfinger.y * windowHeight);
            break;
        case SDL_KEYDOWN:
            // The debug console's key, as on the desktop; text typed into a debug tool is its own.
            if (!event.key.repeat && !ImGui::GetIO().WantCaptureKeyboard &&
                event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
                world_->input().KeyPressed(Key::Backquote);
            }
            break;
        default:
            break;
    }
}

void WebHost::DrawFrame() {
    int width = world_->screen().width();
    int height = world_->screen().height();
    glViewport(0, 0, width, height);
    graphics_->renderer.Render(*world_, width, height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    graphics_->ui.Draw(*world_, *ImGui::GetBackgroundDrawList(), ImGui::GetIO().DisplaySize);
    if (debugWindows_) debugWindows_();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void WebHost::Run(World& world) {
    world_ = &world;
    // The browser starts the sound on the player's first touch; the page resumes it then.
    if (sound_) {
        auto sound = std::make_unique<SdlMixerBackend>(world.log());
        if (sound->isOpen()) world.Service<AudioSystem>().SetBackend(std::move(sound));
    }
    UpdateScreenSize();
    // Zero frames per second: the browser's animation frames pace the loop, vertical sync and
    // all. Returning at once leaves main's caller to keep the host and the world alive.
    emscripten_set_main_loop_arg(&WebHost::AnimationFrame, this, 0, false);
}

void WebHost::AnimationFrame(void* host) {
    static_cast<WebHost*>(host)->Frame();
}

void WebHost::Frame() {
    double frameStart = emscripten_get_now();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);

    float realSeconds =
        report_.frames == 0 ? 0.0f : static_cast<float>((frameStart - lastFrameStart_) / 1000.0);
    lastFrameStart_ = frameStart;
    world_->Step(realSeconds, [this] { DrawFrame(); });
    // The browser shows the frame when this callback returns.
    SDL_GL_SwapWindow(window_);

    double frameEnd = emscripten_get_now();
    // The page's clock starts at navigation.
    if (report_.frames == 0) report_.firstFrameMs = frameEnd;
    ++report_.frames;
    totalMs_ += frameEnd - frameStart;
    report_.meanFrameMs = totalMs_ / report_.frames;
}

}  // namespace engine
