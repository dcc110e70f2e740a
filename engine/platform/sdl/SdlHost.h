#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/FrameCostHistogram.h"
#include "engine/platform/sdl/SdlEventRouter.h"
#include "engine/platform/sdl/SdlGlFrame.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/platform/sdl/SdlWorldDevices.h"
#include "engine/platform/sdl/WindowView.h"

union SDL_Event;

namespace engine {

class UiFontAtlas;
class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Without sound the world keeps its silent backend.
    bool sound = true;
    std::string title = "Cannonball Cove";
    // Shown from the moment the window opens until the first frame is drawn, a moment later.
    Color background = colors::Black;
};

// What a windowed run cost, measured on the wall clock for the report at exit.
struct WindowRunReport {
    int frames = 0;
    // What the frames cost, the first included.
    FrameCostReport costs;
    // From the process start to the first frame on screen.
    double firstFrameMs = 0.0;
    // Whether the screenshot asked for was written, and why not.
    bool screenshotWritten = false;
    std::string screenshotError;
};

// Hosts a world in a resizable, high-DPI aware, letterboxed portrait window: OpenGL 3.3 core, the
// 3D renderer, the UI canvas over it, Dear ImGui for debug tools, SDL_mixer sound and the pointer
// (left mouse button or first finger). It honours the world's target frame rate and vertical
// sync. SDL and ImGui keep process-wide state, so there is one host per process.
class SdlHost {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the window without touching any world, so a scene can be built meanwhile on
    // another thread. Throws std::runtime_error when the window, the GL context or the renderer
    // cannot be made, having freed what it made.
    SdlHost(const WindowOptions& options, Clock::time_point processStart);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Runs until the window is closed, the game asks to quit or, when `frames` is not negative,
    // that many frames ran. Focus, visibility and the back key go to the world's AppLife.
    // A screenshot path, when given, receives the last frame as a PNG: the frame-limit's last,
    // or the one on screen when the window closes.
    // The world gets the window's sound and screen size for the run, and its sound back after.
    WindowRunReport Run(World& world, int frames, const std::filesystem::path& screenshot = {});

    // The window run by a driver that acts between frames (the autoplay bot): each StepFrame
    // reads the window's events, steps the world by exactly the game time given, draws it and
    // shows it, paced to the display as Run is. While it lives the world has the window's
    // sound and screen size, as in Run.
    class Session {
    public:
        // With `windowPointer` off the window's mouse and touches do not reach the world, so
        // a driver that plays through the world's pointer is not disturbed.
        Session(SdlHost& host, World& world, bool windowPointer = true);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // False once the window has been closed; the world was not stepped then.
        bool StepFrame(float seconds);
        // Draws the world as it stands and writes it to a PNG file; false when it cannot.
        bool Screenshot(const std::filesystem::path& path);
        WindowRunReport report() const;

    private:
        SdlHost& host_;
    };

    // The UI's font, baked on another thread while the window opened; without it the first
    // frame bakes one.
    void SetUiFont(std::unique_ptr<UiFontAtlas> font);

    // Extra Dear ImGui windows drawn every frame (the debug console).
    void SetDebugWindows(std::function<void()> draw) { debugWindows_ = std::move(draw); }
    // Called after each frame is shown, with when its swap returned: for start-up figures only.
    using FrameShown = std::function<void(World& world, Clock::time_point shownAt)>;
    void SetFrameShown(FrameShown shown) { frameShown_ = std::move(shown); }

private:
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void ToggleFullscreen();
    void ApplySwapInterval();
    void DrawFrame();
    void Attach(World& world);
    void Detach();
    // One frame of `fixedSeconds` of game time, or of the time since the last one; the frame
    // is written to `screenshot` when one is given. False when the window was closed.
    bool RunFrame(std::optional<float> fixedSeconds, const std::filesystem::path& screenshot);
    bool WriteScreenshot(const std::filesystem::path& path);
    WindowRunReport Report() const;

    // The world being run: set only inside Run.
    World* world_ = nullptr;
    Clock::time_point processStart_;
    bool sound_ = true;
    // The game keeps the shape of the window it opened in: letterboxed in any other.
    float aspect_ = 9.0f / 16.0f;
    // Declared in the order they are made: the frame's GPU side goes before its context.
    SdlGlWindow window_;
    SdlGlFrame frame_;
    WindowView view_;
    SdlEventRouter events_;
    // The world's sound and vibrator while a run or session lasts.
    std::optional<SdlWorldDevices> devices_;
    std::function<void()> debugWindows_;
    FrameShown frameShown_;
    bool quit_ = false;
    int swapInterval_ = -2;
    // The running session's figures.
    WindowRunReport report_;
    FrameCostHistogram frameCosts_;
    Clock::time_point lastFrameStart_;
};

}  // namespace engine
