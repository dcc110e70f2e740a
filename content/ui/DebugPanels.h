#pragma once

namespace game {
class GameUI;
}

namespace content {

class UiBuilder;

// The testers' tools: the debug console with its name lists, the cover sprite behind the
// scene, and the finger and boy markers. The console's panel itself is drawn by the windowed
// host (DebugConsoleWindow); here it is the scene state the panel reads.
void BuildDebugTools(const UiBuilder& ui, game::GameUI& gameUI);

}  // namespace content
