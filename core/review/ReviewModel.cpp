/*
 * Holds the review screen's state: a private copy of the main screen's plan, the review being
 * filled in, and which actual balances the user has typed. Every edit writes into the review and
 * then calls compare(), which reruns CompareReview and keeps either its figures or its error
 * message as the refusal, never both. The text getters format those cached figures and return
 * empty strings while there is a refusal. Only replan() touches the caller's plan, through
 * RecordReview; the history rows rerun the comparison for each stored review.
 */
#include "core/review/ReviewModel.h"

#include "core/plan/CreditorEntryRules.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace quenta {
namespace {

// The sign comes from the value rounded to cents, so -0.004 rounds to -0 cents, fails the test,
// and gets no minus sign.
std::string Cents(double value, const std::string& currency) {
    return (std::rint(value * 100.0) < 0 ? "-" : "") + currency + MoneyText(std::fabs(value));
}

} // namespace

ReviewModel::ReviewModel(const Globals& plan, int year, int month)
    : plan_(plan), currency_(plan.CurrencySymbol) {
    // The copy keeps no modified-change callback from the plan it was copied from.
    plan_.OnModifiedChanged = nullptr;
    review_ = StartReview(plan_, year, month);
    // One actual balance per creditor, with the count clamped to 0..kMaxCreditors, all 0 until
    // changeMonth below fills in the planned balances; typed_ runs parallel, all false.
    review_.actual.assign(
        static_cast<std::size_t>(std::clamp(plan_.CreditorCount, 0, kMaxCreditors)), 0.0);
    typed_.assign(review_.actual.size(), false);
    changeMonth(year, month);
}

std::pair<int, int> ReviewModel::DefaultMonth(const Globals& plan) {
    const int year = CurrentYear();
    const int month = CurrentMonth();
    // Compared as month indexes: with a start of Mar 2027 and today in Jan 2026, the start month
    // is returned.
    if (MonthIndex(year, month) < MonthIndex(plan.StartYear, plan.StartMonth)) {
        return {plan.StartYear, plan.StartMonth};
    }
    return {year, month};
}

void ReviewModel::compare() {
    // Both are cleared first so that exactly one of them is set afterwards.
    comparison_.reset();
    refusal_.reset();
    try {
        comparison_ = CompareReview(review_, currency_);
    } catch (const std::runtime_error& e) {
        refusal_ = e.what();
    }
}

void ReviewModel::changeMonth(int year, int month) {
    review_.year = year;
    review_.month = month;
    // The planned balances of the month first, with the actual ones typed in kept.
    Review planned = review_;
    // Zeroed so that the planned figures come out whatever the user has typed; 0 is always an
    // allowed actual balance.
    std::fill(planned.actual.begin(), planned.actual.end(), 0.0);
    try {
        const ReviewComparison c = CompareReview(planned, currency_);
        for (const ReviewLine& line : c.lines) {
            const auto row = static_cast<std::size_t>(line.row);
            // Typed balances survive a month change; the others take the new month's whole-unit
            // planned balance.
            if (!typed_[row]) {
                review_.actual[row] = static_cast<double>(line.planned);
            }
        }
    } catch (const std::runtime_error&) {
        // compare() says why.
    }
    compare();
}

bool ReviewModel::changeActual(int row, const std::string& text) {
    if (row < 0 || row >= rows()) {
        return false;
    }
    const double value = MoneyToFloat(NormalizedAmountText(text));
    // Written as a negated <= so that a NaN result is refused too.
    if (!(value <= kLargestActualBalance)) {
        return false;
    }
    review_.actual[static_cast<std::size_t>(row)] = value;
    // Marks the row so that later month changes leave it alone.
    typed_[static_cast<std::size_t>(row)] = true;
    compare();
    return true;
}

void ReviewModel::changeNote(const std::string& note) {
    review_.note = note;
    compare();
}

std::string ReviewModel::name(int row) const {
    return review_.plan.name(row);
}

std::string ReviewModel::plannedText(int row) const {
    return comparison_ ? CurrencyIntText(currency_,
                                         comparison_->lines[static_cast<std::size_t>(row)].planned)
                       : std::string();
}

std::string ReviewModel::actualText(int row) const {
    return MoneyText(review_.actual[static_cast<std::size_t>(row)]);
}

std::string ReviewModel::differenceText(int row) const {
    return comparison_
               ? Cents(comparison_->lines[static_cast<std::size_t>(row)].difference, currency_)
               : std::string();
}

std::string ReviewModel::plannedTotalText() const {
    return comparison_ ? CurrencyIntText(currency_, comparison_->plannedTotal) : std::string();
}

std::string ReviewModel::actualTotalText() const {
    double total = 0;
    for (double a : review_.actual) {
        total += a;
    }
    // Summed from the review itself, so the total shows even while there is a refusal; the sum is
    // rounded to cents before formatting.
    return Cents(RoundCents(total), currency_);
}

std::string ReviewModel::differenceTotalText() const {
    return comparison_ ? Cents(comparison_->moneyAhead, currency_) : std::string();
}

std::string ReviewModel::aheadText() const {
    if (!comparison_) {
        return refusal_.value_or("");
    }
    std::string text = AheadBehindText(*comparison_, currency_);
    // Upper-cases the first letter and adds a full stop to make a sentence.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::string ReviewModel::newDebtFreeText() const {
    return comparison_ ? NewDebtFreeText(*comparison_) : std::string();
}

ReviewChart ReviewModel::chart() const {
    return comparison_ ? MakeReviewChart(plan_.Reviews, review_, *comparison_) : ReviewChart{};
}

ReviewReportTexts ReviewModel::reportTexts() const {
    if (!comparison_) {
        throw std::runtime_error(refusal_.value_or("The review has no figures."));
    }
    // The review is not in the history yet, so it is numbered one past the recorded reviews.
    return MakeReviewReportTexts(plan_.Reviews, review_, *comparison_, plan_.Reviews.size() + 1,
                                 plan_.Reviews.size() + 1, currency_);
}

std::optional<std::string> ReviewModel::replanFault() const {
    // A review without figures is refused with the same message aheadText shows.
    if (refusal_) {
        return refusal_;
    }
    return RecordFault(plan_, review_);
}

std::string ReviewModel::replanQuestion() const {
    // The re-based plan starts the month after the review: a review in Dec 2027 gives Jan 2028.
    const auto [year, month] = NextMonth(review_.year, review_.month);
    std::string text = "The plan will start again in " + ReviewMonthLabel(year, month) +
                       " with these balances; this review and the plan as it stands are kept in "
                       "its history.";
    const std::vector<std::string> paid = PaidOffCreditors(review_);
    if (!paid.empty()) {
        std::string names;
        for (std::size_t i = 0; i < paid.size(); ++i) {
            // Joins the names: A, B, C gives "A, B and C"; two names give "A and B".
            names += (i == 0 ? "" : i + 1 == paid.size() ? " and " : ", ") + paid[i];
        }
        text += "\n\n" + names + (paid.size() == 1 ? " is" : " are") +
                " paid off and will be removed from the plan.";
    }
    return text + "\n\nRe-plan from these balances?";
}

void ReviewModel::replan(Globals& plan) const {
    RecordReview(plan, review_);
}

} // namespace quenta

namespace quenta {

std::vector<ReviewHistoryRow> ReviewHistoryRows(const Reviews& reviews,
                                                const std::string& currency) {
    std::vector<ReviewHistoryRow> rows;
    for (const Review& r : reviews) {
        ReviewHistoryRow row;
        row.month = ReviewMonthLabel(r.year, r.month);
        double total = 0;
        for (double a : r.actual) {
            total += a;
        }
        row.actualTotal = Cents(RoundCents(total), currency);
        try {
            const ReviewComparison c = CompareReview(r, currency);
            // Compared in whole cents, so a difference under half a cent adds no amount; positive
            // cents mean less owed.
            const double cents = std::rint(c.moneyAhead * 100.0);
            row.ahead = MonthsAheadText(c);
            if (cents != 0) {
                row.ahead += ", " + currency + MoneyText(std::fabs(c.moneyAhead)) +
                             (cents > 0 ? " less owed" : " more owed");
            }
        } catch (const std::runtime_error& e) {
            // The error message takes the place of the ahead text.
            row.ahead = e.what();
        }
        for (char ch : r.note) {
            // Newlines and tabs become spaces to keep the note on one line.
            row.note += ch == '\n' || ch == '\t' ? ' ' : ch;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace quenta
