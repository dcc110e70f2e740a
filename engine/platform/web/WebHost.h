#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/sdl/SdlEventRouter.h"
#include "engine/platform/sdl/SdlGlFrame.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/platform/sdl/SdlWorldDevices.h"
#include "engine/platform/sdl/WindowView.h"
#include "engine/render/AdaptiveResolution.h"

union SDL_Event;

namespace engine {

class World;

struct WebOptions {
    // Without sound the world keeps its silent backend.
    bool sound = true;
};

// What the page's run has cost so far, on the browser's clock.
struct WebRunReport {
    int frames = 0;
    double meanFrameMs = 0.0;
    // From the page's navigation to the end of the first frame the world drew.
    double firstFrameMs = 0.0;
    // The share of the canvas's width and height the world is drawn at now.
    float worldScale = 1.0f;
    // Times the browser took the WebGL context away, and gave it back.
    int contextsLost = 0;
    int contextsRestored = 0;
};

// Hosts a world in the page's canvas: WebGL 2 (OpenGL ES 3.0), the 3D renderer, the UI canvas
// over it, Dear ImGui for debug tools, SDL_mixer sound on the browser's audio and the pointer
// (the first finger, or the left mouse button on a desktop browser), and the phone's vibrator.
// Frames run from the browser's animation frames, so nothing blocks. The canvas follows the
// page's size at the device's pixel ratio up to 2 (text is as sharp there, and a phone at 3 would
// fill more than twice the pixels); the world is drawn at a share of that which follows the
// frame time. What a phone does to a page holds the game as if it had gone to the background:
// a lost WebGL context (every GPU resource is made again when it comes back) and the phone
// turned sideways (the page asks for it upright). SDL and ImGui keep process-wide state, so
// there is one host per page.
class WebHost {
public:
    // Makes the canvas's WebGL 2 context without touching any world. Throws std::runtime_error
    // when the browser offers no WebGL 2, having freed what it made.
    explicit WebHost(const WebOptions& options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts running the world on animation frames and returns at once: the page keeps both
    // the host and the world alive from then on.
    void Run(World& world);

    // Extra Dear ImGui windows drawn every frame (the debug console).
    void SetDebugWindows(std::function<void()> draw) { debugWindows_ = std::move(draw); }
    // Called before the world steps in each frame, after the page's events are in.
    void SetBeforeStep(std::function<void()> call) { beforeStep_ = std::move(call); }
    // Keeps the screen from dimming (the browser's wake lock, where it has one) while the page
    // is in view.
    void KeepScreenOn(bool on);
    // The page's script could not copy the data folder to the browser's storage.
    void SaveFailed(const std::string& error);

    const WebRunReport& report() const { return report_; }

private:
    static void AnimationFrame(void* host);
    static int ContextLost(int eventType, const void* reserved, void* host);
    static int ContextRestored(int eventType, const void* reserved, void* host);
    void Frame();
    void HandleEvent(const SDL_Event& event);
    // Sizes the canvas's pixels to its size on the page at the capped pixel ratio.
    void FitCanvas();
    // Holds the game while the context is lost or the phone is sideways, as the background does.
    void UpdateHeldBack();

    // The world being run: set from Run on.
    World* world_ = nullptr;
    bool sound_ = true;
    // Declared in the order they are made: the frame's GPU side goes before its context, and
    // is let go with a lost context and made again when it comes back.
    SdlGlWindow window_;
    std::unique_ptr<SdlGlFrame> frame_;
    // The canvas's pixels, all of them the game's.
    WindowView view_;
    SdlEventRouter events_;
    // The world's sound and vibrator, from Run on; given back before SDL closes.
    std::optional<SdlWorldDevices> devices_;
    AdaptiveResolution worldScale_;
    // The canvas's size on the page, in CSS pixels.
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    bool contextLost_ = false;
    bool contextRestored_ = false;
    bool heldBack_ = false;
    std::function<void()> debugWindows_;
    std::function<void()> beforeStep_;
    WebRunReport report_;
    double totalMs_ = 0.0;
    double lastFrameStart_ = 0.0;
};

}  // namespace engine
