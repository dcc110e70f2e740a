#pragma once

namespace engine {
class World;
}

namespace game {

// Zone endings over a whole run, reached as world.Service<ZoneTally>(): every zone whose ships
// have all gone down, and every last-hit moment played. Counted at two different events, so a
// run in which a zone lost its moment shows it; levels come and go, the tally stays.
struct ZoneTally {
    explicit ZoneTally(engine::World&) {}

    int zonesPassed = 0;
    int lastHits = 0;
};

}  // namespace game
