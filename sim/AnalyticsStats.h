#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsLogReader.h"

namespace sim {

// The rounds of one level, or of the onboarding, as the analytics records tell them.
struct LevelStats {
    // None for the onboarding.
    std::optional<int> level;
    // End and fail records; an onboarding end record is a pass.
    int attempts = 0;
    int passes = 0;
    std::map<std::string, int> failsByReason;
    std::vector<double> timesPlayed;
    std::vector<double> scores;
    int powerUpsSpawned = 0;
    int powerUpsPicked = 0;

    double PassRate() const { return attempts > 0 ? static_cast<double>(passes) / attempts : 0; }
};

// A designer's view of the analytics file: a row per level of the round records (and one for the
// onboarding), with attempts, passes, fails by reason, the pass rate, the mean and median time
// played, the mean score and the power-ups spawned and picked.
class AnalyticsStats {
public:
    // Takes the round and onboarding records; other events are not the table's business. A
    // round record without a level from 1 up is counted as skipped.
    void Add(const sdk::AnalyticsEvent& event);
    void Add(const sdk::AnalyticsLines& lines);

    // Onboarding first, then the levels in order.
    std::vector<LevelStats> Rows() const;
    int records() const { return records_; }
    // Lines that could not be read, and round records that could not be used.
    int skipped() const { return skipped_; }

    // {"levels": [row...], "records": N, "skipped_lines": N}
    nlohmann::ordered_json Json() const;
    // The same as a text table, one line per row after a heading.
    std::string Table() const;

private:
    LevelStats& RowFor(std::optional<int> level);

    std::map<int, LevelStats> levels_;
    std::optional<LevelStats> onboarding_;
    int records_ = 0;
    int skipped_ = 0;
};

}  // namespace sim
