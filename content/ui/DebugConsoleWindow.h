#pragma once

#include <array>
#include <functional>
#include <string>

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
// operations, as commands posted through the world's input, which the console runs in the next
// frame (so a replay carries them); a fault in one is logged by the world and the game goes on.
class DebugConsoleWindow {
public:
    // Saves a bug report with the description typed; returns the line to show (where it went,
    // or why it could not be saved).
    using SaveBugReport = std::function<std::string(const std::string& description)>;

    explicit DebugConsoleWindow(engine::World& world, SaveBugReport saveBugReport = {})
        : world_(world), saveBugReport_(std::move(saveBugReport)) {}

    // Inside a Dear ImGui frame, once per frame.
    void Draw();

private:
    using Buffer = std::array<char, 64>;

    // Posts the console command `name`, with its argument when there is one.
    void Post(const std::string& name, const std::string& argument = {});
    void TextField(const char* label, Buffer& buffer, const char* hint, const char* command);
    void Toggle(const char* label, bool state, const char* command);
    void Chooser(const char* label, const std::string& name, const char* previous,
                 const char* next);
    void Sections();
    void BugReportSection();

    engine::World& world_;
    SaveBugReport saveBugReport_;
    std::array<char, 200> bugDescription_{};
    std::string bugReportSaved_;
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
