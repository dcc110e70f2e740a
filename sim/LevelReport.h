#pragma once

#include <nlohmann/json.hpp>

namespace game {
class GameData;
}

namespace sim {

// What a level will be like, as the game's own accessors compute it: the difficulty factors,
// the layout, the character and the unlocks, so designers can check a level's balance without
// playing to it. Puts the hub on that level (and on the onboarding level or off it) to ask.
nlohmann::ordered_json LevelReport(game::GameData& data, int level, bool onboarding);

}  // namespace sim
