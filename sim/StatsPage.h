#pragma once

#include <string>

namespace sim {

class AnalyticsStats;

// The playtest report as one self-contained web page: no script, no style sheet or font from
// elsewhere, the charts drawn as inline SVG by this code, so it opens from a file on disk with
// no network. The funnel of players from the onboarding to the last level reached, then per
// level the first-try pass rate, the time a round took, why rounds were lost, the power-ups
// spawned and picked, interstitials and continues, then the same numbers as a table.
std::string StatsPage(const AnalyticsStats& stats);

}  // namespace sim
