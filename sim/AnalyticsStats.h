#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsLogReader.h"

namespace sim {

// Round times of one row, to the tenth of a second: a count per tenth, so a file of any size
// takes memory for the distinct times only, and the median is exact to the tenth.
class TimeTally {
public:
    // A time no round takes (negative, not finite, above kLongestRoundSeconds) is refused.
    static constexpr double kLongestRoundSeconds = 3600.0;
    bool Add(double seconds);
    int count() const { return count_; }
    std::optional<double> Mean() const;
    std::optional<double> Median() const;

private:
    std::map<std::int32_t, std::int64_t> tenths_;
    double sum_ = 0.0;
    int count_ = 0;
};

// The rounds of one level, or of the onboarding, as the analytics records tell them.
struct LevelStats {
    // None for the onboarding.
    std::optional<int> level;
    // Data folders (players) whose furthest record reached this level.
    int players = 0;
    // End and fail records; an onboarding end record is a pass.
    int attempts = 0;
    int passes = 0;
    // Records of a first attempt at the level, and those of them that passed.
    int firstTries = 0;
    int firstTryPasses = 0;
    std::map<std::string, int> failsByReason;
    TimeTally times;
    double scoreSum = 0.0;
    int scores = 0;
    int powerUpsSpawned = 0;
    int powerUpsPicked = 0;
    int interstitials = 0;
    int continues = 0;

    int Fails(const std::string& reason) const {
        auto found = failsByReason.find(reason);
        return found == failsByReason.end() ? 0 : found->second;
    }
    double PassRate() const { return attempts > 0 ? static_cast<double>(passes) / attempts : 0; }
    std::optional<double> FirstTryPassRate() const {
        if (firstTries == 0) return std::nullopt;
        return static_cast<double>(firstTryPasses) / firstTries;
    }
    std::optional<double> ScoreMean() const {
        if (scores == 0) return std::nullopt;
        return scoreSum / scores;
    }
};

// A designer's view of the analytics of one or more data folders (one per tester or device): a
// row per level of the round records (and one for the onboarding), with the players who
// reached it, attempts, passes, the first-try pass rate, fails by reason, the mean and median
// time, the mean score, power-ups spawned and picked, interstitials and continues. Memory
// grows with the levels and distinct times seen, never with the size of the files.
class AnalyticsStats {
public:
    // Distinct fail reasons kept per level; further ones are counted as "other".
    static constexpr std::size_t kMostReasons = 16;

    // Takes the round, onboarding, interstitial and continue records; other events are not the
    // table's business. A record without a level from 1 up is counted as skipped.
    void Add(const sdk::AnalyticsEvent& event);
    void Add(const sdk::AnalyticsLines& lines);
    // Lines of a file that could not be read.
    void AddUnreadable(int lines) { skipped_ += lines; }
    // The records added from here to the next call come from one more data folder (a player):
    // the furthest level they reach counts in the funnel.
    void BeginFolder();
    // A data folder that could not be read, and why, for the report to say.
    void SkipFolder(const std::string& folder, const std::string& why);

    // Onboarding first, then the levels in order.
    std::vector<LevelStats> Rows() const;
    // Round records (end and fail) used.
    int records() const { return records_; }
    // Lines that could not be read, and round records that could not be used.
    int skipped() const { return skipped_; }
    int folders() const { return static_cast<int>(furthest_.size()); }
    const std::vector<std::pair<std::string, std::string>>& skippedFolders() const {
        return skippedFolders_;
    }

    // {"levels": [row...], "records": N, "skipped_lines": N, "folders": N,
    //  "skipped_folders": [{"folder", "why"}...]}
    nlohmann::ordered_json Json() const;
    // The same as a text table, one line per row after a heading.
    std::string Table() const;

private:
    LevelStats& RowFor(std::optional<int> level);
    void Reached(std::optional<int> level);

    std::map<int, LevelStats> levels_;
    std::optional<LevelStats> onboarding_;
    // Per data folder: the furthest level its records reach (0: only the onboarding, -1: none).
    std::vector<int> furthest_;
    std::vector<std::pair<std::string, std::string>> skippedFolders_;
    int records_ = 0;
    int skipped_ = 0;
};

}  // namespace sim
