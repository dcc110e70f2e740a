#pragma once

namespace engine {
class Browser;
}

namespace Torvin {

// Sends the player to the game's pages outside it, through the device's browser or store.
class RoutingUtils {
public:
    // The game's page in the app market, to rate it.
    static bool RequestRate(engine::Browser& browser);
    // The studio's social page.
    static bool RequestFacebook(engine::Browser& browser);
};

}  // namespace Torvin
