/*
 * Builds the strategy comparison table and the balance curves by rerunning the payoff engine on
 * detached copies of the plan. For each strategy, SortedRecord sorts a copy of the plan, and
 * CompareStrategies then runs the normal payoff and the accelerated payoff once per pledge,
 * collecting one StrategyCell per pledge into that strategy's StrategyRow. An out-of-range input,
 * an overflow, or a normal payoff that never ends stops the whole comparison with
 * ComparisonRefusal. An accelerated payoff that never ends only marks its own cell. The two curve
 * functions reuse the same sorting and inputs to sum what is owed month by month.
 */
#include "core/comparison/StrategyComparison.h"

#include "core/payoff/AccelSchedule.h"
#include "core/payoff/PayoffEngine.h"
#include "core/payoff/PayoffMath.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/Real6.h"

#include <algorithm>
#include <array>

namespace quenta {
namespace {

// The plan record as the debt reduction screen receives it for a strategy: the main screen's
// round trip sorted by it.
PlanRecord SortedRecord(const Globals& plan, int strategy) {
    // Working on a copy leaves `plan` untouched. Clearing OnModifiedChanged means any change
    // notification raised while sorting cannot reach the caller's handler.
    Globals copy = plan;
    copy.OnModifiedChanged = nullptr;
    PrepareSortedPlan(copy, static_cast<std::uint8_t>(strategy));
    return copy.PlanBuffer;
}

PayoffInputs InputsWithPledge(const PlanRecord& record, std::int64_t pledge,
                              const PlanEvents& events) {
    // The pledge replaces the record's own pledge on a copy, converted through double into the
    // record's Real6 form.
    PlanRecord withPledge = record;
    withPledge.setPledge(DoubleToReal6(static_cast<double>(pledge)));
    return ReadPayoffInputs(withPledge, events);
}

// The message names the creditor at the fault's row, except when the row is kPlanEnds, which takes
// an empty name.
[[noreturn]] void RefuseOutOfRange(const PlanRecord& record, const OutOfRange& fault) {
    throw ComparisonRefusal(OutOfRangeText(OutOfRangeFigure{
        fault.row, fault.row == kPlanEnds ? "" : record.name(fault.row), fault.figure}));
}

} // namespace

std::optional<int> StrategyComparison::best(std::size_t column) const {
    std::optional<int> found;
    const StrategyCell* bestCell = nullptr;
    for (const StrategyRow& row : rows) {
        // Rows that lack this column and cells that never end are skipped, so the result is empty
        // when no strategy ends at this pledge.
        if (column >= row.cells.size() || row.cells[column].neverEnds) {
            continue;
        }
        const StrategyCell& cell = row.cells[column];
        // Only a strict improvement replaces bestCell. On a full tie the earlier row therefore
        // keeps its place, and since rows are stored in strategy order, the lower strategy number
        // wins.
        if (!bestCell || cell.months < bestCell->months ||
            (cell.months == bestCell->months && cell.interest < bestCell->interest)) {
            bestCell = &cell;
            found = row.strategy;
        }
    }
    return found;
}

std::vector<std::int64_t> DefaultComparisonPledges(double planPledge) {
    const std::int64_t own = TruncUnits(planPledge);
    std::vector<std::int64_t> pledges;
    // Candidates are kept in this order, with negatives and repeats dropped; when `own` is 0 the
    // list is {0, 50, 100}, because the second 0 is a repeat.
    for (std::int64_t p : {own, std::int64_t{0}, own + 50, own + 100}) {
        if (p >= 0 && std::find(pledges.begin(), pledges.end(), p) == pledges.end()) {
            pledges.push_back(p);
        }
    }
    return pledges;
}

StrategyComparison CompareStrategies(const Globals& plan,
                                     const std::vector<std::int64_t>& pledges) {
    StrategyComparison out;
    out.pledges = pledges;
    // Each strategy gets its own sorted copy of the plan and its own row.
    for (int strategy = 0; strategy < kStrategyCount; ++strategy) {
        const PlanRecord record = SortedRecord(plan, strategy);
        StrategyRow row;
        row.strategy = strategy;
        // The clamp keeps the count within 0..kMaxCreditors; n also limits how many paid-off
        // months are copied into each cell.
        const int n = std::clamp(record.count(), 0, kMaxCreditors);
        for (int i = 0; i < n; ++i) {
            row.order.push_back(record.name(i));
        }
        for (std::int64_t pledge : pledges) {
            const PayoffInputs in = InputsWithPledge(record, pledge, plan.Events);
            // Inputs are checked before any run, and a fault refuses the comparison for every
            // strategy, not just this cell.
            if (const OutOfRange fault = FindOutOfRangeInput(in)) {
                RefuseOutOfRange(record, fault);
            }
            const DebtSummary summary = ShowDebtSummary(in);
            const NormPayoff norm = RunNormPayoff(in);
            if (norm.Overflow) {
                RefuseOutOfRange(record, norm.Overflow);
            }
            // Unlike the accelerated run below, a normal payoff that never ends refuses the whole
            // comparison.
            if (norm.NeverEndingRow != kPlanEnds) {
                throw ComparisonRefusal(NeverEndingText(
                    {norm.NeverEndingRow, record.name(norm.NeverEndingRow), false}));
            }
            // Every strategy and pledge overwrites these fields, so they keep the values of the
            // last run.
            out.normMonths = norm.NormMonths;
            out.normInterest = norm.NormInterest;
            out.normPaid = norm.NormPaid;
            out.startMonth = in.startMonth;
            out.startYear = in.startYear;

            // RunAccelPayoff fills this through options.paidOffMonths; it starts as all zeros for
            // each pledge.
            std::array<std::int64_t, kMaxCreditors> paidOff{};
            AccelOptions options;
            options.paidOffMonths = &paidOff;
            const AccelPayoff accel = RunAccelPayoff(in, summary, norm, options);
            if (accel.Overflow) {
                RefuseOutOfRange(record, accel.Overflow);
            }
            StrategyCell cell;
            cell.pledge = pledge;
            // A cell that never ends keeps months, interest and paid at 0 and has no date; best()
            // skips it.
            if (accel.NeverEndingRow != kPlanEnds) {
                cell.neverEnds = true;
                cell.neverEndingName = record.name(accel.NeverEndingRow);
            } else {
                cell.months = accel.AccelMonths;
                cell.interest = accel.AccelInterest;
                cell.paid = accel.AccelPaid;
                cell.interestSaved = SubMoney(norm.NormInterest, accel.AccelInterest);
                cell.debtFreeDate = MonthLabel(accel.AccelMonths, in.startMonth, in.startYear);
            }
            // Only the first n entries are copied, one per creditor in this strategy's order.
            cell.paidOffMonth.assign(paidOff.begin(), paidOff.begin() + n);
            row.cells.push_back(std::move(cell));
        }
        out.rows.push_back(std::move(row));
    }
    // The date is formed once, after all runs, from the last stored normal months and start.
    out.normDebtFreeDate = MonthLabel(out.normMonths, out.startMonth, out.startYear);
    return out;
}

std::vector<std::int64_t> NormalBalanceCurve(const Globals& plan, std::int64_t maxMonths) {
    // This uses the plan's own strategy and pledge, not a chosen one.
    const PayoffInputs in = ReadPayoffInputs(SortedRecord(plan, plan.Strategy), plan.Events);
    std::vector<std::int64_t> curve;
    for (int i = 0; i < in.count; ++i) {
        NormalDebtRun debt(in, i);
        std::size_t month = 0;
        // The do-while runs nextMonth before testing, so every debt adds at least one month. The
        // curve grows to the longest run, and month m sums the balances of the debts still running
        // at m.
        do {
            debt.nextMonth();
            if (month == curve.size()) {
                curve.push_back(0);
            }
            // Negative balances count as 0, so an overpaid final month does not lower the total.
            curve[month] =
                AddMoney(curve[month], std::max<std::int64_t>(0, WholeUnits(debt.balance())));
            ++month;
        } while (debt.balance() > 0 && static_cast<std::int64_t>(month) < maxMonths);
    }
    return curve;
}

std::vector<std::int64_t> AccelBalanceCurve(const Globals& plan, int strategy, std::int64_t pledge,
                                            std::int64_t maxMonths) {
    // The inputs are built as for a CompareStrategies cell, but the schedule is recorded and the
    // run is capped at maxMonths through monthLimit.
    const PayoffInputs in = InputsWithPledge(SortedRecord(plan, strategy), pledge, plan.Events);
    const DebtSummary summary = ShowDebtSummary(in);
    const NormPayoff norm = RunNormPayoff(in);
    AccelSchedule schedule;
    AccelOptions options;
    options.schedule = &schedule;
    options.monthLimit = maxMonths;
    const AccelPayoff accel = RunAccelPayoff(in, summary, norm, options);
    std::vector<std::int64_t> curve;
    // An empty curve stands for a payoff that never ends, an overflow, or no recorded schedule;
    // unlike CompareStrategies, nothing is thrown.
    if (accel.NeverEndingRow != kPlanEnds || accel.Overflow || !schedule.recording()) {
        return curve;
    }
    // Schedule months are indexed from 1. Each entry sums the non-negative balances of
    // schedule.debts() debts.
    for (std::int64_t k = 1; k <= schedule.months(); ++k) {
        const MonthRecord month = schedule[k];
        std::int64_t total = 0;
        for (int i = 0; i < schedule.debts(); ++i) {
            total = AddMoney(total, std::max<std::int64_t>(0, month.balance[i]));
        }
        curve.push_back(total);
    }
    return curve;
}

} // namespace quenta
