/*
 * Runs a world in a desktop window, frame by frame: events in, one step of the world with drawing
 * inside it, then the swap and any wait for the next frame. A Session ties a world to the host for
 * its lifetime, and Run is a loop of frames within one. Nearly everything here reads the attached
 * world, so frames, resizing and screenshots need a live Session. The report and the frame costs
 * start afresh with each attachment.
 */
#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/platform/sdl/SdlHaptics.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
// How long a loop out of sight sleeps between looks at the event queue.
constexpr int kIdleWaitMs = 100;

double MillisecondsBetween(SdlHost::Clock::time_point from, SdlHost::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

GlWindowOptions DesktopWindow(const WindowOptions& options) {
    GlWindowOptions window;
    window.title = options.title;
    window.width = options.width;
    window.height = options.height;
    window.flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) window.flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The first frame waits for its programs to compile: the window shows the game's colour
    // meanwhile, not an empty black.
    window.firstColour = options.background;
    return window;
}
}  // namespace

// The window must be constructed before the frame, whose renderers need its current context.
// Clamping to 1 keeps the aspect from dividing by zero; 540 by 960 gives 0.5625.
SdlHost::SdlHost(const WindowOptions& options, Clock::time_point processStart)
    : processStart_(processStart),
      sound_(options.sound),
      aspect_(static_cast<float>(std::max(options.width, 1)) / std::max(options.height, 1)),
      window_(DesktopWindow(options)),
      frame_("#version 330 core") {}

void SdlHost::SetUiFont(std::unique_ptr<UiFontAtlas> font) {
    frame_.ui().SetFont(std::move(font));
}

// Writes to the attached world's screen, so it must not run without one. A drawable reported as 0
// wide counts as 1, which keeps zero out of the letterbox sums.
void SdlHost::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_.window(), &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    view_ = window_.View(width, height, Letterbox(width, height, aspect_));
    world_->screen().SetSize(view_.game.width, view_.game.height);
}

void SdlHost::ApplySwapInterval() {
    int wanted = world_->time().vSyncCount() > 0 ? 1 : 0;
    if (wanted == swapInterval_) return;
    // Remembered before SDL is asked, so a display that refuses is asked and logged once, not
    // every frame.
    swapInterval_ = wanted;
    // Some displays (a virtual one, say) fix the swap interval; the frame pacing still holds.
    if (SDL_GL_SetSwapInterval(wanted) != 0) {
        world_->log().Info(std::string("vertical sync stays as the display has it: ") +
                           SDL_GetError());
    }
}

// The debug windows see the event first, since the router needs to know what they want of it. The
// view is built anew because the window's size in points may differ from the last one stored.
void SdlHost::HandleEvent(const SDL_Event& event) {
    SdlEventRouter::DebugCapture debug = window_.PassToDebugWindows(event);
    events_.Route(event, window_.View(view_.drawableWidth, view_.drawableHeight, view_.game), debug,
                  *world_);
    if (IsFullscreenToggle(event)) ToggleFullscreen();
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        UpdateScreenSize();
    }
}

void SdlHost::ToggleFullscreen() {
    // SDL's desktop fullscreen flag includes this bit, so the test holds for the mode set below.
    bool fullscreen = (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_.window(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        world_->log().Warning(std::string("cannot change to or from fullscreen: ") +
                              SDL_GetError());
    }
    UpdateScreenSize();
}

void SdlHost::DrawFrame() {
    frame_.Draw(*world_, view_, debugWindows_);
}

void SdlHost::Attach(World& world) {
    world_ = &world;
    devices_.emplace(world, sound_, SdlHaptics::Open(world.log()));
    // Needs world_ set above, as it gives the world its screen size before the first step.
    UpdateScreenSize();
    report_ = {};
    frameCosts_ = {};
    lastFrameStart_ = Clock::now();
}

void SdlHost::Detach() {
    // The devices were made for this world, so they go before the host lets go of it.
    devices_.reset();
    world_ = nullptr;
}

bool SdlHost::WriteScreenshot(const std::filesystem::path& path) {
    int width = world_->screen().width();
    int height = world_->screen().height();
    std::string error;
    // Reads the frame just drawn, so it must come before the swap, after which the back buffer's
    // content is undefined. The outcome stays in the report, where Run looks to see whether a
    // screenshot was already tried.
    report_.screenshotWritten =
        gl::WritePng(path, width, height, frame_.renderer().ReadPixels(width, height), error);
    if (report_.screenshotWritten) return true;
    report_.screenshotError = error;
    world_->log().Error("cannot write the screenshot " + path.string() + ": " + error);
    return false;
}

bool SdlHost::RunFrame(std::optional<float> fixedSeconds, const std::filesystem::path& screenshot) {
    AppLife& life = world_->appLife();
    // Out of sight the game stands still: no need to spin, wake for the next event.
    if (!life.inFront()) SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    // Taken after the idle wait, so time asleep does not count towards this frame's cost.
    Clock::time_point frameStart = Clock::now();
    SDL_Event event;
    // The wait above was given no event to fill, so whatever woke it is still queued and is read
    // here.
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    if (quit_ || life.quitRequested()) return false;
    ApplySwapInterval();

    float realSeconds =
        static_cast<float>(MillisecondsBetween(lastFrameStart_, frameStart) / 1000.0);
    lastFrameStart_ = frameStart;
    // The first frame after attaching steps by 0, as no earlier frame exists to measure from; a
    // fixed step applies from the first frame.
    float seconds = fixedSeconds ? *fixedSeconds : (report_.frames == 0 ? 0.0f : realSeconds);
    world_->Step(seconds, [this] { DrawFrame(); });
    if (!screenshot.empty()) WriteScreenshot(screenshot);
    window_.Swap();

    Clock::time_point frameEnd = Clock::now();
    double frameMs = MillisecondsBetween(frameStart, frameEnd);
    if (report_.frames == 0) report_.firstFrameMs = MillisecondsBetween(processStart_, frameEnd);
    ++report_.frames;
    if (frameShown_) frameShown_(*world_, frameEnd);
    frameCosts_.Add(frameMs);

    // Without vertical sync, the target frame rate paces the loop.
    int target = world_->time().targetFrameRate();
    // At a target of 60 a frame is due about 16.7 ms after its start: one that took 10 ms sleeps
    // some 6.7, and a late one does not sleep.
    if (swapInterval_ == 0 && target > 0) {
        auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(due);
    }
    return true;
}

WindowRunReport SdlHost::Report() const {
    WindowRunReport report = report_;
    report.costs = frameCosts_.Report();
    return report;
}

// A negative count runs until the world or the window quits, and 0 draws nothing. With 3, the
// screenshot goes to the frame that starts with 2 already counted.
WindowRunReport SdlHost::Run(World& world, int frames, const std::filesystem::path& screenshot) {
    Session session(*this, world);
    while (frames < 0 || report_.frames < frames) {
        bool lastFrame = frames >= 0 && report_.frames + 1 == frames;
        if (!RunFrame(std::nullopt, lastFrame ? screenshot : std::filesystem::path())) break;
    }
    // Closed before the frame limit, or run without one: the frame on screen at the end.
    if (!screenshot.empty() && report_.frames > 0 && !report_.screenshotWritten &&
        report_.screenshotError.empty()) {
        session.Screenshot(screenshot);
    }
    return Report();
}

SdlHost::Session::Session(SdlHost& host, World& world, bool windowPointer) : host_(host) {
    host_.Attach(world);
    host_.events_.SetPointerEnabled(windowPointer);
}

// Turns the pointer back on whatever this session chose, so the next one does not inherit it.
SdlHost::Session::~Session() {
    host_.events_.SetPointerEnabled(true);
    host_.Detach();
}

bool SdlHost::Session::StepFrame(float seconds) {
    return host_.RunFrame(seconds, {});
}

bool SdlHost::Session::Screenshot(const std::filesystem::path& path) {
    // Draws again without stepping the world, because the last frame has already been swapped
    // away.
    host_.DrawFrame();
    return host_.WriteScreenshot(path);
}

WindowRunReport SdlHost::Session::report() const {
    return host_.Report();
}

}  // namespace engine
