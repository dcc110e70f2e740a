#include "engine/platform/sdl/SdlEventRouter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/runtime/World.h"
#include "sim/SimWorld.h"
#include "tests/support/SdlEvents.h"

namespace {

using engine::Vector2;
using engine::WindowView;
using testing_support::Finger;
using testing_support::KeyAt;
using testing_support::MouseButton;
using testing_support::MouseMotion;

// Each host's window as it hands it to the router, with two spots of it in window points and
// where those spots are on the game's screen, worked out by hand.
struct HostWindow {
    const char* host;
    WindowView view;
    Vector2 pointA, pointB;
    Vector2 screenA, screenB;
};

std::vector<HostWindow> HostWindows() {
    // The desktop: a landscape window of 800 x 600 points on a screen of two pixels a point,
    // the portrait game letterboxed in it (675 pixels wide from x = 462).
    WindowView desktop{800, 600, 1600, 1200, engine::Letterbox(1600, 1200, 9.0f / 16.0f)};
    // The browser: a page of 360 x 640 CSS pixels, its canvas at a pixel ratio of 2, all the
    // game's.
    WindowView browser{360, 640, 720, 1280, {0, 0, 720, 1280}};
    return {
        {"desktop", desktop, {400, 150}, {500, 450}, {338, 900}, {538, 300}},
        {"browser", browser, {100, 160}, {300, 480}, {200, 960}, {600, 320}},
    };
}

enum class Spot { None, A, B };

// Fingers come as shares of the window, which lose a little in float.
void ExpectAt(const engine::Input& input, Vector2 expected) {
    constexpr float kPixel = 0.01f;
    EXPECT_NEAR(input.pointerPosition().x, expected.x, kPixel);
    EXPECT_NEAR(input.pointerPosition().y, expected.y, kPixel);
}

// Events made at a spot of a host's window.
using EventsAt = std::function<std::vector<SDL_Event>(const HostWindow&)>;

SDL_Event MouseAt(const HostWindow& w, Uint32 type, Spot spot, Uint8 button = SDL_BUTTON_LEFT,
                  Uint32 mouse = 0) {
    Vector2 p = spot == Spot::A ? w.pointA : w.pointB;
    if (type == SDL_MOUSEMOTION) return MouseMotion(static_cast<int>(p.x), static_cast<int>(p.y));
    return MouseButton(type, static_cast<int>(p.x), static_cast<int>(p.y), button, mouse);
}

SDL_Event FingerAt(const HostWindow& w, Uint32 type, SDL_FingerID finger, Spot spot) {
    Vector2 p = spot == Spot::A ? w.pointA : w.pointB;
    return Finger(type, finger, p.x / static_cast<float>(w.view.windowWidth),
                  p.y / static_cast<float>(w.view.windowHeight));
}

// A world fed by a router, one frame at a time.
struct RoutedWorld {
    sim::SimWorld sim;
    engine::SdlEventRouter router;

    // Routes one frame's events and steps the world, so its input reads them.
    void Frame(const std::vector<SDL_Event>& events, const WindowView& view,
               engine::SdlEventRouter::DebugCapture debug = {}) {
        for (const SDL_Event& event : events)
            router.Route(event, view, debug, sim.world());
        sim.world().Step(1.0f / 60.0f);
    }
    const engine::Input& input() { return sim.world().input(); }
};

TEST(SdlEventRouterTest, OnePointerRuleOnBothHosts) {
    using S = Spot;
    struct Case {
        const char* what;
        EventsAt before;  // a frame earlier
        EventsAt events;  // the frame checked
        bool debugWantsMouse;
        bool down, held, up;
        Spot at;
    };
    auto none = [](const HostWindow&) { return std::vector<SDL_Event>{}; };
    const std::vector<Case> cases = {
        {"a click", none,
         [](auto& w) {
             return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::A),
                                MouseAt(w, SDL_MOUSEBUTTONUP, S::A)};
         },
         false, true, true, true, S::A},
        {"a mouse drag", [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::A)}; },
         [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEMOTION, S::B)}; }, false, false, true,
         false, S::B},
        {"the right button is no pointer", none,
         [](auto& w) {
             return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::B, SDL_BUTTON_RIGHT)};
         },
         false, false, false, false, S::None},
        {"a mouse made of a touch is no pointer", none,
         [](auto& w) {
             return std::vector{
                 MouseAt(w, SDL_MOUSEBUTTONDOWN, S::B, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)};
         },
         false, false, false, false, S::None},
        {"a press on a debug window is the window's", none,
         [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::B)}; }, true, false,
         false, false, S::None},
        {"a release over a debug window still ends the drag",
         [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::A)}; },
         [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEBUTTONUP, S::B)}; }, true, false,
         false, true, S::B},
        {"a tap", none,
         [](auto& w) {
             return std::vector{FingerAt(w, SDL_FINGERDOWN, 7, S::A),
                                FingerAt(w, SDL_FINGERUP, 7, S::A)};
         },
         false, true, true, true, S::A},
        {"a finger drag", [](auto& w) { return std::vector{FingerAt(w, SDL_FINGERDOWN, 7, S::A)}; },
         [](auto& w) { return std::vector{FingerAt(w, SDL_FINGERMOTION, 7, S::B)}; }, false, false,
         true, false, S::B},
        {"a second finger is no pointer",
         [](auto& w) { return std::vector{FingerAt(w, SDL_FINGERDOWN, 7, S::A)}; },
         [](auto& w) {
             return std::vector{FingerAt(w, SDL_FINGERDOWN, 8, S::B),
                                FingerAt(w, SDL_FINGERMOTION, 8, S::B),
                                FingerAt(w, SDL_FINGERUP, 8, S::B)};
         },
         false, false, true, false, S::A},
        {"the mouse is ignored while a finger is down",
         [](auto& w) { return std::vector{FingerAt(w, SDL_FINGERDOWN, 7, S::A)}; },
         [](auto& w) {
             return std::vector{MouseAt(w, SDL_MOUSEMOTION, S::B),
                                MouseAt(w, SDL_MOUSEBUTTONDOWN, S::B),
                                MouseAt(w, SDL_MOUSEBUTTONUP, S::B)};
         },
         false, false, true, false, S::A},
        {"the mouse is the pointer again once the finger lifts",
         [](auto& w) {
             return std::vector{FingerAt(w, SDL_FINGERDOWN, 7, S::A),
                                FingerAt(w, SDL_FINGERUP, 7, S::A)};
         },
         [](auto& w) { return std::vector{MouseAt(w, SDL_MOUSEBUTTONDOWN, S::B)}; }, false, true,
         true, false, S::B},
    };
    for (const HostWindow& host : HostWindows()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(host.host) + ": " + c.what);
            RoutedWorld routed;
            routed.Frame(c.before(host), host.view);
            routed.Frame(c.events(host), host.view, {c.debugWantsMouse, false});
            const engine::Input& input = routed.input();
            EXPECT_EQ(input.PointerDown(), c.down);
            EXPECT_EQ(input.PointerHeld(), c.held);
            EXPECT_EQ(input.PointerUp(), c.up);
            Vector2 expected = c.at == S::A   ? host.screenA
                               : c.at == S::B ? host.screenB
                                              : Vector2(0.0f);
            ExpectAt(input, expected);
        }
    }
}

// A driver that plays through the world's pointer (the bot in a window) turns the window's off;
// a finger put down meanwhile is still followed, so it does not become the pointer on its return.
TEST(SdlEventRouterTest, APointerTurnedOffLetsNoMouseOrFingerThrough) {
    for (const HostWindow& host : HostWindows()) {
        SCOPED_TRACE(host.host);
        RoutedWorld routed;
        routed.router.SetPointerEnabled(false);
        routed.Frame({MouseAt(host, SDL_MOUSEBUTTONDOWN, Spot::A),
                      FingerAt(host, SDL_FINGERDOWN, 7, Spot::A)},
                     host.view);
        EXPECT_FALSE(routed.input().PointerHeld());
        routed.router.SetPointerEnabled(true);
        routed.Frame({FingerAt(host, SDL_FINGERDOWN, 8, Spot::B),
                      MouseAt(host, SDL_MOUSEBUTTONDOWN, Spot::B)},
                     host.view);
        EXPECT_FALSE(routed.input().PointerHeld()) << "finger 7 is still down";
        routed.Frame(
            {FingerAt(host, SDL_FINGERUP, 7, Spot::A), FingerAt(host, SDL_FINGERDOWN, 8, Spot::B)},
            host.view);
        EXPECT_TRUE(routed.input().PointerDown());
        ExpectAt(routed.input(), host.screenB);
    }
}

// The keys the game hears: the back key (Escape) and the testers' console key (backquote), each
// kept from the game while a debug window has the keyboard.
TEST(SdlEventRouterTest, KeysTypedIntoADebugWindowAreTheWindows) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool debugWantsKeyboard;
        bool backquote;
        int backPresses;
    };
    const std::vector<Case> cases = {
        {"backquote", KeyAt(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), false, true, 0},
        // On a layout where that key types another character it is still the console's.
        {"the key left of 1 on a German layout", KeyAt(SDL_SCANCODE_GRAVE, SDLK_CARET), false, true,
         0},
        {"backquote held", KeyAt(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 1), false, false, 0},
        {"backquote into a debug window", KeyAt(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), true, false,
         0},
        {"Escape", KeyAt(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, false, 1},
        {"Escape into a debug window", KeyAt(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), true, false, 0},
        {"the phone's back button", KeyAt(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), false, false, 1},
        {"another key", KeyAt(SDL_SCANCODE_A, SDLK_a), false, false, 0},
    };
    for (const HostWindow& host : HostWindows()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(host.host) + ": " + c.what);
            RoutedWorld routed;
            int backPresses = 0;
            routed.sim.world().appLife().AddListener([&](engine::AppEvent event) {
                if (event == engine::AppEvent::BackPressed) ++backPresses;
            });
            routed.Frame({c.event}, host.view, {false, c.debugWantsKeyboard});
            EXPECT_EQ(routed.input().KeyDown(engine::Key::Backquote), c.backquote);
            EXPECT_EQ(backPresses, c.backPresses);
        }
    }
}

}  // namespace
