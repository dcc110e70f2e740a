#pragma once

namespace game {
class GameUI;
}

namespace content {

class UiBuilder;

// The layer the floating scores and praise words live on, with their templates.
void BuildFeedback(const UiBuilder& ui, game::GameUI& gameUI);
// The full-screen flash; built last, so it covers everything.
void BuildFlash(const UiBuilder& ui, game::GameUI& gameUI);

}  // namespace content
