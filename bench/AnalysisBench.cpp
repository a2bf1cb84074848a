#include "core/analysis/DebtAnalysis.h"
#include "core/calculators/Calculators.h"

#include <benchmark/benchmark.h>

using namespace quenta;

// The four scenarios of a large card paid at its statement payment: several hundred months.
static void BM_AnalysisAllScenarios(benchmark::State& state) {
    const double balance = static_cast<double>(state.range(0));
    const AnalysisInputs card{19.99 / 1200, balance, balance * 0.025, 15.0, 0.025, 1};
    for (auto _ : state) {
        ScenarioResults r{};
        for (AnalysisScenario s : kAllScenarios) {
            ResultOf(r, s) =
                RunScenario(s, card, 5, ResultOf(r, AnalysisScenario::StatementPayment));
        }
        benchmark::DoNotOptimize(r[0].paid);
    }
}
BENCHMARK(BM_AnalysisAllScenarios)->Arg(5000)->Arg(1'000'000);

// The longest loan the loan payment calculator amortises.
static void BM_LoanPaymentLongest(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoanPayment(250000, 5.25, kMaxLoanMonths).values[2]);
    }
}
BENCHMARK(BM_LoanPaymentLongest);
