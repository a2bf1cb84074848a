/*
 * Fills a text grid with kMaxCreditors rows and times RunSortRoundTrip on it, once for each
 * strategy value from 0 to 6.
 */
#include "core/plan/MoneyText.h"
#include "core/plan/PlanState.h"

#include <benchmark/benchmark.h>

using namespace quenta;

// The main screen's round trip on a full table of 30 creditors.
static void BM_SortRoundTrip30(benchmark::State& state) {
    Globals g;
    InitPlanRecord(g.PlanBuffer);
    PlainTextGrid grid;
    g.CreditorCount = kMaxCreditors;
    for (int i = 0; i < kMaxCreditors; ++i) {
        grid.setCell(1, i, "Creditor" + std::to_string(i));
        // Column 2 text: i = 4 gives 28 % 25 = 3, so "3.99".
        grid.setCell(2, i, std::to_string((i * 7) % 25) + ".99");
        grid.setCell(3, i, MoneyColumnText(1000.0 + 137.0 * i));
        grid.setCell(4, i, MoneyColumnText(25.0 + i));
        grid.setCell(5, i, MoneyColumnText(15));
    }
    // DenseRange passes 0 to 6 as the argument, which sets the strategy.
    g.Strategy = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        RunSortRoundTrip(g, grid);
        benchmark::DoNotOptimize(g.Creditors.CreditorName[0].data());
    }
}
BENCHMARK(BM_SortRoundTrip30)->DenseRange(0, 6);
