#include "engine/platform/web/WebHost.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/draw/UiRenderer.h"

namespace engine {

struct WebHost::Graphics {
    gl::Renderer renderer;
    UiRenderer ui;
};

namespace {
constexpr const char* kCanvas = "#canvas";
// The page's one host, for the page's script to reach.
WebHost* pageHost = nullptr;
// The highest device pixel ratio the canvas is drawn at: text is as sharp at 2 as at 3 at a
// phone's size, and 3 fills 2.25 times the pixels.
constexpr double kMaxPixelRatio = 2.0;
}  // namespace

extern "C" {
// The page's script could not copy the data folder to IndexedDB.
EMSCRIPTEN_KEEPALIVE void cove_save_failed(const char* error) {
    if (pageHost) pageHost->SaveFailed(error ? error : "");
}
}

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
    // No depth buffer: the renderer draws the world through a target with its own, at the
    // share of the canvas the frame time allows, and the canvas needs none for the UI.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The page sizes the canvas and the host its pixels (FitCanvas): SDL's own resizing would
    // follow the device's full pixel ratio.
    window_ = SDL_CreateWindow("Cannonball Cove", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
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
    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    MakeGraphics();
    // Starts where the renderer's own check puts it: lower on a software renderer.
    worldScale_ = AdaptiveResolution(graphics_->renderer.resolutionScale());
    // Taking the event lets the browser give the context back.
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &WebHost::ContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE,
                                                 &WebHost::ContextRestored);
    pageHost = this;
}

void WebHost::MakeGraphics() {
    graphics_ = std::make_unique<Graphics>();
    graphics_->ui.drawSceneView = [this](World& world, const Camera& camera, int x, int y,
                                         int width, int height) {
        graphics_->renderer.RenderView(world, camera, x, y, width, height);
    };
    ImGui_ImplOpenGL3_Init("#version 300 es");
}

int WebHost::ContextLost(int, const void*, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.contextLost_ = true;
    ++self.report_.contextsLost;
    return EM_TRUE;
}

int WebHost::ContextRestored(int, const void*, void* host) {
    static_cast<WebHost*>(host)->contextRestored_ = true;
    return EM_TRUE;
}

WebHost::~WebHost() {
    pageHost = nullptr;
    emscripten_cancel_main_loop();
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    if (world_) {
        world_->Service<AudioSystem>().SetBackend(nullptr);
        world_->platform().haptics().SetDevice(nullptr);
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    graphics_.reset();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(glContext_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WebHost::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    int pageWidth = std::max(static_cast<int>(std::lround(cssWidth)), 1);
    int pageHeight = std::max(static_cast<int>(std::lround(cssHeight)), 1);
    // SDL's window keeps the page's size, so its pointer positions and ImGui's display agree.
    if (pageWidth != pageWidth_ || pageHeight != pageHeight_) {
        pageWidth_ = pageWidth;
        pageHeight_ = pageHeight;
        SDL_SetWindowSize(window_, pageWidth, pageHeight);
    }
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    int width = std::max(static_cast<int>(std::lround(cssWidth * ratio)), 1);
    int height = std::max(static_cast<int>(std::lround(cssHeight * ratio)), 1);
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    if (width != canvasWidth || height != canvasHeight) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    if (width != world_->screen().width() || height != world_->screen().height()) {
        world_->screen().SetSize(width, height);
    }
}

void WebHost::UpdateHeldBack() {
    bool sideways = EM_ASM_INT({ return Module.coveSideways ? 1 : 0; }) != 0;
    bool held = contextLost_ || sideways;
    // Shown again while still held (the page back in view, sideways): still in the background.
    if (held == heldBack_ && (!held || !world_->appLife().inFront())) return;
    heldBack_ = held;
    world_->appLife().Notify(held ? AppEvent::EnteredBackground : AppEvent::EnteredForeground);
}

void WebHost::SaveFailed(const std::string& error) {
    if (world_) world_->log().Warning("the browser did not keep the saved game: " + error);
}

void WebHost::KeepScreenOn(bool on) {
    EM_ASM({ Module.coveKeepScreenOn(!!$0); }, on);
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
    // SDL knows the window at the page's size; the canvas holds more pixels than that.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(width) / io.DisplaySize.x,
                                        static_cast<float>(height) / io.DisplaySize.y);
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
    if (auto motor = WebHaptics::Open()) world.platform().haptics().SetDevice(std::move(motor));
    FitCanvas();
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
    if (contextLost_ && contextRestored_) {
        // What the GPU held went with the old context: the renderers make it all again (the
        // objects they delete are gone already, which WebGL lets pass).
        ImGui_ImplOpenGL3_Shutdown();
        graphics_.reset();
        MakeGraphics();
        graphics_->renderer.SetResolutionScale(worldScale_.scale());
        while (glGetError() != GL_NO_ERROR) {
        }
        contextLost_ = contextRestored_ = false;
        ++report_.contextsRestored;
    }
    UpdateHeldBack();
    float realSeconds =
        report_.frames == 0 ? 0.0f : static_cast<float>((frameStart - lastFrameStart_) / 1000.0);
    lastFrameStart_ = frameStart;
    // Without a context there is nothing to draw on; the world waits, as in the background.
    if (contextLost_) return;
    FitCanvas();
    if (beforeStep_) beforeStep_();
    world_->Step(realSeconds, [this] { DrawFrame(); });
    // The browser shows the frame when this callback returns.
    SDL_GL_SwapWindow(window_);

    double frameEnd = emscripten_get_now();
    graphics_->renderer.SetResolutionScale(worldScale_.Update(frameEnd - frameStart));
    report_.worldScale = worldScale_.scale();
    // The page's clock starts at navigation.
    if (report_.frames == 0) report_.firstFrameMs = frameEnd;
    ++report_.frames;
    totalMs_ += frameEnd - frameStart;
    report_.meanFrameMs = totalMs_ / report_.frames;
}

}  // namespace engine
