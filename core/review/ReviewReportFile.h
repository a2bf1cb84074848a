#pragma once
#include "core/review/Review.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the progress review report and the review screen's chart show of a review, and
// review.sum, the report's exchange file (one value a line).
namespace quenta {

// The chart: the planned total balance of the plan the review is compared with, and the actual
// totals of the reviews up to it, over months counted from the start of the first reviewed
// plan (the month a balance is owed after; a plan's start total stands at its start month - 1).
struct ReviewChart {
    std::string axisTitle;                            // "Months since Jan  2027"
    std::vector<std::array<std::int64_t, 2>> planned; // (x, total), at most 241 points
    std::vector<std::array<std::int64_t, 2>> actual;  // (x, total rounded to whole units)
};
// `earlier` are the reviews before `review` (oldest first).
ReviewChart MakeReviewChart(const Reviews& earlier, const Review& review,
                            const ReviewComparison& comparison);

struct ReviewReportTexts {
    struct Line {
        std::string name;
        std::string planned;
        std::string actual;
        std::string difference;
    };
    std::string heading;  // "Review of Mar  2027 (review 2 of 3)"
    std::string planLine; // "Compared with the plan started Jan  2027, month 3 of it."
    std::vector<Line> lines;
    Line totals;       // name "Total"
    std::string ahead; // AheadBehindText, first letter capitalised, with a full stop
    std::string newDebtFree;
    std::vector<std::string> note; // its lines
    ReviewChart chart;
};

ReviewReportTexts MakeReviewReportTexts(const Reviews& earlier, const Review& review,
                                        const ReviewComparison& comparison, std::size_t number,
                                        std::size_t of, const std::string& currency);
// The report's texts for review `index` (0-based) of a plan's history.
ReviewReportTexts HistoryReportTexts(const Reviews& reviews, std::size_t index,
                                     const std::string& currency);

// "New projected debt-free date: Oct  2027, 7 months after the review." (or that it never
// ends / nothing is owed any more).
std::string NewDebtFreeText(const ReviewComparison& comparison);

std::vector<std::string> ReviewFileLines(const ReviewReportTexts& texts);
// Throws std::runtime_error naming the line that is missing or not a number.
ReviewReportTexts ParseReviewFile(const std::vector<std::string>& lines);
// review.sum in the exchange folder.
void WriteReviewFile(const std::filesystem::path& folder, const ReviewReportTexts& texts);

} // namespace quenta
