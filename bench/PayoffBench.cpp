/*
 * Times the payoff engine on generated plans: model set-up on a reused and on a fresh
 * ReductionModel, the normal and accelerated runs alone, the pledge search, target-date
 * recalculation, and single-loan and thirty-row plans at the dialog's limits. MakePlan turns a
 * list of Debt rows into a PlanRecord. The engine's free functions are then called in order:
 * ReadPayoffInputs, ShowDebtSummary, RunNormPayoff, and RunAccelPayoff, which needs the summary
 * and normal run from the same inputs. Counters are written after each loop from the last
 * iteration's results.
 */
#include "core/payoff/PayoffEngine.h"
#include "core/payoff/PledgeSearch.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sys/resource.h>

using namespace quenta;

namespace {

// One row of a generated plan. A card gets kind 1 and a minimum of 15. Otherwise the row is kind 2
// and its minimum equals its payment.
struct Debt {
    double apr;
    double balance;
    double payment;
    bool card;
};

PlanRecord MakePlan(const std::vector<Debt>& debts, double pledge) {
    PlanRecord r;
    InitPlanRecord(r);
    r.setStartMonth(1);
    r.setStartYear(2025);
    r.setPledge(DoubleToReal6(pledge));
    r.setCount(static_cast<std::int32_t>(debts.size()));
    for (std::size_t i = 0; i < debts.size(); ++i) {
        const int row = static_cast<int>(i);
        const Debt& d = debts[i];
        r.setName(row, "Debt " + std::to_string(row + 1));
        r.setApr(row, DoubleToReal6(d.apr));
        r.setBalance(row, DoubleToReal6(d.balance));
        r.setPayment(row, DoubleToReal6(d.payment));
        r.setMinPayment(row, DoubleToReal6(d.card ? 15.0 : d.payment));
        // The ratio is payment over balance. Every plan here has a positive balance on each row.
        r.setPayRatio(row, DoubleToReal6(d.payment / d.balance));
        r.setKind(row, d.card ? 1 : 2);
    }
    return r;
}

// A household of ten debts whose normal payoff takes about eleven years.
PlanRecord TenDebtPlan() {
    // Every row has card set to false, so all ten are kind 2 with their minimum equal to their
    // payment.
    return MakePlan({{24.99, 2450, 75, false},
                     {19.99, 5200, 130, false},
                     {29.99, 8900, 300, false},
                     {0, 1800, 50, false},
                     {11.99, 9750, 325, false},
                     {6.49, 18500, 420, false},
                     {5.5, 16000, 152, false},
                     {8.25, 12000, 150, false},
                     {14.5, 3100, 60, false},
                     {9.9, 6400, 95, false}},
                    200);
}

// Thirty loans of fifty years each (600 months).
PlanRecord ThirtyDebtPlan() {
    std::vector<Debt> debts;
    for (int i = 0; i < 30; ++i) {
        const double balance = 20000 + 1500.0 * i;
        // The payment is 0.549 % of the balance, rounded to cents. The last row has a balance of
        // 63,500, and round(34,861.5) / 100 gives 348.62.
        debts.push_back({6.3, balance, std::round(balance * 0.549) / 100, false});
    }
    return MakePlan(debts, 0);
}

// The longest loan the creditor dialog accepts, and one it accepts that never ends.
PlanRecord LongestLoan() {
    return MakePlan({{0.01, 999999999.99, 8338, false}}, 0);
}
PlanRecord EndlessLoan() {
    return MakePlan({{0.02, 999999999.99, 16671, false}}, 0);
}

// The same model is set up again on every iteration, so anything it keeps from an earlier set-up
// can be reused. The fresh-screen benchmark below measures the other case. The counters read the
// model after its last set-up.
void SetUpScreen(benchmark::State& state, const PlanRecord& plan) {
    ReductionModel model(plan, "$");
    for (auto _ : state) {
        model.setUp();
        benchmark::DoNotOptimize(model.accel().AccelPaid);
    }
    state.counters["normMonths"] = static_cast<double>(model.norm().NormMonths);
    state.counters["accelMonths"] = static_cast<double>(model.accel().AccelMonths);
    // Divides by 1,048,576 to report the schedule in MiB.
    state.counters["scheduleMiB"] =
        static_cast<double>(model.schedule().memoryBytes()) / (1024.0 * 1024.0);
    state.counters["endless"] = model.neverEnding() ? 1 : 0;
}

// The largest plan the creditor dialog accepts: thirty debts of 999,999,999.99 at 0 % paying
// 15 each (66,666,667 months), as `tavixcli payoff` runs it (no schedule). The peak resident
// memory of the whole process is reported as well.
void BM_PayoffLargestPlan(benchmark::State& state) {
    // Thirty identical rows, with the pledge at zero.
    const PlanRecord plan = MakePlan(std::vector<Debt>(30, {0, 999999999.99, 15, false}), 0);
    ReductionModel model(plan, "$");
    // Called before any set-up, so no run of this benchmark keeps a schedule.
    model.keepSchedule(false);
    for (auto _ : state) {
        model.setUp();
        benchmark::DoNotOptimize(model.accel().AccelPaid);
    }
    rusage usage{};
    // Read after the loop, so the value covers the whole process up to this point, including the
    // earlier benchmarks. Dividing by 1024 treats ru_maxrss as kilobytes, its unit on Linux.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["normMonths"] = static_cast<double>(model.norm().NormMonths);
    state.counters["accelMonths"] = static_cast<double>(model.accel().AccelMonths);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PayoffLargestPlan)->Unit(benchmark::kMillisecond);

void BM_SetUpTenDebts(benchmark::State& state) {
    SetUpScreen(state, TenDebtPlan());
}
BENCHMARK(BM_SetUpTenDebts)->Unit(benchmark::kMicrosecond);

void BM_SetUpThirtyDebts(benchmark::State& state) {
    SetUpScreen(state, ThirtyDebtPlan());
}
BENCHMARK(BM_SetUpThirtyDebts)->Unit(benchmark::kMillisecond);

// Normal plus accelerated payoff of the longest plan.
void BM_LongestLoan(benchmark::State& state) {
    // Inputs and summary are read once, outside timing. Both runs are timed on each iteration, and
    // the normal run comes first because the accelerated run takes it.
    const PayoffInputs in = ReadPayoffInputs(LongestLoan());
    const DebtSummary summary = ShowDebtSummary(in);
    AccelSchedule schedule;
    AccelPayoff accel;
    NormPayoff norm;
    for (auto _ : state) {
        norm = RunNormPayoff(in);
        AccelOptions options;
        // The one schedule object is passed by pointer on every iteration, so its storage can be
        // reused.
        options.schedule = &schedule;
        accel = RunAccelPayoff(in, summary, norm, options);
        benchmark::DoNotOptimize(accel.AccelPaid);
    }
    state.counters["normMonths"] = static_cast<double>(norm.NormMonths);
    state.counters["normPaid"] = static_cast<double>(norm.NormPaid);
    state.counters["accelMonths"] = static_cast<double>(accel.AccelMonths);
    state.counters["scheduleMiB"] = static_cast<double>(schedule.memoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LongestLoan)->Unit(benchmark::kMillisecond);

// Told it never ends, in both runs.
void BM_EndlessLoan(benchmark::State& state) {
    const PayoffInputs in = ReadPayoffInputs(EndlessLoan());
    const DebtSummary summary = ShowDebtSummary(in);
    NormPayoff norm;
    AccelPayoff accel;
    for (auto _ : state) {
        norm = RunNormPayoff(in);
        // No options are passed here, so this accelerated run gets no schedule.
        accel = RunAccelPayoff(in, summary, norm);
        benchmark::DoNotOptimize(accel.NeverEndingRow);
    }
    // A NeverEndingRow other than kPlanEnds marks a run that does not end. It is reported as 1 or
    // 0.
    state.counters["normEndless"] = norm.NeverEndingRow != kPlanEnds ? 1 : 0;
    state.counters["accelEndless"] = accel.NeverEndingRow != kPlanEnds ? 1 : 0;
}
BENCHMARK(BM_EndlessLoan)->Unit(benchmark::kMicrosecond);

// The pledge search on the thirty-debt plan, for 12 months (arg 0) and the counter's maximum.
void BM_SearchThirtyDebts(benchmark::State& state) {
    ReductionModel model(ThirtyDebtPlan(), "$");
    // Set up once before timing, so the month counter's maximum, the summary and the normal run
    // are available. Argument 0 searches for 12 months; any other value uses the counter's
    // maximum.
    model.setUp();
    const int target = state.range(0) == 0 ? 12 : model.monthCounter().maximum;
    // The inputs come from the model's reduction plan, not from the raw ThirtyDebtPlan record.
    const PayoffInputs in = ReadPayoffInputs(model.reductionPlan());
    PledgeSearchResult found;
    for (auto _ : state) {
        found = SearchForPledge(in, target, model.summary(), model.norm());
        benchmark::DoNotOptimize(found.pledge);
    }
    state.counters["target"] = target;
    state.counters["pledge"] = found.pledge;
    state.counters["trials"] = found.trials;
}
BENCHMARK(BM_SearchThirtyDebts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Recalculate with the target-date option: the search plus the full run of the pledge found.
void BM_RecalculateTargetThirtyDebts(benchmark::State& state) {
    ReductionModel model(ThirtyDebtPlan(), "$");
    model.setUp();
    const int target = state.range(0) == 0 ? 12 : model.monthCounter().maximum;
    for (auto _ : state) {
        // Setting the counter and recalculating are both timed on each iteration.
        model.clickMonthCounter(target);
        model.recalculate();
        benchmark::DoNotOptimize(model.currentPledge());
    }
}
BENCHMARK(BM_RecalculateTargetThirtyDebts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two runs alone, per debt-month: 30 x 598 debt-months each.
void BM_NormPayoffThirtyDebts(benchmark::State& state) {
    const PayoffInputs in = ReadPayoffInputs(ThirtyDebtPlan());
    for (auto _ : state) {
        const NormPayoff norm = RunNormPayoff(in);
        benchmark::DoNotOptimize(norm.NormPaid);
    }
}
BENCHMARK(BM_NormPayoffThirtyDebts)->Unit(benchmark::kMicrosecond);

void BM_AccelPayoffThirtyDebts(benchmark::State& state) {
    const PayoffInputs in = ReadPayoffInputs(ThirtyDebtPlan());
    const DebtSummary summary = ShowDebtSummary(in);
    // The summary and normal run are made once, outside timing, so only the accelerated run is
    // measured.
    const NormPayoff norm = RunNormPayoff(in);
    AccelSchedule schedule;
    for (auto _ : state) {
        AccelOptions options;
        options.schedule = &schedule;
        const AccelPayoff accel = RunAccelPayoff(in, summary, norm, options);
        benchmark::DoNotOptimize(accel.AccelPaid);
    }
}
BENCHMARK(BM_AccelPayoffThirtyDebts)->Unit(benchmark::kMicrosecond);

// The set-up of a screen opened afresh (its schedule allocated anew).
void BM_SetUpThirtyDebtsFresh(benchmark::State& state) {
    const PlanRecord plan = ThirtyDebtPlan();
    for (auto _ : state) {
        // The model is built inside the loop, so its construction and a newly allocated schedule
        // are timed with each set-up.
        ReductionModel model(plan, "$");
        model.setUp();
        benchmark::DoNotOptimize(model.accel().AccelPaid);
    }
}
BENCHMARK(BM_SetUpThirtyDebtsFresh)->Unit(benchmark::kMillisecond);

} // namespace
