#pragma once
#include "core/plan/PlanRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Dated events of a plan: lump sums, pledge steps and rate changes (optionally the end of a
// promotional rate with deferred interest).
//
// Rules:
// - At most kMaxPlanEvents events. Each has a calendar month; plan month k of an event is
//   (year - start year) * 12 + (month - start month) + 1. An event before plan month 1 is
//   refused; one after the plan's end has no effect and is kept.
// - Events name creditors by name. A name two creditors share cannot take an event.
// - Lump sum: amount in (0, 999,999,999.99], whole cents, optional creditor.
// - Pledge step: a signed whole amount, |S| <= 999,999,999.
// - Rate change: a creditor and an APR in [0, 99.99] (two decimals), optionally deferred.
// - Several events may share a month; they are listed (and applied) in the order lump sums,
//   pledge steps, rate changes, each kind in the order entered.
namespace quenta {

inline constexpr int kMaxPlanEvents = 100;
inline constexpr double kLargestLumpSum = 999999999.99;
inline constexpr std::int64_t kLargestPledgeStep = 999999999;
inline constexpr double kLargestEventApr = 99.99;
inline constexpr int kFirstEventYear = 1000;
inline constexpr int kLastEventYear = 9999;

enum class PlanEventKind : std::uint8_t { LumpSum = 0, PledgeStep = 1, RateChange = 2 };

struct PlanEvent {
    int year = 2000;
    int month = 1; // 1..12
    PlanEventKind kind = PlanEventKind::LumpSum;
    double amount = 0.0;   // lump sum (cents) or pledge step (whole units, signed)
    std::string creditor;  // empty: none (lump sums only)
    double apr = 0.0;      // rate change
    bool deferred = false; // rate change: a promotional rate ending with deferred interest

    bool operator==(const PlanEvent&) const = default;
};
using PlanEvents = std::vector<PlanEvent>;

// The kind's name in files and on the command line: "lump", "pledge-step", "rate".
const char* PlanEventKindName(PlanEventKind kind);
std::optional<PlanEventKind> PlanEventKindFromName(const std::string& name);
// What the events dialog and the reports show: "Lump sum", "Pledge step", "Rate change".
const char* PlanEventKindCaption(PlanEventKind kind);

// "2027-04".
std::string EventMonthText(int year, int month);
// Reads "YYYY-MM" (four digits, two digits, month 1..12); nullopt otherwise.
std::optional<std::pair<int, int>> ParseEventMonth(const std::string& text);

// Plan month k of a calendar month for a plan starting in startMonth/startYear (1 = start).
std::int64_t PlanMonthOf(int year, int month, int startMonth, int startYear);
std::int64_t PlanMonthOf(const PlanEvent& event, const PlanRecord& plan);

// How many creditors of the plan carry this name (rows 0..count-1, names compared exactly).
int CreditorsNamed(const PlanRecord& plan, const std::string& name);

// Why an event cannot be part of the plan, or nullopt when it can: the month is not a
// calendar month or lies before the plan's start, an amount or APR is out of range, the
// creditor is missing where needed, not in the plan, or shared by two creditors.
std::optional<std::string> EventFault(const PlanEvent& event, const PlanRecord& plan);
// The first fault of a list of events (with the event's 1-based number), including more than
// kMaxPlanEvents events.
std::optional<std::string> EventsFault(const PlanEvents& events, const PlanRecord& plan);

// The events in the order they are listed and applied: by month, then kind (lump sums, pledge
// steps, rate changes), keeping the entered order otherwise.
void SortEvents(PlanEvents& events);

// The events naming a creditor, renamed or removed with it.
void RenameEventCreditor(PlanEvents& events, const std::string& from, const std::string& to);
int EventsNaming(const PlanEvents& events, const std::string& creditor);
void RemoveEventsNaming(PlanEvents& events, const std::string& creditor);

// One line describing the event as the reports list it: the amount or the APR.
std::string EventAmountText(const PlanEvent& event, const std::string& currencySymbol);

} // namespace quenta
