#pragma once

namespace game {
class GameData;
}

namespace content {

// Gives the hub every template it instantiates from: the level layouts, the characters with
// their display models and balls, the bomb, the coins and the effects.
void AssignTemplates(game::GameData& data);

}  // namespace content
