#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sim {

// The one line a recorded session ends with, and its replay prints: where the game stands
// (frames, game time, level, score, zones, ads, analytics) and a fingerprint of every active
// transform's position and rotation, bit for bit. Nothing measured on the wall clock, so a
// replay of the session prints the very same line.
nlohmann::ordered_json SessionSummary(engine::World& world);

}  // namespace sim
