#pragma once
#include "core/payoff/PayoffEngine.h"
#include "core/plan/PlanEvents.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quenta {

// One creditor row of the payoff summary files, in table order.
struct PayoffSummaryRow {
    std::string name;
    double apr = 0.0;
    double balance = 0.0;
    double payment = 0.0;
    double minimum = 0.0;
    double normInterest = 0.0; // the debt's interest in the normal payoff
};

// One line of the "Plan events" table of the payoff summaries, as printed.
struct EventLine {
    std::string month;    // "Apr  2027", as the reports show months
    std::string caption;  // "Lump sum", "Pledge step", "Rate change"
    std::string creditor; // empty: none
    std::string amount;   // EventAmountText
    bool operator==(const EventLine&) const = default;
};

// The figures of a plan that its report files carry, as the debt reduction screen shows them.
struct PayoffSummaryData {
    std::string currency = "$";
    std::uint8_t strategy = 0;
    std::string pledgeMoneyField;    // the "Pledge Money" field of the debt summary
    std::string startMonthField;     // the "Start Month" field
    std::string pmtsPlusPledgeField; // the "Pmts + Pledge" field
    int startMonth = 1;
    int startYear = 0;
    std::int64_t NormMonths = 0;
    std::int64_t NormInterest = 0;
    std::int64_t NormPaid = 0;
    std::int64_t AccelMonths = 0;
    std::int64_t AccelInterest = 0;
    std::int64_t AccelPaid = 0;
    std::int64_t LossPerMonth = 0;
    std::int64_t LossPerYear = 0;
    std::int64_t PaymentsPlusPledge = 0;
    std::vector<PayoffSummaryRow> rows;
    // The plan's events (empty for a plan without them), the promotional-deadline warnings,
    // one sentence each, and the plan months (1 = start month) in which the accelerated payoff
    // pays a lump sum.
    std::vector<EventLine> events;
    std::vector<std::string> promoWarnings;
    std::vector<std::int64_t> lumpSumMonths;

    bool hasEventFigures() const {
        return !events.empty() || !promoWarnings.empty() || !lumpSumMonths.empty();
    }
};

// The table lines of a plan's events, in the order they are listed (SortEvents).
std::vector<EventLine> EventLines(PlanEvents events, const std::string& currencySymbol);

// "Annual Percentage Rate" and so on; values outside 0..6 sort like Custom.
std::string StrategyName(int strategy);
// "Payoff Strategy:  Annual Percentage Rate" and so on.
std::string StrategyLine(int strategy);
// The time saved, e.g. "2 Yrs 3 Mos", and " and 5 months" for five months.
std::string TimeSavedShortText(std::int64_t monthsSaved);
std::string TimeSavedLongText(std::int64_t monthsSaved);

// The 19 lines of info.sum.
std::vector<std::string> InfoSumLines(const PayoffSummaryData& data);

// The events of the plan reports as events.sum carries them.
struct EventsSummary {
    std::vector<EventLine> events;
    std::vector<std::string> promoWarnings;
    // Calendar months (year, month 1..12) in which the accelerated payoff pays a lump sum.
    std::vector<std::pair<int, int>> lumpSumMonths;
    bool operator==(const EventsSummary&) const = default;
};

// The lines of events.sum, three counted sections one after the other:
//   the number of events N, then four lines per event: month, event, creditor (may be
//   empty), amount;
//   the number of warnings W, then one sentence a line;
//   the number of lump-sum months L, then one "YYYY-MM" a line.
std::vector<std::string> EventsSumLines(const PayoffSummaryData& data);
// Reads them back; throws std::runtime_error naming the line that is wrong.
EventsSummary ParseEventsSum(const std::vector<std::string>& lines);

// info.sum, then cname.sum, apr.sum, bal.sum, pmt.sum, min.sum and int.sum, into `folder`
// (created when missing); events.sum only for a plan with events (one left in the folder
// by an earlier plan is removed otherwise). Throws std::system_error when a file cannot be
// written (or a stale events.sum cannot be removed).
void WritePayoffSummary(const std::filesystem::path& folder, const PayoffSummaryData& data);

// The accelerated schedule as rows of one debt in one calendar year: JANPMT.TXT ...
// DECPMT.TXT, JANBAL.TXT ... DECBAL.TXT, Year01.TXT, Year02.TXT and CName.TXT.
void WritePaymentTables(const std::filesystem::path& folder, const std::vector<std::string>& names,
                        const AccelSchedule& schedule, int startMonth, int startYear);

} // namespace quenta
