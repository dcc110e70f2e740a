/*
 * Turns analytics events into one row of totals per level, plus one for the onboarding, and prints
 * the rows as JSON or a text table. The caller opens a data folder with BeginFolder and then adds
 * its events; each usable event updates its row and the furthest level of the folder opened last,
 * so events must be added folder by folder. Player counts are not kept while adding: Rows works
 * them out from the furthest levels on a copy of the rows, and both Json and Table start from that
 * copy. Means and rates stay empty when nothing was measured, except the plain pass rate, which is
 * then zero.
 */
#include "sim/AnalyticsStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/core/GameData.h"
#include "game/services/TorvinEvents.h"

namespace sim {

namespace Events = Torvin::Events;

namespace {

std::optional<int> IntOf(const nlohmann::ordered_json& record, const char* key) {
    auto value = record.find(key);
    // Only a JSON integer counts: a level written as 3.0 or "3" gives none, as does a missing key.
    if (value == record.end() || !value->is_number_integer()) return std::nullopt;
    const auto number = value->get<std::int64_t>();
    // Checked while still 64 bits wide, because narrowing 3000000000 to an int would yield some
    // other number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// A finite number: "1e999" reads as infinity, which no record means.
std::optional<double> NumberOf(const nlohmann::ordered_json& record, const char* key) {
    auto value = record.find(key);
    if (value == record.end() || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// A count that a damaged record cannot push below zero or past the int's range.
void AddCount(int& total, std::optional<int> count) {
    // The room left is compared before adding, since the sum itself could overflow. With total 5
    // below the maximum and a count of 10, 10 > 5 and the total stops at the maximum.
    if (count && *count > 0)
        total = *count > std::numeric_limits<int>::max() - total ? std::numeric_limits<int>::max()
                                                                 : total + *count;
}

nlohmann::ordered_json OrNull(std::optional<double> value) {
    // A default-built JSON value is null, so a figure nobody measured differs from a real 0.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

std::string Fixed(std::optional<double> value, int decimals, const char* unit = "") {
    if (!value) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, *value, unit);
    return text;
}

std::string FailsText(const LevelStats& row) {
    std::string text;
    // The map is ordered by reason, so equal counts give equal text, such as "fall 2, time 1".
    for (const auto& [reason, count] : row.failsByReason) {
        text += (text.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

bool TimeTally::Add(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > kLongestRoundSeconds) return false;
    // Times are grouped by rounded tenth: 12.34 s gives lround(123.4) = 123. The upper limit of
    // 3600 s keeps the key at 36000 or less, well inside 32 bits.
    ++tenths_[static_cast<std::int32_t>(std::lround(seconds * 10.0))];
    // The sum takes the unrounded time, so the mean does not carry the rounding that the median
    // does.
    sum_ += seconds;
    ++count_;
    return true;
}

std::optional<double> TimeTally::Mean() const {
    if (count_ == 0) return std::nullopt;
    return sum_ / count_;
}

std::optional<double> TimeTally::Median() const {
    if (count_ == 0) return std::nullopt;
    // The middle one, or the mean of the middle two.
    const std::int64_t lower = (count_ - 1) / 2;
    // Zero-based ranks of the middle times: 4 times give 1 and 2, while 3 times give 1 and 1.
    const std::int64_t upper = count_ / 2;
    std::optional<double> low;
    std::int64_t seen = 0;
    for (const auto& [tenth, count] : tenths_) {
        seen += count;
        if (!low && seen > lower) low = tenth / 10.0;
        // With two times at 1.0 s and two at 2.0 s, the first group brings seen to 2, which passes
        // rank 1 and sets low to 1.0. The second brings it to 4, which passes rank 2, so the
        // result is 1.5. Since lower never exceeds upper, low is set by the time it is read here.
        if (seen > upper) return (*low + tenth / 10.0) / 2;
    }
    return low;
}

LevelStats& AnalyticsStats::RowFor(std::optional<int> level) {
    if (!level) {
        if (!onboarding_) onboarding_.emplace();
        return *onboarding_;
    }
    LevelStats& row = levels_[*level];
    // The map creates a missing row with no level, which would read as the onboarding, so the
    // level is set on each visit.
    row.level = level;
    return row;
}

void AnalyticsStats::BeginFolder() {
    // -1 lies below the onboarding's 0, so a folder without usable records counts in folders() but
    // as a player in no row.
    furthest_.push_back(-1);
}

void AnalyticsStats::SkipFolder(const std::string& folder, const std::string& why) {
    skippedFolders_.emplace_back(folder, why);
}

void AnalyticsStats::Reached(std::optional<int> level) {
    // Events added before any BeginFolder call go to a folder opened here, because back() on an
    // empty vector is undefined.
    if (furthest_.empty()) BeginFolder();
    furthest_.back() = std::max(furthest_.back(), level.value_or(0));
}

void AnalyticsStats::Add(const sdk::AnalyticsEvent& event) {
    if (event.kind != "design") return;
    // The onboarding has no fail event among those accepted here, so its end record counts as a
    // pass and needs no level.
    const bool onboarding = event.id == Events::kOnboardingEnd;
    const bool passed = onboarding || event.id == Events::kRoundEnd;
    const bool interstitial = event.id == Events::kInterstitialShown;
    const bool continued = event.id == Events::kRoundContinue;
    if (!passed && !interstitial && !continued && event.id != Events::kRoundFail) return;

    const nlohmann::ordered_json& record = event.properties;
    std::optional<int> level;
    if (!onboarding) {
        level = IntOf(record, Events::kLevel);
        // A level no profile holds would only make an endless table.
        if (!level || *level < 1 || *level > game::GameData::kHighestLevel) {
            ++skipped_;
            return;
        }
    }
    // Runs only after the level check, so a bad level cannot raise the furthest one. Interstitials
    // and continues count as reaching a level too.
    Reached(level);
    LevelStats& row = RowFor(level);
    // These two are not rounds and return before the attempt totals. A level known only from them
    // still gets a row, with zero attempts.
    if (interstitial || continued) {
        AddCount(interstitial ? row.interstitials : row.continues, 1);
        return;
    }
    ++records_;
    ++row.attempts;
    // A missing attempt number compares unequal to 1, so such a round counts as an attempt but not
    // as a first try.
    const bool firstTry = IntOf(record, Events::kAttempt) == 1;
    if (firstTry) ++row.firstTries;
    if (passed) {
        ++row.passes;
        if (firstTry) ++row.firstTryPasses;
    } else {
        auto reason = record.find(Events::kReason);
        std::string named = reason != record.end() && reason->is_string()
                                ? reason->get<std::string>().substr(0, 40)
                                : "unknown";
        // A reason already in the map keeps its own count even when the map is full. Once 16 are
        // held, a new one goes to "other", which can itself become the 17th key.
        if (!row.failsByReason.count(named) && row.failsByReason.size() >= kMostReasons) {
            named = "other";
        }
        ++row.failsByReason[named];
    }
    // A missing or refused time leaves the round counted, so the mean and median may rest on fewer
    // rounds than attempts shows.
    if (auto time = NumberOf(record, Events::kTimePlayed)) row.times.Add(*time);
    // A score is a count of points: one below zero or past the int's range is no score.
    if (auto score = NumberOf(record, Events::kScore);
        score && *score >= 0 && *score <= std::numeric_limits<int>::max()) {
        row.scoreSum += *score;
        ++row.scores;
    }
    AddCount(row.powerUpsSpawned, IntOf(record, Events::kPowerUpsSpawned));
    AddCount(row.powerUpsPicked, IntOf(record, Events::kPowerUpsPicked));
}

void AnalyticsStats::Add(const sdk::AnalyticsLines& lines) {
    skipped_ += lines.unreadable;
    for (const sdk::AnalyticsEvent& event : lines.events)
        Add(event);
}

std::vector<LevelStats> AnalyticsStats::Rows() const {
    std::vector<LevelStats> rows;
    if (onboarding_) rows.push_back(*onboarding_);
    for (const auto& [level, row] : levels_)
        rows.push_back(row);
    // A player reached a level when their furthest record is at it or beyond.
    for (LevelStats& row : rows) {
        // The onboarding stands as level 0. With furthest levels -1, 0 and 3, its row gets 2
        // players and level 2 gets 1, even if the third folder has no record for level 2 itself.
        const int level = row.level.value_or(0);
        row.players =
            static_cast<int>(std::count_if(furthest_.begin(), furthest_.end(),
                                           [level](int furthest) { return furthest >= level; }));
    }
    return rows;
}

nlohmann::ordered_json AnalyticsStats::Json() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelStats& row : Rows()) {
        nlohmann::ordered_json fails = nlohmann::ordered_json::object();
        for (const auto& [reason, count] : row.failsByReason)
            fails[reason] = count;
        // Ordered JSON keeps the keys in the order written here. The onboarding row carries a
        // string where the others carry a number, so a reader must accept both.
        levels.push_back({{"level", row.level ? nlohmann::ordered_json(*row.level)
                                              : nlohmann::ordered_json("onboarding")},
                          {"players", row.players},
                          {"attempts", row.attempts},
                          {"passes", row.passes},
                          {"fails", fails},
                          {"pass_rate", row.PassRate()},
                          {"first_try_pass_rate", OrNull(row.FirstTryPassRate())},
                          {"time_played_mean", OrNull(row.times.Mean())},
                          {"time_played_median", OrNull(row.times.Median())},
                          {"score_mean", OrNull(row.ScoreMean())},
                          {"pu_spawned", row.powerUpsSpawned},
                          {"pu_picked", row.powerUpsPicked},
                          {"interstitials", row.interstitials},
                          {"continues", row.continues}});
    }
    nlohmann::ordered_json skippedFolders = nlohmann::ordered_json::array();
    for (const auto& [folder, why] : skippedFolders_)
        skippedFolders.push_back({{"folder", folder}, {"why", why}});
    return {{"levels", levels},
            {"records", records_},
            {"skipped_lines", skipped_},
            {"folders", folders()},
            {"skipped_folders", skippedFolders}};
}

std::string AnalyticsStats::Table() const {
    // The heading is the first line of cells, so it takes part in the column widths. Every row
    // below must list its cells in this same order.
    std::vector<std::vector<std::string>> cells = {
        {"level", "players", "attempts", "passes", "pass rate", "first try", "fails by reason",
         "time mean", "time median", "score mean", "pu spawned", "pu picked", "interstitials",
         "continues"}};
    for (const LevelStats& row : Rows()) {
        // The rate is scaled to a percentage only if there is one: 3 of 4 prints "75 %", while no
        // first tries prints "-".
        const std::optional<double> firstTry = row.FirstTryPassRate();
        cells.push_back({row.level ? std::to_string(*row.level) : "onboarding",
                         std::to_string(row.players), std::to_string(row.attempts),
                         std::to_string(row.passes), Fixed(row.PassRate() * 100, 0, " %"),
                         Fixed(firstTry ? std::optional(*firstTry * 100) : std::nullopt, 0, " %"),
                         FailsText(row), Fixed(row.times.Mean(), 1, " s"),
                         Fixed(row.times.Median(), 1, " s"), Fixed(row.ScoreMean(), 1),
                         std::to_string(row.powerUpsSpawned), std::to_string(row.powerUpsPicked),
                         std::to_string(row.interstitials), std::to_string(row.continues)});
    }
    std::vector<std::size_t> widths(cells.front().size(), 0);
    for (const auto& line : cells) {
        for (std::size_t column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    }
    // The level and the reasons read from the left, the figures line up on the right.
    auto leftAligned = [](std::size_t column) { return column == 0 || column == 6; };
    std::string table;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t column = 0; column < line.size(); ++column) {
            // The widths are the maxima over these same lines, so the subtraction cannot go below
            // zero.
            const std::string padding(widths[column] - line[column].size(), ' ');
            if (column > 0) text += "  ";
            text += leftAligned(column) ? line[column] + padding : padding + line[column];
        }
        text.erase(text.find_last_not_of(' ') + 1);
        table += text + "\n";
    }
    return table;
}

}  // namespace sim
