#pragma once
#include "core/comparison/StrategyComparison.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quenta {

// The colours (0xRRGGBB) of the balance curves, the same on the screen and in the report.
inline constexpr std::uint32_t kNormalCurveRgb = 0xB22222;
inline constexpr std::uint32_t kAccelCurveRgb = 0x266FA2;

// The texts of the strategy comparison report, as compare.sum carries them (one value a
// line): the pledges, the normal payoff, per strategy its name and per pledge the debt-free
// date, months, interest, interest saved and "*" for the best cell, then the chart's title
// and its points (month, normal balance, accelerated balance).
struct ComparisonTexts {
    struct Cell {
        std::string date;
        std::string months;
        std::string interest;
        std::string saved;
        bool best = false;
    };
    struct Row {
        std::string name;
        std::vector<Cell> cells;
    };
    std::vector<std::string> pledges;
    std::string normDate;
    std::string normMonths;
    std::string normInterest;
    std::vector<Row> rows;
    std::string chartTitle;
    std::vector<std::array<std::int64_t, 3>> points;
};

// The chart of the report keeps at most this many points.
inline constexpr std::size_t kComparisonChartPoints = 241;

// The months a chart of a curve `months` long shows: 0 (the start), then evenly spaced months
// ending with the last, at most kComparisonChartPoints in all.
std::vector<std::size_t> ChartMonths(std::size_t months);

// The report's texts; the curves start at the month after the start (the total owed at the
// start is added as month 0) and are thinned out to kComparisonChartPoints.
ComparisonTexts MakeComparisonTexts(const StrategyComparison& comparison, std::int64_t totalBalance,
                                    const std::vector<std::int64_t>& normalCurve,
                                    const std::vector<std::int64_t>& accelCurve,
                                    const std::string& chartTitle, const std::string& currency);

// The months a balance curve follows at most (the schedule's 1,200 years).
inline constexpr std::int64_t kComparisonCurveMonths = 1200 * 12;

// The chart's title for the accelerated payoff of a strategy at a pledge.
std::string ComparisonChartTitle(int strategy, const std::string& pledgeText);

// The report's texts for a plan (the main screen's state) with the chart of `strategy` at the
// pledge in column `pledgeIndex`.
ComparisonTexts ComparisonReportTexts(const Globals& plan, const StrategyComparison& comparison,
                                      int strategy, std::size_t pledgeIndex,
                                      const std::string& currency);

std::vector<std::string> ComparisonFileLines(const ComparisonTexts& texts);
// Throws std::runtime_error naming the line that is missing or not a number.
ComparisonTexts ParseComparisonFile(const std::vector<std::string>& lines);

// compare.sum in the exchange folder.
void WriteComparisonFile(const std::filesystem::path& folder, const ComparisonTexts& texts);

} // namespace quenta
