/*
 * Builds a thirty-loan plan directly in the plan state and times CompareStrategies on it at four
 * pledges. The first cell's month count from the last iteration is reported as a counter.
 */
#include "core/comparison/StrategyComparison.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace quenta;

namespace {

// Thirty loans of about fifty years each (600 months), as the main screen holds them.
Globals ThirtyDebtPlan() {
    Globals g;
    ResetPlanState(g);
    InitPlanRecord(g.PlanBuffer);
    g.StartMonth = 1;
    g.StartYear = 2025;
    g.CreditorCount = 30;
    for (int i = 0; i < 30; ++i) {
        const double balance = 20000 + 1500.0 * i;
        auto& t = g.Creditors;
        t.CreditorName[i] = "Debt " + std::to_string(i + 1);
        t.CreditorApr[i] = 5.0 + 0.04 * i;
        t.CreditorBalance[i] = balance;
        // The payment is 0.549 % of the balance, rounded to cents. For i = 0 the balance is
        // 20,000, and round(10,980) / 100 gives 109.80.
        t.CreditorPayment[i] = std::round(balance * 0.549) / 100;
        t.CreditorMinPayment[i] = t.CreditorPayment[i];
        t.CreditorPayRatio[i] = t.CreditorPayment[i] / balance;
        t.CreditorKind[i] = 2;
    }
    return g;
}

// Seven strategies at four pledges.
void BM_CompareStrategiesThirtyDebts(benchmark::State& state) {
    const Globals g = ThirtyDebtPlan();
    const std::vector<std::int64_t> pledges = {0, 50, 100, 150};
    std::int64_t months = 0;
    for (auto _ : state) {
        // A new comparison is built on every iteration, so its allocation is timed as well.
        const StrategyComparison c = CompareStrategies(g, pledges);
        months = c.rows[0].cells[0].months;
        benchmark::DoNotOptimize(c);
    }
    // Set after the loop from the last iteration's value, so the counter does not vary with the
    // iteration count.
    state.counters["accelMonthsAtZero"] = static_cast<double>(months);
}
BENCHMARK(BM_CompareStrategiesThirtyDebts)->Unit(benchmark::kMillisecond);

} // namespace
