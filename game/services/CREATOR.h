#pragma once

namespace engine {
class World;
}

namespace Torvin {

class Torvin;

// Where a game obtains the services layer: the world's one instance, made on first use.
class CREATOR {
public:
    static Torvin& GetTorvin(engine::World& world);
};

}  // namespace Torvin
