// Opening the debt reduction screen: from the call to the moment its controls are enabled,
// on the offscreen platform.
#include "core/plan/PlanRecord.h"
#include "core/plan/Real6.h"
#include "planner/program/PlannerContext.h"
#include "planner/screens/DebtReductionScreen.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

using namespace quenta;

namespace {

// Set by main before any benchmark runs. OpenScreen reads its g.
PlannerContext* gContext = nullptr;

PlanRecord LoadSample() {
    // QUENTA_SAMPLE_PLAN is a path given to the build. The plan is read before timing starts.
    return ReadPlanFile(QUENTA_SAMPLE_PLAN);
}

// Thirty loans of fifty years each (600 months).
PlanRecord ThirtyBySixHundred() {
    PlanRecord r;
    InitPlanRecord(r);
    r.setStartMonth(1);
    r.setStartYear(2025);
    r.setCount(30);
    for (int i = 0; i < 30; ++i) {
        const double balance = 20000 + 1500.0 * i;
        // The payment is 0.549 % of the balance, rounded to cents: 20,000 gives 109.80.
        const double payment = std::round(balance * 0.549) / 100;
        r.setName(i, "Debt " + std::to_string(i + 1));
        r.setApr(i, DoubleToReal6(6.3));
        r.setBalance(i, DoubleToReal6(balance));
        r.setPayment(i, DoubleToReal6(payment));
        r.setMinPayment(i, DoubleToReal6(payment));
        r.setPayRatio(i, DoubleToReal6(payment / balance));
        r.setKind(i, 2);
    }
    return r;
}

void OpenScreen(benchmark::State& state, const PlanRecord& plan) {
    for (auto _ : state) {
        // A new screen is built on each iteration and destroyed at the end of it. Construction,
        // show and FormActivate are all timed.
        TFrmNewTavixIt screen(plan, gContext->g, {});
        screen.show();
        screen.FormActivate();
        // Opening counts as done when btnTime is enabled. Otherwise the run is reported as an
        // error.
        if (!screen.findChild<QPushButton*>(QStringLiteral("btnTime"))->isEnabled()) {
            state.SkipWithError("the controls were not enabled");
        }
        // Hiding the screen and processing its events are kept out of the timing.
        state.PauseTiming();
        screen.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_OpenDebtReduction_Sample10(benchmark::State& state) {
    OpenScreen(state, LoadSample());
}
void BM_OpenDebtReduction_30x600(benchmark::State& state) {
    OpenScreen(state, ThirtyBySixHundred());
}
BENCHMARK(BM_OpenDebtReduction_Sample10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDebtReduction_30x600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform must be chosen before QApplication is built. XDG_DATA_HOME points at
    // a temporary folder, so data written through Qt's standard locations goes there and is
    // deleted with it at exit.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    PlannerContext context;
    InitialiseContext(context);
    // The context is initialised and published before the benchmarks run, because every screen is
    // built on its g.
    gContext = &context;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
