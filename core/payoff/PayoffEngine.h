#pragma once
#include "core/payoff/AccelSchedule.h"
#include "core/payoff/PayoffEvents.h"
#include "core/plan/PlanRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quenta {

// The payoff figures are evaluated in x87 extended precision and stored in doubles between
// steps; the published figures depend on both.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the payoff engine needs 80-bit extended precision for long double");

// The monthly rate of an APR in percent: the monthly percentage rounded to five decimals,
// as a fraction (18.00 gives 0.015).
double MonthlyRate(double apr);

// "Dec" for 0, "Jan" for 1, ..., "Dec" for 12; other values wrap around the year.
std::string MonthAbbrev(int month);
// Month k of a plan (k = 1 is the start month): abbreviation, two blanks, year.
std::string MonthLabel(std::int64_t k, int startMonth, int startYear);

// The numbers of a plan record that the payoff runs use, read once.
struct PayoffInputs {
    int count = 0;
    std::array<double, kMaxCreditors> apr{};
    std::array<double, kMaxCreditors> balance{};
    std::array<double, kMaxCreditors> payment{};
    std::array<double, kMaxCreditors> minimum{};
    std::array<double, kMaxCreditors> ratio{};
    std::array<double, kMaxCreditors> rate{}; // MonthlyRate of each row
    double pledge = 0.0;
    bool deferred = false; // repayment plan 1: pledge money from the second month on
    int startMonth = 1;
    int startYear = 0;
    // The plan's dated events (none when null or empty): see PayoffEvents.h.
    std::shared_ptr<const PayoffEventPlan> events;

    bool hasEvents() const { return events && !events->empty(); }
};
PayoffInputs ReadPayoffInputs(const PlanRecord& plan, const PlanEvents& events = {});

struct DebtSummary {
    std::int64_t TotalBalance = 0;
    std::int64_t TotalPayments = 0;
    std::int64_t PaymentsPlusPledge = 0;
};
DebtSummary ShowDebtSummary(const PayoffInputs& in);

// No row is stuck.
inline constexpr int kPlanEnds = -1;

// The largest amount the payoff figures carry exactly in whole currency units (2^53). Only
// damaged plan files come near it; a run that passes it stops, and its figures are refused.
inline constexpr double kLargestAmount = 9007199254740992.0;

enum class FigureKind : std::uint8_t { None, Balance, Payment, Pledge, Interest, MoneyPaid };

// A figure of a row (or of the pledge, row kPlanEnds) beyond kLargestAmount.
struct OutOfRange {
    int row = kPlanEnds;
    FigureKind figure = FigureKind::None;
    explicit operator bool() const { return figure != FigureKind::None; }
};
// The first balance, payment or the pledge of the plan beyond kLargestAmount.
OutOfRange FindOutOfRangeInput(const PayoffInputs& in);

// Figures handed to a progress display while a run goes on, and once at its end.
struct PayoffProgress {
    std::int64_t months = 0;
    std::int64_t interest = 0;
    std::int64_t paid = 0;
    bool final = false;
};
// Returns true to stop the run.
using PayoffObserver = std::function<bool(const PayoffProgress&)>;

struct NormPayoff {
    std::int64_t NormMonths = 0;
    std::int64_t NormInterest = 0;
    std::int64_t NormPaid = 0;
    std::array<double, kMaxCreditors> NormDebtInterest{};
    // The first row whose balance would never be paid off; the figures are then incomplete.
    int NeverEndingRow = kPlanEnds;
    bool Aborted = false;
    // A figure passed kLargestAmount: the run stopped there and its figures mean nothing.
    OutOfRange Overflow;
    // Each promotional rate with deferred interest, in the order of the event list.
    std::vector<PromoOutcome> Promos;
};

// One debt of the normal payoff, month by month. The first month pays the entered payment;
// later months a loan (minimum equal to its payment) pays its fixed payment and a card the
// whole-unit share of its balance, at least its minimum. The last payment clears the balance.
// The row's rate changes and deferred interest apply in their months (PayoffEvents.h).
class NormalDebtRun {
public:
    NormalDebtRun(const PayoffInputs& in, int row);
    // The next month; the first one runs even when nothing is owed.
    void nextMonth();
    // While interest and payment stay the same, every month takes the same amount off (see
    // EvenStretch.h): runs up to `most` such months at once, stopping a few months before the
    // last payment and before the row's next event. Returns the months run (0 when that does
    // not apply).
    std::int64_t skipSteadyMonths(std::int64_t most);
    std::int64_t months() const { return months_; }
    double balance() const { return balance_; }
    double interest() const { return interest_; } // charged in the last month
    double payment() const { return payment_; }   // paid in the last month
    double totalInterest() const { return totalInterest_; }
    double totalPaid() const { return totalPaid_; }
    // The rate of the last month run.
    double rate() const { return rate_; }
    // The last month an event of the row acts in (0: none); from there on every month takes
    // the same step.
    std::int64_t lastEventMonth() const { return lastEvent_; }
    // How the row's promotional rates fared; `paidOff` when its balance reached 0 in the last
    // month run.
    void addPromoOutcomes(int row, bool paidOff, std::vector<PromoOutcome>& out) const;

private:
    std::int64_t takeSteadyMonths(std::int64_t most);
    void applyEvents(std::int64_t month);

    struct Deferred {
        std::int64_t month = 0;
        double rate = 0.0;
        double sum = 0.0; // what the new rate would have charged so far
        int event = 0;
        bool reached = false;
        double charged = 0.0;
    };

    double rate_;
    double ratio_;
    double entered_;
    double minimum_;
    double balance_;
    bool owedAtStart_;
    double interest_ = 0.0;
    double payment_ = 0.0;
    double totalInterest_ = 0.0;
    double totalPaid_ = 0.0;
    std::int64_t months_ = 0;
    std::int64_t retryAt_ = 0;
    // The row's rate changes by month, and its promotional rates with deferred interest.
    std::vector<std::pair<std::int64_t, double>> rates_;
    std::size_t nextRate_ = 0;
    std::vector<Deferred> deferred_;
    std::int64_t lastEvent_ = 0;
};

// Each debt paid alone with its own payment.
NormPayoff RunNormPayoff(const PayoffInputs& in, const PayoffObserver& observer = {});

struct AccelPayoff {
    std::int64_t AccelMonths = 0;
    std::int64_t AccelInterest = 0;
    std::int64_t AccelPaid = 0;
    std::int64_t LossPerMonth = 0;
    std::int64_t LossPerYear = 0;
    int NeverEndingRow = kPlanEnds;
    bool Aborted = false;
    // The run passed its month limit unfinished: it takes more than that many months.
    bool PastLimit = false;
    // A figure passed kLargestAmount: the run stopped there and its figures mean nothing.
    OutOfRange Overflow;
    // Each promotional rate with deferred interest, in the order of the event list.
    std::vector<PromoOutcome> Promos;
};

struct AccelOptions {
    AccelSchedule* schedule = nullptr; // filled when given
    PayoffObserver observer;           // progress every 7th month and the final figures
    std::int64_t monthLimit = 0;       // > 0: stop once the plan is known to take longer
    bool everyMonthSingly = false;     // no steady stretches taken at once (as while recording)
    // When given: the month each row is paid off in (0 for a row that owes nothing at the start,
    // -1 for a row the run does not finish).
    std::array<std::int64_t, kMaxCreditors>* paidOffMonths = nullptr;
};

// The monthly outlay kept constant: every payment freed by a finished debt, plus the pledge
// in `in`, goes to the first debt in table order that still owes more than it is paid.
AccelPayoff RunAccelPayoff(const PayoffInputs& in, const DebtSummary& summary,
                           const NormPayoff& norm, const AccelOptions& options = {});

} // namespace quenta
