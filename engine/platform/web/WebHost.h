#pragma once

#include <chrono>
#include <functional>
#include <memory>

struct SDL_Window;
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
};

// Hosts a world in the page's canvas: WebGL 2 (OpenGL ES 3.0), the 3D renderer, the UI canvas
// over it, Dear ImGui for debug tools, SDL_mixer sound on the browser's audio and the pointer
// (the first finger, or the left mouse button on a desktop browser). Frames run from the
// browser's animation frames, so nothing blocks; the canvas follows the page's size and the
// device's pixel ratio. SDL and ImGui keep process-wide state, so there is one host per page.
class WebHost {
public:
    // Makes the canvas's WebGL 2 context without touching any world. Throws std::runtime_error
    // when the browser offers no WebGL 2.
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

    const WebRunReport& report() const { return report_; }

private:
    struct Graphics;
    static void AnimationFrame(void* host);
    void Frame();
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void PointerEvent(bool pressed, bool released, float windowX, float windowY);
    void DrawFrame();

    // The world being run: set from Run on.
    World* world_ = nullptr;
    bool sound_ = true;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::function<void()> debugWindows_;
    std::function<void()> beforeStep_;
    WebRunReport report_;
    double totalMs_ = 0.0;
    double lastFrameStart_ = 0.0;
    long long primaryFinger_ = -1;
    bool fingerDown_ = false;
};

}  // namespace engine
