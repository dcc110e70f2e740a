/*
 * Opens the rating and social addresses from TorvinAppConfig in the given browser and passes back
 * the result of Open.
 */
#include "game/services/RoutingUtils.h"

#include "engine/platform/Browser.h"
#include "game/services/TorvinAppConfig.h"

namespace Torvin {

bool RoutingUtils::RequestRate(engine::Browser& browser) {
    return browser.Open(TorvinAppConfig::RATE_URL);
}

bool RoutingUtils::RequestFacebook(engine::Browser& browser) {
    return browser.Open(TorvinAppConfig::FB_URL);
}

}  // namespace Torvin
