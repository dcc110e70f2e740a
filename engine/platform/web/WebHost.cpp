#include "engine/platform/web/WebHost.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/web/WebHaptics.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
constexpr const char* kCanvas = "#canvas";
// The page's one host, for the page's script to reach.
WebHost* pageHost = nullptr;
// The highest device pixel ratio the canvas is drawn at: text is as sharp at 2 as at 3 at a
// phone's size, and 3 fills 2.25 times the pixels.
constexpr double kMaxPixelRatio = 2.0;
// WebGL 2's shading language.
constexpr const char* kGlslVersion = "#version 300 es";

GlWindowOptions CanvasWindow() {
    GlWindowOptions window;
    // The page sizes the canvas and the host its pixels (FitCanvas): SDL's own resizing would
    // follow the device's full pixel ratio.
    window.es = true;
    window.majorVersion = 3;
    window.minorVersion = 0;
    window.noWindow = "cannot use the page's canvas";
    window.noContext = "this browser offers no WebGL 2";
    return window;
}
}  // namespace

extern "C" {
// The page's script could not copy the data folder to IndexedDB.
EMSCRIPTEN_KEEPALIVE void cove_save_failed(const char* error) {
    if (pageHost) pageHost->SaveFailed(error ? error : "");
}
}

WebHost::WebHost(const WebOptions& options)
    : sound_(options.sound),
      window_(CanvasWindow()),
      frame_(std::make_unique<SdlGlFrame>(kGlslVersion)) {
    // Starts where the renderer's own check puts it: lower on a software renderer.
    worldScale_ = AdaptiveResolution(frame_->renderer().resolutionScale());
    // Taking the event lets the browser give the context back.
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &WebHost::ContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE,
                                                 &WebHost::ContextRestored);
    pageHost = this;
}

int WebHost::ContextLost(int, const void*, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.contextLost_ = true;
    // The frame's GPU objects are let go now, while WebGL lets every call on the lost context
    // pass: the restored context would refuse them as not its own.
    self.frame_.reset();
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
        SDL_SetWindowSize(window_.window(), pageWidth, pageHeight);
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
    view_ = window_.View(width, height, {0, 0, width, height});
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
    if (!world_) return;
    world_->log().Warning("the browser did not keep the saved game: " + error);
    // The player is told, as of a save that failed on the desktop.
    world_->platform().storage().CountFailedSave();
}

void WebHost::KeepScreenOn(bool on) {
    EM_ASM({ Module.coveKeepScreenOn(!!$0); }, on);
}

void WebHost::HandleEvent(const SDL_Event& event) {
    SdlEventRouter::DebugCapture debug = window_.PassToDebugWindows(event);
    events_.Route(event, window_.View(view_.drawableWidth, view_.drawableHeight, view_.game), debug,
                  *world_);
}

void WebHost::Run(World& world) {
    world_ = &world;
    // The browser starts the sound on the player's first touch; the page resumes it then.
    devices_.emplace(world, sound_, WebHaptics::Open());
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
        // What the GPU held went with the old context: the renderers make it all again.
        frame_ = std::make_unique<SdlGlFrame>(kGlslVersion);
        frame_->renderer().SetResolutionScale(worldScale_.scale());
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
    world_->Step(realSeconds, [this] { frame_->Draw(*world_, view_, debugWindows_); });
    // The browser shows the frame when this callback returns.
    window_.Swap();

    double frameEnd = emscripten_get_now();
    frame_->renderer().SetResolutionScale(worldScale_.Update(frameEnd - frameStart));
    report_.worldScale = worldScale_.scale();
    // The page's clock starts at navigation.
    if (report_.frames == 0) report_.firstFrameMs = frameEnd;
    ++report_.frames;
    totalMs_ += frameEnd - frameStart;
    report_.meanFrameMs = totalMs_ / report_.frames;
}

}  // namespace engine
