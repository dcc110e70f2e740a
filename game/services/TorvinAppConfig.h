#pragma once

namespace Torvin {

// The services layer's constants: the studio's addresses and identifiers for this game, and
// its timing rules. The addresses are opened through the browser service, which takes only
// http and https.
struct TorvinAppConfig {
    // The game's own page in the app market.
    static constexpr const char* RATE_URL =
        "https://play.google.com/store/apps/details?id=com.torvin.cannonballcove";
    // The studio's page on the social network.
    static constexpr const char* FB_URL = "https://www.facebook.com/torvingames";
    // A reward comes back two hours after the last one.
    static constexpr int REWARD_DELAY_IN_SECONDS = 7200;
    // Kept with the studio's values; nothing in this game reads it.
    static constexpr int ADS_FREQUENCY_IN_SECONDS = 40;
    // The game's analytics application identifier; nothing in this game reads it either.
    static constexpr const char* APP_ID = "5c0e8f3a91d24b7e6fa3c8d1027e94b5a6f1d3c0e7b28a49";
};

}  // namespace Torvin
