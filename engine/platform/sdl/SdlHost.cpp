#include "engine/platform/sdl/SdlHost.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/SdlAppEvents.h"
#include "engine/platform/sdl/SdlHaptics.h"
#include "engine/render/gl/LeakChecks.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/runtime/World.h"
#include "engine/ui/draw/UiRenderer.h"

namespace engine {

struct SdlHost::Graphics {
    gl::Renderer renderer;
    UiRenderer ui;
};

namespace {
// How long a loop out of sight sleeps between looks at the event queue.
constexpr int kIdleWaitMs = 100;

double MillisecondsBetween(SdlHost::Clock::time_point from, SdlHost::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

SdlHost::SdlHost(const WindowOptions& options, Clock::time_point processStart)
    : processStart_(processStart),
      sound_(options.sound),
      aspect_(static_cast<float>(std::max(options.width, 1)) / std::max(options.height, 1)) {
    // Touches are read as touches: the first finger is the pointer, not a synthetic mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the renderer draws the world through a target with its own, and a
    // software renderer fills a frame without one much faster.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open the window: " + error);
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("cannot create an OpenGL 3.3 context: " + error);
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    // The frame is drawn through textures the drawable's size: beyond the renderer's largest
    // texture it cannot be drawn at all.
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    if (drawableWidth > largestTexture || drawableHeight > largestTexture) {
        SDL_GL_DeleteContext(glContext_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowTooLarge("the window of " + std::to_string(drawableWidth) + "x" +
                             std::to_string(drawableHeight) +
                             " pixels is larger than this renderer can draw, " +
                             std::to_string(largestTexture) + " pixels a side");
    }
    // The first frame waits for its programs to compile: the window shows the game's colour
    // meanwhile, not an empty black.
    glClearColor(options.background.r, options.background.g, options.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The debug tools keep no layout file in the player's working folder.
    ImGui::GetIO().IniFilename = nullptr;
    // ImGui's own atlas keeps only its small default font, for debug windows; the game's text
    // has an atlas of its own.
    ImGui::GetIO().Fonts->AddFontDefault();
    graphics_ = std::make_unique<Graphics>();
    graphics_->ui.drawSceneView = [this](World& world, const Camera& camera, int x, int y,
                                         int width, int height) {
        graphics_->renderer.RenderView(world, camera, x, y, width, height);
    };
    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

void SdlHost::SetUiFont(std::unique_ptr<UiFontAtlas> font) {
    graphics_->ui.SetFont(std::move(font));
}

SdlHost::~SdlHost() {
    gl::PinOpenGlDrivers();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    graphics_.reset();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(glContext_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlHost::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    drawableWidth_ = std::max(width, 1);
    drawableHeight_ = std::max(height, 1);
    view_ = Letterbox(drawableWidth_, drawableHeight_, aspect_);
    world_->screen().SetSize(view_.width, view_.height);
}

void SdlHost::ApplySwapInterval() {
    int wanted = world_->time().vSyncCount() > 0 ? 1 : 0;
    if (wanted == swapInterval_) return;
    swapInterval_ = wanted;
    // Some displays (a virtual one, say) fix the swap interval; the frame pacing still holds.
    if (SDL_GL_SetSwapInterval(wanted) != 0) {
        world_->log().Info(std::string("vertical sync stays as the display has it: ") +
                           SDL_GetError());
    }
}

void SdlHost::PointerEvent(bool pressed, bool released, float windowX, float windowY) {
    if (!windowPointer_) return;
    // Window points to drawable pixels, then to the game's letterboxed screen, with the origin
    // at its bottom-left as the game reads it.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    float scaleX = static_cast<float>(drawableWidth_) / std::max(windowWidth, 1);
    float scaleY = static_cast<float>(drawableHeight_) / std::max(windowHeight, 1);
    Vector2 position(
        windowX * scaleX - static_cast<float>(view_.x),
        (static_cast<float>(windowHeight) - windowY) * scaleY - static_cast<float>(view_.y));
    Input& input = world_->input();
    if (pressed) {
        input.PointerPressed(position);
    } else if (released) {
        input.PointerReleased(position);
    } else {
        input.PointerMoved(position);
    }
}

void SdlHost::HandleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    bool debugWantsMouse = ImGui::GetIO().WantCaptureMouse;
    if (std::optional<AppEvent> life = AppEventFromSdl(event)) {
        // Escape typed into a debug window is the window's.
        bool debugKey = *life == AppEvent::BackPressed && ImGui::GetIO().WantCaptureKeyboard;
        if (!debugKey) world_->appLife().Notify(*life);
    }
    if (IsFullscreenToggle(event)) ToggleFullscreen();
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (debugWantsMouse && event.type == SDL_MOUSEBUTTONDOWN) break;
            PointerEvent(event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                         static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerEvent(false, false, static_cast<float>(event.motion.x),
                         static_cast<float>(event.motion.y));
            break;
        case SDL_KEYDOWN:
            // Keys typed into a debug tool's text field are not the game's.
            if (event.key.repeat || ImGui::GetIO().WantCaptureKeyboard) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
                world_->input().KeyPressed(Key::Backquote);
            }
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

void SdlHost::ToggleFullscreen() {
    bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        world_->log().Warning(std::string("cannot change to or from fullscreen: ") +
                              SDL_GetError());
    }
    UpdateScreenSize();
}

void SdlHost::DrawFrame() {
    // The bars round the letterboxed game.
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    graphics_->renderer.SetOrigin(view_.x, view_.y);
    graphics_->renderer.Render(*world_, view_.width, view_.height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // The game's rectangle in ImGui's display, whose origin is the top-left.
    ImVec2 display = ImGui::GetIO().DisplaySize;
    float perPixelX = display.x / static_cast<float>(drawableWidth_);
    float perPixelY = display.y / static_cast<float>(drawableHeight_);
    ImVec2 origin(view_.x * perPixelX, (drawableHeight_ - view_.y - view_.height) * perPixelY);
    ImVec2 size(view_.width * perPixelX, view_.height * perPixelY);
    graphics_->ui.Draw(*world_, *ImGui::GetBackgroundDrawList(), size, origin);
    if (debugWindows_) debugWindows_();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void SdlHost::Attach(World& world) {
    world_ = &world;
    if (sound_) {
        auto sound = std::make_unique<SdlMixerBackend>(world.log());
        if (sound->isOpen()) world.Service<AudioSystem>().SetBackend(std::move(sound));
    }
    if (auto motor = SdlHaptics::Open(world.log())) {
        world.platform().haptics().SetDevice(std::move(motor));
    }
    UpdateScreenSize();
    report_ = {};
    frameCosts_ = {};
    lastFrameStart_ = Clock::now();
}

// The world lets go of the mixer and the haptic device before SDL can close.
void SdlHost::Detach() {
    world_->Service<AudioSystem>().SetBackend(nullptr);
    world_->platform().haptics().SetDevice(nullptr);
    world_ = nullptr;
}

bool SdlHost::WriteScreenshot(const std::filesystem::path& path) {
    int width = world_->screen().width();
    int height = world_->screen().height();
    std::string error;
    report_.screenshotWritten =
        gl::WritePng(path, width, height, graphics_->renderer.ReadPixels(width, height), error);
    if (report_.screenshotWritten) return true;
    report_.screenshotError = error;
    world_->log().Error("cannot write the screenshot " + path.string() + ": " + error);
    return false;
}

bool SdlHost::RunFrame(std::optional<float> fixedSeconds, const std::filesystem::path& screenshot) {
    AppLife& life = world_->appLife();
    // Out of sight the game stands still: no need to spin, wake for the next event.
    if (!life.inFront()) SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    Clock::time_point frameStart = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    if (quit_ || life.quitRequested()) return false;
    ApplySwapInterval();

    float realSeconds =
        static_cast<float>(MillisecondsBetween(lastFrameStart_, frameStart) / 1000.0);
    lastFrameStart_ = frameStart;
    float seconds = fixedSeconds ? *fixedSeconds : (report_.frames == 0 ? 0.0f : realSeconds);
    world_->Step(seconds, [this] { DrawFrame(); });
    if (!screenshot.empty()) WriteScreenshot(screenshot);
    SDL_GL_SwapWindow(window_);

    Clock::time_point frameEnd = Clock::now();
    double frameMs = MillisecondsBetween(frameStart, frameEnd);
    if (report_.frames == 0) report_.firstFrameMs = MillisecondsBetween(processStart_, frameEnd);
    ++report_.frames;
    if (frameShown_) frameShown_(*world_, frameEnd);
    frameCosts_.Add(frameMs);

    // Without vertical sync, the target frame rate paces the loop.
    int target = world_->time().targetFrameRate();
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
    host_.windowPointer_ = windowPointer;
}

SdlHost::Session::~Session() {
    host_.windowPointer_ = true;
    host_.Detach();
}

bool SdlHost::Session::StepFrame(float seconds) {
    return host_.RunFrame(seconds, {});
}

bool SdlHost::Session::Screenshot(const std::filesystem::path& path) {
    host_.DrawFrame();
    return host_.WriteScreenshot(path);
}

WindowRunReport SdlHost::Session::report() const {
    return host_.Report();
}

}  // namespace engine
