/*
 * Draws the debug console's window with Dear ImGui, redeclaring its widgets on every frame it is
 * open. The values shown are read afresh from the console and its game data, and the window
 * changes neither: an edit leaves as a line of text posted to the world's input, and the next
 * frames show whatever came of it. Draw finds the console once, follows its open state and then
 * runs the sections. Only the bug report takes another way out, through a callback whose answer is
 * kept for display.
 */
#include "content/ui/DebugConsoleWindow.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/debug/DebugConsole.h"

namespace content {

namespace {

// Formats with %g, which drops trailing zeros and keeps six significant digits, so a hint reads
// "30" or "12.5" rather than "30.000000".
std::string AngleText(float degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(degrees));
    return text;
}

}  // namespace

// Joins name and argument with one space, as in "Toggle_godMode 1"; without an argument the name
// goes out alone, with no trailing space.
void DebugConsoleWindow::Post(const std::string& name, const std::string& argument) {
    world_.input().PostCommand(argument.empty() ? name : name + " " + argument);
}

// Applies on Enter and empties the field, so its hint shows the value now in use.
void DebugConsoleWindow::TextField(const char* label, Buffer& buffer, const char* hint,
                                   const char* command) {
    // True only on the frame Enter is pressed; until then the typed text stays in the buffer,
    // which therefore has to outlive the frame.
    if (!ImGui::InputTextWithHint(label, hint, buffer.data(), buffer.size(),
                                  ImGuiInputTextFlags_EnterReturnsTrue)) {
        return;
    }
    // Copied out before the buffer is wiped: typing 12 in the level field posts "SetLevel 12".
    const std::string text(buffer.data());
    buffer.fill('\0');
    // An empty text is the operation's own case (it keeps the value in use).
    world_.input().PostCommand(std::string(command) + " " + text);
}

// The checkbox flips only this by-value copy, and the new state is posted as 1 or 0. The tick
// therefore stays changed only if the command changes the flag the caller passes in next frame.
void DebugConsoleWindow::Toggle(const char* label, bool state, const char* command) {
    if (ImGui::Checkbox(label, &state)) Post(command, state ? "1" : "0");
}

void DebugConsoleWindow::Chooser(const char* label, const std::string& name, const char* previous,
                                 const char* next) {
    // Every chooser names its arrows "previous" and "next"; the label on the ID stack keeps those
    // of Character, Ball and Layout apart. Each push needs its pop.
    ImGui::PushID(label);
    if (ImGui::ArrowButton("previous", ImGuiDir_Left)) Post(previous);
    ImGui::SameLine();
    if (ImGui::ArrowButton("next", ImGuiDir_Right)) Post(next);
    ImGui::SameLine();
    ImGui::Text("%s: %s", label, name.c_str());
    ImGui::PopID();
}

void DebugConsoleWindow::BugReportSection() {
    // With no save callback set, the test stops before the header is drawn, so the whole section
    // is absent.
    if (!saveBugReport_ || !ImGui::CollapsingHeader("Bug report", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    ImGui::InputTextWithHint("Description", "what went wrong, in one line", bugDescription_.data(),
                             bugDescription_.size());
    if (ImGui::Button("Save bug report")) {
        // The callback gets its own copy of the text, so the field can be emptied straight after.
        // The returned message stays on show until the next save replaces it.
        bugReportSaved_ = saveBugReport_(std::string(bugDescription_.data()));
        bugDescription_.fill('\0');
    }
    // Passed through "%s" so that a percent sign in the message is not read as a format.
    if (!bugReportSaved_.empty()) ImGui::TextWrapped("%s", bugReportSaved_.c_str());
}

void DebugConsoleWindow::Draw() {
    // The scene is built before the first frame: a scene without a console never gets one.
    if (!lookedUp_) {
        console_ = world_.scene().FindObjectOfType<game::DebugConsole>();
        lookedUp_ = true;
    }
    // Forgetting the open state here is what makes the next opening count as new and scroll back
    // to the top.
    if (!console_ || !console_->IsOpen()) {
        wasOpen_ = false;
        return;
    }
    const bool justOpened = !wasOpen_;
    wasOpen_ = true;

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Placed only when the window appears, so it can be moved and resized while open. On a 1080 by
    // 1920 display it starts near (43, 77) and measures about 994 by 1536.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.04f, display.y * 0.04f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.92f, display.y * 0.8f), ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Debug console", &open)) {
        // The content starts at its top each time the panel opens.
        if (justOpened) ImGui::SetScrollY(0.0f);
        BugReportSection();
        Sections();
    }
    // ImGui wants End after every Begin, even one that returned false for a collapsed window, so
    // it stays outside the if.
    ImGui::End();
    // The title bar's close button closes the console as the key does, rebuilding the level.
    if (!open && console_ && console_->IsOpen()) Post("CloseTab");
}

void DebugConsoleWindow::Sections() {
    // Relies on Draw having checked the console; its gameData must be set as well, since it is
    // dereferenced at once.
    const game::DebugConsole& console = *console_;
    const game::GameData& data = *console.gameData;

    if (ImGui::CollapsingHeader("Level and profile", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::Text("Level %d   best score %d   score %d", data.Level(), data.BestScore(),
                    data.Score());
        const std::string level = std::to_string(data.Level());
        TextField("Level", level_, level.c_str(), "SetLevel");
        Toggle("No onboarding", data.DEBUG_noOnboarding, "Toggle_noOnboarding");
        Toggle("God mode", data.DEBUG_godMode, "Toggle_godMode");
        if (ImGui::Button("Reset data")) Post("ResetData");
        ImGui::SameLine();
        if (ImGui::Button("Close and rebuild")) Post("CloseTab");
    }
    if (ImGui::CollapsingHeader("Difficulty", ImGuiTreeNodeFlags_DefaultOpen)) {
        TextField("Spawn rate", spawnRate_, console.ballSpawnSpeedModifierPlaceHolder.c_str(),
                  "SetBallSpawnSpeed");
        ImGui::SameLine();
        ImGui::TextDisabled(data.DEBUG_freezeBallRate ? "frozen" : "curve");
        TextField("Ball speed", ballSpeed_, console.ballMoveSpeedModifierPlaceHolder.c_str(),
                  "SetBallMoveSpeed");
        ImGui::SameLine();
        ImGui::TextDisabled(data.DEBUG_freezeBallSpeed ? "frozen" : "curve");
    }
    if (ImGui::CollapsingHeader("Skins", ImGuiTreeNodeFlags_DefaultOpen)) {
        Chooser("Character", console.boyName, "PrevBoySkin", "NextBoySkin");
        Chooser("Ball", console.ballName, "PrevBallSkin", "NextBallSkin");
        Chooser("Layout", console.envName, "PrevEnvSkin", "NextEnvSkin");
        Toggle("Voxel characters", data.DEBUG_voxelCharacters, "Toggle_voxelCharacters");
        Toggle("Show player", data.DEBUG_showPlayer, "Toggle_showPlayer");
    }
    if (ImGui::CollapsingHeader("Interface", ImGuiTreeNodeFlags_DefaultOpen)) {
        Toggle("No UI", data.DEBUG_noUI, "Toggle_noUI");
        Toggle("Show score", data.DEBUG_showScore, "Toggle_showScore");
        Toggle("Show perfects", data.DEBUG_showPerfects, "Toggle_showPerfects");
        Toggle("Show level bar", data.DEBUG_showLevelBar, "Toggle_showLevelBar");
        Toggle("Track finger", data.DEBUG_trackFinger, "Toggle_trackFinger");
        Toggle("Cover background", data.DEBUG_coverBackground, "Toggle_coverBackground");
        TextField("Cover colour", coverColor_, "#RRGGBB or a name", "SetCoveredBackColor");
    }
    if (ImGui::CollapsingHeader("Bridges", ImGuiTreeNodeFlags_DefaultOpen)) {
        Toggle("Thin bridge", data.DEBUG_thinBridge, "Toggle_thinBridge");
        Toggle("Coins on wide bridge", data.DEBUG_coinsOnWideBridge, "Toggle_coinsOnWideBridge");
    }
    if (ImGui::CollapsingHeader("Camera", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Looked up each frame, so the hint follows whichever camera is main; with none, it just
        // names the unit.
        engine::Ref<engine::Camera> lens = engine::Camera::main(world_);
        const std::string fov = lens ? AngleText(lens->fieldOfView) : std::string("degrees");
        TextField("Field of view", fov_, fov.c_str(), "SetCameraFov");
        const std::string x = AngleText(console.x_rot);
        const std::string y = AngleText(console.y_rot);
        const std::string z = AngleText(console.z_rot);
        TextField("Rotation x", rotationX_, x.c_str(), "SetCameraRotation_x");
        TextField("Rotation y", rotationY_, y.c_str(), "SetCameraRotation_y");
        TextField("Rotation z", rotationZ_, z.c_str(), "SetCameraRotation_z");
    }
    if (ImGui::CollapsingHeader("Ads", ImGuiTreeNodeFlags_DefaultOpen)) {
        Toggle("Show ads", data.DEBUG_showAds, "Toggle_showAds");
        if (ImGui::Button("A/B test console")) Post("ShowDebugABConsole");
    }
}

}  // namespace content
