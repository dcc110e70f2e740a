/*
 * Sums up a world as one JSON object whose keys keep a fixed order. It walks the transforms,
 * feeding position and rotation into a running hash, then adds the game's figures and the service
 * counters, with the hash last. The counters are read as they stand, with nothing subtracted for
 * an earlier run.
 */
#include "sim/SessionSummary.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"
#include "game/core/GameData.h"
#include "game/core/ZoneTally.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace sim {

namespace {

// FNV-1a over the bytes of the floats: two runs agree only if every bit does.
class Fingerprint {
public:
    void Add(float value) {
        std::uint32_t bits = 0;
        // Copies the raw bits, so 0.0 and -0.0 hash differently although they compare equal.
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8) {
            // Shifting takes the low byte first whatever the machine's byte order.
            hash_ = (hash_ ^ ((bits >> shift) & 0xffu)) * 0x100000001b3ull;
        }
    }
    std::string Hex() const {
        // Sixteen digits and the closing zero.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

nlohmann::ordered_json SessionSummary(engine::World& world) {
    Fingerprint state;
    int transforms = 0;
    world.scene().VisitObjectsOfType<engine::Transform>([&](engine::Transform& transform) {
        const engine::Vector3 position = transform.position();
        const engine::Quaternion rotation = transform.rotation();
        // The hash depends on the order of its input, so the same poses visited in another order
        // give another fingerprint.
        for (float value :
             {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
            state.Add(value);
        }
        ++transforms;
        return true;
    });
    nlohmann::ordered_json line = {{"frames", world.time().frameCount()},
                                   {"game_seconds", world.time().timeAsDouble()}};
    // Without game data these four keys are left out, not set to zero.
    if (auto data = world.scene().FindObjectOfType<game::GameData>()) {
        line["level"] = data->Level();
        line["score"] = data->Score();
        line["best_score"] = data->BestScore();
        line["lives"] = data->BoyCurrentLifes();
    }
    const game::ZoneTally& zones = world.Service<game::ZoneTally>();
    line["zones_passed"] = zones.zonesPassed;
    line["last_hits"] = zones.lastHits;
    const sdk::AdNetwork& ads = world.Service<sdk::AdNetwork>();
    line["interstitials_shown"] = ads.Shown(sdk::AdFormat::Interstitial);
    line["rewarded_shown"] = ads.Shown(sdk::AdFormat::RewardedVideo);
    line["analytics_events"] = world.Service<sdk::AnalyticsSdk>().eventsWritten();
    line["transforms"] = transforms;
    line["state"] = state.Hex();
    return line;
}

}  // namespace sim
