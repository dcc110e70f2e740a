/*
 * Feeds hand-made SDL events to two functions of the engine and compares the answers with tables.
 * One function turns an event into an optional AppEvent, the other says whether the event toggles
 * fullscreen. The rows need no window and share no state, so their order does not matter.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/sdl/SdlAppEvents.h"
#include "tests/support/SdlEvents.h"

namespace {

using testing_support::Key;
using testing_support::Plain;
using testing_support::WindowEvent;

TEST(SdlAppEventsTest, SdlEventsBecomeTheAppsLife) {
    using E = engine::AppEvent;
    struct Case {
        const char* what;
        SDL_Event event;
        // Empty means that the event says nothing about the app's life.
        std::optional<E> expected;
    };
    // Several SDL events may share one meaning: both the "will" and the "did" event of going to
    // the background give EnteredBackground. A held Escape differs from a fresh one only in the
    // last argument of Key, the repeat count, and must give nothing, or holding the key would go
    // back again and again.
    const std::vector<Case> cases = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), E::FocusLost},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), E::FocusGained},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), E::Hidden},
        {"unmapped", WindowEvent(SDL_WINDOWEVENT_HIDDEN), E::Hidden},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), E::Shown},
        {"mapped", WindowEvent(SDL_WINDOWEVENT_SHOWN), E::Shown},
        {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {"to background", Plain(SDL_APP_WILLENTERBACKGROUND), E::EnteredBackground},
        {"in background", Plain(SDL_APP_DIDENTERBACKGROUND), E::EnteredBackground},
        {"to foreground", Plain(SDL_APP_WILLENTERFOREGROUND), E::EnteredForeground},
        {"in foreground", Plain(SDL_APP_DIDENTERFOREGROUND), E::EnteredForeground},
        {"window closed", Plain(SDL_QUIT), E::Closing},
        {"app ended", Plain(SDL_APP_TERMINATING), E::Closing},
        {"escape", Key(SDLK_ESCAPE), E::BackPressed},
        {"phone back", Key(SDLK_AC_BACK), E::BackPressed},
        {"escape held", Key(SDLK_ESCAPE, KMOD_NONE, 1), std::nullopt},
        {"another key", Key(SDLK_SPACE), std::nullopt},
        {"a mouse press", Plain(SDL_MOUSEBUTTONDOWN), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::AppEventFromSdl(c.event), c.expected) << c.what;
}

TEST(SdlAppEventsTest, F11AndAltEnterToggleFullscreen) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool toggles;
    };
    // Either Enter key counts, but only together with Alt, and either Alt will do. The repeat row
    // keeps a held F11 from flipping the window back and forth.
    const std::vector<Case> cases = {
        {"F11", Key(SDLK_F11), true},
        {"left Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+keypad Enter", Key(SDLK_KP_ENTER, KMOD_RALT), true},
        {"Enter alone", Key(SDLK_RETURN), false},
        {"Ctrl+Enter", Key(SDLK_RETURN, KMOD_LCTRL), false},
        {"F11 held", Key(SDLK_F11, KMOD_NONE, 1), false},
        {"F11 released",
         [] {
             // Only the type differs from the F11 row that toggles, so this row fails if the key
             // alone is looked at.
             SDL_Event up = Key(SDLK_F11);
             up.type = SDL_KEYUP;
             return up;
         }(),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsFullscreenToggle(c.event), c.toggles) << c.what;
}

}  // namespace
