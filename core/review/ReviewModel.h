#pragma once
#include "core/plan/PlanState.h"
#include "core/review/Review.h"
#include "core/review/ReviewReportFile.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quenta {

// What the Review Progress screen shows and does, without its widgets: the review month, the
// creditors with their planned and actual balances, the comparison in words, the chart, the
// note, and the re-plan. Works on a copy of the main screen's plan; only replan() changes it.
class ReviewModel {
public:
    ReviewModel(const Globals& plan, int year, int month);

    // This month, but not before the plan's start month.
    static std::pair<int, int> DefaultMonth(const Globals& plan);

    // A new review month: the planned balances follow it, and so does every actual balance not
    // typed in yet.
    void changeMonth(int year, int month);
    // An actual balance typed in, read by the creditor dialog's amount rules (a negative amount
    // is 0, rounded to cents); false (and nothing changed) when it is more than
    // kLargestActualBalance.
    bool changeActual(int row, const std::string& text);
    void changeNote(const std::string& note);

    int year() const { return review_.year; }
    int month() const { return review_.month; }
    int rows() const { return static_cast<int>(review_.actual.size()); }
    const Review& review() const { return review_; }
    // Why there are no figures (a month before the plan's start, a plan that never ends).
    const std::optional<std::string>& refusal() const { return refusal_; }
    const std::optional<ReviewComparison>& comparison() const { return comparison_; }

    std::string name(int row) const;
    std::string plannedText(int row) const;
    std::string actualText(int row) const; // as the field shows it: two decimals
    std::string differenceText(int row) const;
    std::string plannedTotalText() const;
    std::string actualTotalText() const;
    std::string differenceTotalText() const;
    // "2 months ahead of the plan, $1,340 less owed than planned." (or the refusal).
    std::string aheadText() const;
    std::string newDebtFreeText() const;
    ReviewChart chart() const;
    // The report's texts of this review (not yet recorded: numbered after the plan's history).
    ReviewReportTexts reportTexts() const;

    // Why "Re-plan from these balances" cannot go on, or nullopt.
    std::optional<std::string> replanFault() const;
    // The question asked before the re-plan: it names the creditors it drops.
    std::string replanQuestion() const;
    // Re-plans `plan` (the main screen's) and records the review in its history.
    void replan(Globals& plan) const;

private:
    void compare();

    Globals plan_;
    std::string currency_;
    Review review_;
    std::vector<bool> typed_;
    std::optional<ReviewComparison> comparison_;
    std::optional<std::string> refusal_;
};

} // namespace quenta

namespace quenta {

// One line of the review history: "Mar  2027", "$12,345.67", "2 months ahead, $1,340 less
// owed", the note on one line.
struct ReviewHistoryRow {
    std::string month;
    std::string actualTotal;
    std::string ahead;
    std::string note;
};
// The lines of the history, oldest first; a review whose figures cannot be worked out says why
// in its "ahead" text.
std::vector<ReviewHistoryRow> ReviewHistoryRows(const Reviews& reviews,
                                                const std::string& currency);

} // namespace quenta
