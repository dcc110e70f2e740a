#pragma once

#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "sdk/analytics/AnalyticsLogReader.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace testing_support {

// The events the world's analytics SDK has written so far, oldest first.
inline sdk::AnalyticsLines AnalyticsWritten(engine::World& world) {
    return sdk::ReadAnalyticsLines(
        world.platform().storage().Read(sdk::AnalyticsSdk::kFileName).content);
}

// Their ids, design events only.
inline std::vector<std::string> AnalyticsIds(engine::World& world) {
    std::vector<std::string> ids;
    for (const sdk::AnalyticsEvent& event : AnalyticsWritten(world).events) {
        if (event.kind == "design") ids.push_back(event.id);
    }
    return ids;
}

}  // namespace testing_support
