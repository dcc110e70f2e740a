#pragma once

namespace game {
class GameUI;
}  // namespace game

namespace content {

class UiBuilder;

// The pause screen ("PAUSED", a large "RESUME" button and the count-in) with its PauseUI on the
// canvas object of `gameUI`. Built under the settings, so the gear stays usable over it.
void BuildPauseScreen(const UiBuilder& ui, game::GameUI& gameUI);
// The question before quitting, over every other screen; needs the pause screen built first.
void BuildQuitDialog(const UiBuilder& ui, game::GameUI& gameUI);

}  // namespace content
