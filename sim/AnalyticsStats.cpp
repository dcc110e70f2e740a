/*
 * Gathers round and onboarding records into one row per level and renders the rows as JSON or as a
 * text table. Add filters the events, finds the row through RowFor and updates its counts, keeping
 * every time and score as a separate value because a median needs them all. Means, medians and
 * pass rates are worked out only when Json or Table is called, both from Rows, so the two agree on
 * content and order.
 */
#include "sim/AnalyticsStats.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>

#include "game/services/TorvinEvents.h"

namespace sim {

namespace Events = Torvin::Events;

namespace {

// Only JSON integers pass: 3 is accepted, while 3.0 and "3" are treated like a missing key.
std::optional<int> IntOf(const nlohmann::ordered_json& record, const char* key) {
    auto value = record.find(key);
    if (value == record.end() || !value->is_number_integer()) return std::nullopt;
    const auto number = value->get<std::int64_t>();
    // Checked while still 64 bits wide, since the cast to int would not keep a larger value.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Integers are accepted here as well, so a time written as 12 reads as 12.0.
std::optional<double> NumberOf(const nlohmann::ordered_json& record, const char* key) {
    auto value = record.find(key);
    if (value == record.end() || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// A count that a damaged record cannot push below zero or past the int's range.
void AddCount(int& total, std::optional<int> count) {
    // Comparing with the room left avoids overflowing the sum. With a total of 2147483640 there is
    // room for 7, so a count of 10 sets the total to 2147483647.
    if (count && *count > 0)
        total = *count > std::numeric_limits<int>::max() - total ? std::numeric_limits<int>::max()
                                                                 : total + *count;
}

// No values gives no mean, which also avoids dividing by zero.
std::optional<double> Mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Takes its own copy because it sorts, leaving the row's values in the order they came. For 4, 1,
// 3, 2 the sorted middle index is 2, so the result is (2 + 3) / 2 = 2.5; for 5, 1, 3 it is index
// 1, giving 3.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

// A default-constructed JSON value is null, so a figure without data is written as null and not as
// 0.
nlohmann::ordered_json OrNull(std::optional<double> value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

std::string Fixed(std::optional<double> value, int decimals) {
    if (!value) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// The map is ordered by key, so reasons come out alphabetically, as in "fall 2, timeout 1".
std::string FailsText(const LevelStats& row) {
    std::string text;
    for (const auto& [reason, count] : row.failsByReason) {
        text += (text.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

// No level means the onboarding row. Either row is created on first use, so a level without
// records has no row at all.
LevelStats& AnalyticsStats::RowFor(std::optional<int> level) {
    if (!level) {
        if (!onboarding_) onboarding_.emplace();
        return *onboarding_;
    }
    LevelStats& row = levels_[*level];
    row.level = level;
    return row;
}

void AnalyticsStats::Add(const sdk::AnalyticsEvent& event) {
    if (event.kind != "design") return;
    // The onboarding is recognised by its event id, not by its level, and has only an end record,
    // so it cannot add a fail.
    const bool onboarding = event.id == Events::kOnboardingEnd;
    const bool passed = onboarding || event.id == Events::kRoundEnd;
    if (!passed && event.id != Events::kRoundFail) return;

    const nlohmann::ordered_json& record = event.properties;
    std::optional<int> level;
    if (!onboarding) {
        level = IntOf(record, Events::kLevel);
        // Rejected before any row is touched, so a bad record leaves no empty level behind.
        if (!level || *level < 1) {
            ++skipped_;
            return;
        }
    }
    ++records_;
    LevelStats& row = RowFor(level);
    ++row.attempts;
    if (passed) {
        ++row.passes;
    } else {
        auto reason = record.find(Events::kReason);
        // A fail without a usable reason is still counted, under "unknown", so a row's fails
        // always add up to its attempts minus its passes.
        ++row.failsByReason[reason != record.end() && reason->is_string()
                                ? reason->get<std::string>()
                                : "unknown"];
    }
    // A missing time or score is left out, not taken as 0, so each mean covers only the records
    // that carry the value and may rest on fewer than the attempts.
    if (auto time = NumberOf(record, Events::kTimePlayed)) row.timesPlayed.push_back(*time);
    if (auto score = NumberOf(record, Events::kScore)) row.scores.push_back(*score);
    AddCount(row.powerUpsSpawned, IntOf(record, Events::kPowerUpsSpawned));
    AddCount(row.powerUpsPicked, IntOf(record, Events::kPowerUpsPicked));
}

void AnalyticsStats::Add(const sdk::AnalyticsLines& lines) {
    // Unreadable lines and unusable round records share one counter.
    skipped_ += lines.unreadable;
    for (const sdk::AnalyticsEvent& event : lines.events)
        Add(event);
}

std::vector<LevelStats> AnalyticsStats::Rows() const {
    std::vector<LevelStats> rows;
    // Rows are copies, so later Adds do not change a result already handed out; the map's key
    // order puts the levels in ascending order.
    if (onboarding_) rows.push_back(*onboarding_);
    for (const auto& [level, row] : levels_)
        rows.push_back(row);
    return rows;
}

nlohmann::ordered_json AnalyticsStats::Json() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelStats& row : Rows()) {
        nlohmann::ordered_json fails = nlohmann::ordered_json::object();
        for (const auto& [reason, count] : row.failsByReason)
            fails[reason] = count;
        // The level is a number for a real level but the string "onboarding" for the onboarding
        // row, so a reader of the JSON must expect both.
        levels.push_back({{"level", row.level ? nlohmann::ordered_json(*row.level)
                                              : nlohmann::ordered_json("onboarding")},
                          {"attempts", row.attempts},
                          {"passes", row.passes},
                          {"fails", fails},
                          {"pass_rate", row.PassRate()},
                          {"time_played_mean", OrNull(Mean(row.timesPlayed))},
                          {"time_played_median", OrNull(Median(row.timesPlayed))},
                          {"score_mean", OrNull(Mean(row.scores))},
                          {"pu_spawned", row.powerUpsSpawned},
                          {"pu_picked", row.powerUpsPicked}});
    }
    return {{"levels", levels}, {"records", records_}, {"skipped_lines", skipped_}};
}

std::string AnalyticsStats::Table() const {
    std::vector<std::vector<std::string>> cells = {{"level", "attempts", "passes", "pass rate",
                                                    "fails by reason", "time mean", "time median",
                                                    "score mean", "pu spawned", "pu picked"}};
    for (const LevelStats& row : Rows()) {
        cells.push_back({row.level ? std::to_string(*row.level) : "onboarding",
                         std::to_string(row.attempts), std::to_string(row.passes),
                         Fixed(row.PassRate() * 100, 0) + " %", FailsText(row),
                         Fixed(Mean(row.timesPlayed), 1) + (row.timesPlayed.empty() ? "" : " s"),
                         Fixed(Median(row.timesPlayed), 1) + (row.timesPlayed.empty() ? "" : " s"),
                         Fixed(Mean(row.scores), 1), std::to_string(row.powerUpsSpawned),
                         std::to_string(row.powerUpsPicked)});
    }
    // The heading is measured with the rows, so no column is narrower than its title and the
    // padding length below cannot go negative.
    std::vector<std::size_t> widths(cells.front().size(), 0);
    for (const auto& line : cells) {
        for (std::size_t column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    }
    // The level and the reasons read from the left, the figures line up on the right.
    auto leftAligned = [](std::size_t column) { return column == 0 || column == 4; };
    std::string table;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::string padding(widths[column] - line[column].size(), ' ');
            if (column > 0) text += "  ";
            text += leftAligned(column) ? line[column] + padding : padding + line[column];
        }
        // Drops trailing padding; a line of nothing but spaces would become empty, as npos + 1
        // wraps to 0.
        text.erase(text.find_last_not_of(' ') + 1);
        table += text + "\n";
    }
    return table;
}

}  // namespace sim
