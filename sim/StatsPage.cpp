/*
 * Turns the gathered play statistics into the text of one HTML page, built by appending markup to
 * a string. StatsPage fetches the rows once, hands all of them to Funnel and Table, and gives
 * BarChart just the rows that carry a level number. Its small lambdas draw every series from that
 * same filtered list, so value i and label i belong to the same level. The chart helpers work in
 * the units of the SVG view box and return finished fragments, which the page joins in reading
 * order. Labels, names and folder texts pass through Escaped, and measured values through Number.
 */
#include "sim/StatsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "game/core/GameData.h"
#include "sim/AnalyticsStats.h"

namespace sim {

namespace {

// Chart geometry in CSS pixels: wide enough for a laptop, readable on a phone when scaled.
constexpr double kChartWidth = 720;
constexpr double kChartHeight = 220;
// With 8 units kept free on the right, the plot is 720 - 48 - 8 = 664 wide; between the top and
// bottom margins it is 220 - 12 - 28 = 180 high. The left margin has to hold the axis numbers and
// the bottom one the level labels.
constexpr double kMarginLeft = 48;
constexpr double kMarginBottom = 28;
constexpr double kMarginTop = 12;
constexpr double kFunnelRowHeight = 16;

// Works in one pass, so the ampersands of the entities it writes are not escaped again. Single
// quotes pass through unchanged, so an attribute that takes the result must be in double quotes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Fixed notation with the given number of decimals: 12.34 gives "12.3" by default and "12" with
// none. snprintf cuts a longer text to the buffer instead of writing past it.
std::string Number(double value, int decimals = 1) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A row without a level number is the onboarding. BarChart compares its labels with this very word
// to shorten it, so the two must change together.
std::string LevelName(const LevelStats& row) {
    return row.level ? std::to_string(*row.level) : "onboarding";
}

// One colour of a chart. `values` needs an entry for each label, in the same order, because
// BarChart indexes it by the label's position without a check. `color` goes into the markup as it
// stands.
struct Series {
    std::string name;
    std::string color;
    std::vector<double> values;
};

// A vertical bar chart, one group of bars per level; stacked series sit on each other.
std::string BarChart(const std::string& id, const std::string& title, const std::string& unit,
                     const std::vector<std::string>& labels, const std::vector<Series>& series,
                     bool stacked) {
    const std::size_t groups = labels.size();
    // The top of the scale is the tallest thing drawn: the largest single value for bars side by
    // side, the largest sum for stacked ones. Values 3, 2 and 1 in one group give 3 side by side
    // and 6 stacked.
    double top = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        double sum = 0;
        for (const Series& s : series) {
            top = std::max(top, s.values[i]);
            sum += s.values[i];
        }
        if (stacked) top = std::max(top, sum);
    }
    // With no data, or nothing but zeros, the scale runs to 1, as the heights below are divided by
    // it.
    if (!(top > 0)) top = 1;
    const double plotWidth = kChartWidth - kMarginLeft - 8;
    const double plotHeight = kChartHeight - kMarginTop - kMarginBottom;
    // Each group takes an equal share of the plot, of which the bars use the middle 80 percent.
    // With 20 levels a group is 664 / 20 = 33.2 wide, so two series side by side get 13.28 each.
    // The lower bounds of 1 keep empty lists from dividing by zero and bars from becoming too thin
    // to see.
    const double groupWidth = plotWidth / std::max<std::size_t>(groups, 1);
    const std::size_t across = stacked ? 1 : series.size();
    const double barWidth = std::max(1.0, groupWidth * 0.8 / std::max<std::size_t>(across, 1));
    // Level labels thin out so they never overlap.
    const std::size_t labelEvery =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(28.0 / groupWidth)));

    std::string svg = "<h2>" + Escaped(title) + "</h2>\n<svg class=\"chart\" id=\"" + id +
                      "\" role=\"img\" viewBox=\"0 0 " + Number(kChartWidth, 0) + " " +
                      Number(kChartHeight, 0) + "\" width=\"" + Number(kChartWidth, 0) +
                      "\" height=\"" + Number(kChartHeight, 0) + "\">\n";
    // SVG counts y downwards, so the foot of the bars is the large value, 12 + 180 = 192, and
    // everything above it is found by subtracting.
    const double baseline = kMarginTop + plotHeight;
    for (int tick = 0; tick <= 4; ++tick) {
        const double y = baseline - plotHeight * tick / 4;
        svg += "<line x1=\"" + Number(kMarginLeft) + "\" x2=\"" + Number(kChartWidth - 8) +
               "\" y1=\"" + Number(y) + "\" y2=\"" + Number(y) + "\" class=\"grid\"/>";
        // Scales below 10 get a decimal, since quarters of a small top would otherwise repeat: a
        // top of 2 reads 0.0, 0.5, 1.0, 1.5, 2.0. The 4 added to y sets the text level with its
        // grid line.
        svg += "<text x=\"" + Number(kMarginLeft - 4) + "\" y=\"" + Number(y + 4) +
               "\" class=\"axis\" text-anchor=\"end\">" + Number(top * tick / 4, top < 10 ? 1 : 0) +
               "</text>\n";
    }
    for (std::size_t i = 0; i < groups; ++i) {
        const double groupX = kMarginLeft + groupWidth * i + groupWidth * 0.1;
        double stackedHeight = 0;
        for (std::size_t s = 0; s < series.size(); ++s) {
            const double value = series[s].values[i];
            const double height = plotHeight * value / top;
            const double x = groupX + (stacked ? 0 : barWidth * s);
            // y is the upper edge of the bar, so it is worked out before this bar joins the stack.
            // Stacked values 3 and 2 under a top of 6 are 90 and 60 high: the first starts at 192
            // - 90 = 102, the second at 192 - 60 - 90 = 42.
            const double y = baseline - height - stackedHeight;
            if (stacked) stackedHeight += height;
            // An empty bar is left out, but x comes from the series index, so its slot stays free
            // and the neighbours keep their places.
            if (!(height > 0)) continue;
            svg += "<rect class=\"bar\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" +
                   Number(barWidth) + "\" height=\"" + Number(height) + "\" fill=\"" +
                   series[s].color + "\"><title>level " + Escaped(labels[i]) + ": " +
                   Escaped(series[s].name) + " " + Number(value, value < 10 ? 2 : 0) + unit +
                   "</title></rect>";
        }
        // With 60 levels a group is about 11.07 wide, and 28 / 11.07 rounds up to 3, so the groups
        // at 0, 3, 6 and so on are labelled. The bars themselves are drawn for every group.
        if (i % labelEvery == 0) {
            svg += "<text x=\"" + Number(groupX + groupWidth * 0.4) + "\" y=\"" +
                   Number(baseline + 14) + "\" class=\"axis\" text-anchor=\"middle\">" +
                   Escaped(labels[i] == "onboarding" ? "ob" : labels[i]) + "</text>";
        }
        svg += "\n";
    }
    svg += "</svg>\n<p class=\"legend\">";
    for (const Series& s : series) {
        svg += "<span><i style=\"background:" + s.color + "\"></i>" + Escaped(s.name) + "</span>";
    }
    // substr(1) drops the space a unit begins with, so " s" reads "in s". The test for an empty
    // unit must come first, as substr(1) on an empty string throws.
    return svg + (unit.empty() ? "" : "<span>in " + Escaped(unit.substr(1)) + "</span>") + "</p>\n";
}

// The funnel: a horizontal bar per step, its length the players who got that far.
std::string Funnel(const std::vector<LevelStats>& rows, int players) {
    // The drawing grows with the rows: ten of them need 12 + 160 + 8 = 180 units.
    const double height = kMarginTop + kFunnelRowHeight * static_cast<double>(rows.size()) + 8;
    // 120 units on the left hold the step names and 60 on the right the player counts, which
    // leaves 540 for a full bar.
    const double plotWidth = kChartWidth - 120 - 60;
    std::string svg =
        "<h2>Funnel: players from the onboarding to the last level reached</h2>\n"
        "<svg class=\"chart\" id=\"funnel\" role=\"img\" viewBox=\"0 0 " +
        Number(kChartWidth, 0) + " " + Number(height, 0) + "\" width=\"" + Number(kChartWidth, 0) +
        "\" height=\"" + Number(height, 0) + "\">\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = kMarginTop + kFunnelRowHeight * i;
        // The bar is a share of all players, not of the step before: 5 of 20 players give 540 * 5
        // / 20 = 135. Without players it is 0, which avoids the division.
        const double width = players > 0 ? plotWidth * rows[i].players / players : 0;
        svg += "<text x=\"112\" y=\"" + Number(y + 11) + "\" class=\"axis\" text-anchor=\"end\">" +
               (rows[i].level ? "level " + std::to_string(*rows[i].level) : "onboarding") +
               "</text>";
        if (width > 0) {
            svg += "<rect class=\"bar\" x=\"120\" y=\"" + Number(y + 1) + "\" width=\"" +
                   Number(width) + "\" height=\"" + Number(kFunnelRowHeight - 3) +
                   "\" fill=\"#2a7ab8\"/>";
        }
        // The count follows 4 units after the end of the bar and is written even where no bar is
        // drawn.
        svg += "<text x=\"" + Number(124 + width) + "\" y=\"" + Number(y + 11) +
               "\" class=\"axis\">" + std::to_string(rows[i].players) + "</text>\n";
    }
    return svg + "</svg>\n";
}

std::string Table(const std::vector<LevelStats>& rows) {
    std::string html =
        "<h2>The numbers</h2>\n<table>\n<tr><th>level</th><th>players</th><th>attempts</th>"
        "<th>passes</th><th>pass rate</th><th>first try</th><th>lost to bombs</th>"
        "<th>lost to sequence shots</th><th>lost naturally</th><th>lost otherwise</th>"
        "<th>time mean</th><th>time median</th><th>score mean</th><th>power-ups spawned</th>"
        "<th>picked</th><th>interstitials</th><th>continues</th></tr>\n";
    // A missing value shows as a dash, so it can be told from a measured 0. The charts can't make
    // that difference and draw nothing for both.
    auto optional = [](std::optional<double> value, int decimals, const char* unit) {
        return value ? Number(*value, decimals) + unit : std::string("-");
    };
    for (const LevelStats& row : rows) {
        // Starts as the sum over all recorded reasons and then loses the three that have a column
        // of their own. Of 10 losses with 4 to bombs, 2 to sequence shots and 1 natural, 3 are
        // left for "lost otherwise".
        int other = 0;
        for (const auto& [name, count] : row.failsByReason)
            other += count;
        const int bombs = row.Fails(game::GameData::ReasonBomb());
        const int sequence = row.Fails(game::GameData::ReasonSequenceShot());
        const int natural = row.Fails(game::GameData::ReasonNatural());
        other -= bombs + sequence + natural;
        const std::optional<double> firstTry = row.FirstTryPassRate();
        html +=
            "<tr><td>" + LevelName(row) + "</td><td>" + std::to_string(row.players) + "</td><td>" +
            std::to_string(row.attempts) + "</td><td>" + std::to_string(row.passes) + "</td><td>" +
            Number(row.PassRate() * 100, 0) + " %</td><td>" +
            optional(firstTry ? std::optional(*firstTry * 100) : std::nullopt, 0, " %") +
            "</td><td>" + std::to_string(bombs) + "</td><td>" + std::to_string(sequence) +
            "</td><td>" + std::to_string(natural) + "</td><td>" + std::to_string(other) +
            "</td><td>" + optional(row.times.Mean(), 1, " s") + "</td><td>" +
            optional(row.times.Median(), 1, " s") + "</td><td>" + optional(row.ScoreMean(), 1, "") +
            "</td><td>" + std::to_string(row.powerUpsSpawned) + "</td><td>" +
            std::to_string(row.powerUpsPicked) + "</td><td>" + std::to_string(row.interstitials) +
            "</td><td>" + std::to_string(row.continues) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

// The class names here are the ones the functions above and StatsPage write into their markup, so
// renaming one means changing both places. The maximum width lets a chart shrink with a narrow
// window.
constexpr const char* kStyle =
    "body{font:14px/1.4 system-ui,sans-serif;margin:24px;color:#1d2733;background:#fbfaf6}"
    "h1{font-size:22px}h2{font-size:16px;margin:28px 0 6px}"
    "svg.chart{display:block;max-width:100%;height:auto;background:#fff;border:1px solid #dde}"
    ".grid{stroke:#e4e7ec}.axis{font-size:10px;fill:#56606d}"
    ".legend span{margin-right:14px;font-size:12px}"
    ".legend i{display:inline-block;width:10px;height:10px;margin-right:4px}"
    "table{border-collapse:collapse;font-size:12px}td,th{border:1px solid #d6dae0;padding:3px 6px;"
    "text-align:right;white-space:nowrap}th{background:#eef1f5}td:first-child{text-align:left}"
    ".skipped{color:#a33}";

}  // namespace

std::string StatsPage(const AnalyticsStats& stats) {
    const std::vector<LevelStats> rows = stats.Rows();
    // The onboarding has no level number, so it is left out of the bar charts but stays in the
    // funnel and the table.
    std::vector<LevelStats> levels;
    for (const LevelStats& row : rows)
        if (row.level) levels.push_back(row);
    std::vector<std::string> labels;
    for (const LevelStats& row : levels)
        labels.push_back(LevelName(row));
    // Calls `value` on each level in order and collects the results, which keeps every series as
    // long as `labels`.
    auto per = [&levels](auto value) {
        std::vector<double> values;
        for (const LevelStats& row : levels)
            values.push_back(value(row));
        return values;
    };
    auto reason = [&per](const char* name) {
        return per([name](const LevelStats& row) { return static_cast<double>(row.Fails(name)); });
    };
    // Takes a pointer to an int member, so one lambda serves all the plain counters of a row.
    auto count = [&per](int LevelStats::*field) {
        return per([field](const LevelStats& row) { return static_cast<double>(row.*field); });
    };

    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Cannonball Cove playtest report</title><style>" +
        std::string(kStyle) + "</style></head><body>\n<h1>Cannonball Cove playtest report</h1>\n";
    page += "<p>" + std::to_string(stats.folders()) + " players (data folders), " +
            std::to_string(stats.records()) + " records, " + std::to_string(stats.skipped()) +
            " lines skipped.</p>\n";
    for (const auto& [folder, why] : stats.skippedFolders()) {
        page += "<p class=\"skipped\">Skipped " + Escaped(folder) + ": " + Escaped(why) + "</p>\n";
    }
    page += Funnel(rows, stats.folders());
    // Without any numbered level the charts are skipped; the funnel and the table still appear.
    if (!levels.empty()) {
        page += BarChart("first-try", "First-try pass rate per level", " %", labels,
                         {{"first try passed", "#3c9a5f", per([](const LevelStats& row) {
                               return row.FirstTryPassRate().value_or(0) * 100;
                           })}},
                         false);
        page +=
            BarChart("round-time", "Time a round took per level (mean and median)", " s", labels,
                     {{"mean", "#d08a2e",
                       per([](const LevelStats& row) { return row.times.Mean().value_or(0); })},
                      {"median", "#8a6bbf",
                       per([](const LevelStats& row) { return row.times.Median().value_or(0); })}},
                     false);
        // Just the three named reasons are stacked, so a bar can be lower than all losses of its
        // level; the rest is in the table's "lost otherwise" column.
        page +=
            BarChart("losses", "Why rounds were lost per level", "", labels,
                     {{"bomb", "#c0392b", reason(game::GameData::ReasonBomb())},
                      {"sequence shot", "#e67e22", reason(game::GameData::ReasonSequenceShot())},
                      {"natural", "#7f8c8d", reason(game::GameData::ReasonNatural())}},
                     true);
        page += BarChart("power-ups", "Power-ups spawned and picked per level", "", labels,
                         {{"spawned", "#2a7ab8", count(&LevelStats::powerUpsSpawned)},
                          {"picked", "#59b4d9", count(&LevelStats::powerUpsPicked)}},
                         false);
        page += BarChart("ads", "Interstitials and continues per level", "", labels,
                         {{"interstitials", "#6c5ce7", count(&LevelStats::interstitials)},
                          {"continues", "#00a884", count(&LevelStats::continues)}},
                         false);
    }
    page += Table(rows);
    return page + "</body></html>\n";
}

}  // namespace sim
