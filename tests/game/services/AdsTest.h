#pragma once

#include <functional>
#include <string>

#include "game/services/Admob.h"
#include "sdk/ads/AdNetwork.h"
#include "sim/ScreenReader.h"
#include "tests/game/flow/RoundTest.h"

namespace services_test {

// The real scene with its local ad network; the player taps buttons by their labels.
class AdsTest : public flow_test::RoundTest {
protected:
    sdk::AdNetwork& network() { return world().Service<sdk::AdNetwork>(); }
    game::Admob& admob() { return *scene().FindObjectOfType<game::Admob>(); }
    void Configure(const std::function<void(sdk::AdNetworkConfig&)>& change) {
        sdk::AdNetworkConfig config = network().config();
        change(config);
        network().Configure(config);
    }
    // Every ask for an interstitial is filled once it has loaded.
    void Uncap() {
        Configure([](sdk::AdNetworkConfig& config) {
            config.interstitialCapSeconds = 0;
            config.interstitialCapAsks = 1;
        });
    }

    // Whether a button with that label shows where a tap reaches it.
    bool Showing(const std::string& label) {
        return sim::ScreenReader(world()).ButtonLabelled(label).has_value();
    }
    // A tap on it, then a frame for the game to answer. Fails when it is not there to tap.
    void TapLabel(const std::string& label) {
        const auto point = sim::ScreenReader(world()).ButtonLabelled(label);
        ASSERT_TRUE(point) << "no " << label << " button to tap";
        world().input().PointerPressed(*point);
        world().input().PointerReleased(*point);
        sim().StepFrames(2);
    }

    // A level-2 round whose balls cannot hurt the boy, played for `seconds`; then a bomb ends it.
    void PlayAndLose(float seconds) {
        if (!data().BoyIsPlaying()) Play();
        data().DEBUG_godMode = true;
        sim().StepSeconds(seconds);
        core().BombBoyHit();
        sim().StepFrames(1);
    }
    void WaitForAdToClose() {
        WaitUntil([&] { return !network().IsShowing(); }, "the ad closes", 30);
        sim().StepFrames(1);
    }
};

}  // namespace services_test
