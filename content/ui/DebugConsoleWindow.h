#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace game {
class DebugConsole;
}

namespace content {

// The debug console's panel as a Dear ImGui window over the game, drawn while the console is
// open: grouped sections, the current names beside their arrows, text fields that apply on
// Enter, toggles that show their state. It only reads the console's state and calls its
// operations; a fault in one is logged by the world and the game goes on.
class DebugConsoleWindow {
public:
    explicit DebugConsoleWindow(engine::World& world) : world_(world) {}

    // Inside a Dear ImGui frame, once per frame.
    void Draw();

private:
    using Buffer = std::array<char, 64>;
    using TextOperation = void (game::DebugConsole::*)(std::string_view);
    using ToggleOperation = void (game::DebugConsole::*)(bool);

    void Run(void (game::DebugConsole::*operation)());
    void TextField(const char* label, Buffer& buffer, const char* hint, TextOperation operation);
    void Toggle(const char* label, bool state, ToggleOperation operation);
    void Chooser(const char* label, const std::string& name, void (game::DebugConsole::*previous)(),
                 void (game::DebugConsole::*next)());
    void Sections();

    engine::World& world_;
    engine::Ref<game::DebugConsole> console_;
    bool lookedUp_ = false;
    bool wasOpen_ = false;
    Buffer level_{};
    Buffer spawnRate_{};
    Buffer ballSpeed_{};
    Buffer fov_{};
    Buffer rotationX_{};
    Buffer rotationY_{};
    Buffer rotationZ_{};
    Buffer coverColor_{};
};

}  // namespace content
