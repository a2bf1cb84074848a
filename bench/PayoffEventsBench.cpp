#include "core/payoff/PayoffEngine.h"
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace quenta;

namespace {

// Thirty loans of fifty years each (600 months), the longest at 6 %.
PlanRecord ThirtyLoans() {
    PlanRecord r;
    InitPlanRecord(r);
    r.setStartMonth(1);
    r.setStartYear(2025);
    r.setPledge(DoubleToReal6(0));
    r.setCount(30);
    for (int row = 0; row < 30; ++row) {
        const double apr = 2 + row * 0.15;
        const double rate = apr / 1200;
        const double balance = 20000 + 1000 * row;
        // The annuity payment for 600 months, in whole units.
        const double payment = std::ceil(balance * rate / (1 - std::pow(1 + rate, -600)));
        r.setName(row, "Loan " + std::to_string(row + 1));
        r.setApr(row, DoubleToReal6(apr));
        r.setBalance(row, DoubleToReal6(balance));
        r.setPayment(row, DoubleToReal6(payment));
        r.setMinPayment(row, DoubleToReal6(payment));
        r.setPayRatio(row, DoubleToReal6(payment / balance));
        r.setKind(row, 2);
    }
    return r;
}

// A hundred events spread over the plan: lump sums, pledge steps and rate changes (a fifth
// of them promotional rates with deferred interest).
PlanEvents HundredEvents() {
    PlanEvents events;
    for (int i = 0; i < 100; ++i) {
        const int month = 2 + i * 5;
        PlanEvent e;
        e.year = 2025 + (month - 1) / 12;
        e.month = (month - 1) % 12 + 1;
        switch (i % 3) {
        case 0:
            e.kind = PlanEventKind::LumpSum;
            e.amount = 150.25;
            e.creditor = i % 2 ? "Loan " + std::to_string(30 - i % 30) : "";
            break;
        case 1:
            e.kind = PlanEventKind::PledgeStep;
            e.amount = i % 2 ? 5 : -5;
            break;
        default:
            e.kind = PlanEventKind::RateChange;
            // The loan's own APR: the event is applied without making the plan longer.
            e.creditor = "Loan " + std::to_string(1 + i % 30);
            e.apr = 2 + (i % 30) * 0.15;
            e.deferred = i % 5 == 2;
            break;
        }
        events.push_back(e);
    }
    SortEvents(events);
    return events;
}

// The accelerated run of the same plan without (0) and with (1) the hundred events; the run
// with events should take at most 1.2 times as long per month ("perMonth").
void BM_AccelPayoffHundredEvents(benchmark::State& state) {
    const PlanRecord plan = ThirtyLoans();
    const PlanEvents events = state.range(0) ? HundredEvents() : PlanEvents{};
    const PayoffInputs in = ReadPayoffInputs(plan, events);
    const DebtSummary summary = ShowDebtSummary(in);
    const NormPayoff norm = RunNormPayoff(in);
    AccelSchedule schedule;
    for (auto _ : state) {
        AccelOptions options;
        options.schedule = &schedule;
        const AccelPayoff accel = RunAccelPayoff(in, summary, norm, options);
        benchmark::DoNotOptimize(accel.AccelPaid);
    }
    const auto months = static_cast<double>(RunAccelPayoff(in, summary, norm).AccelMonths);
    state.counters["months"] = months;
    state.counters["perMonth"] = benchmark::Counter(
        months, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AccelPayoffHundredEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
