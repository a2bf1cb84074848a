// Opening and saving an extended plan file of the largest size a plan has: thirty creditors and
// a hundred events.
#include "core/files/ExtendedPlanFile.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace quenta;
namespace fs = std::filesystem;

namespace {

// Fills every row up to kMaxCreditors with APR 9.99 + row and balance 1,000 × (row + 1). Odd rows
// are kind 1 and even rows kind 2.
ExtendedPlan FullPlan() {
    ExtendedPlan plan;
    InitPlanRecord(plan.record);
    plan.record.setStartMonth(1);
    plan.record.setStartYear(2025);
    plan.record.setCount(kMaxCreditors);
    for (int row = 0; row < kMaxCreditors; ++row) {
        plan.record.setName(row, "Creditor " + std::to_string(row + 1));
        plan.record.setApr(row, DoubleToReal6(9.99 + row));
        plan.record.setBalance(row, DoubleToReal6(1000.0 * (row + 1)));
        plan.record.setPayment(row, DoubleToReal6(50));
        plan.record.setMinPayment(row, DoubleToReal6(25));
        plan.record.setKind(row, row % 2 ? 1 : 2);
    }
    for (int i = 0; i < kMaxPlanEvents; ++i) {
        PlanEvent e;
        // Events advance one month each from the start. For example, i = 13 gives month 2 of the
        // following year.
        e.year = 2025 + i / 12;
        e.month = 1 + i % 12;
        // Kinds cycle through the first three PlanEventKind values. Pledge steps get an amount of
        // 25 and an empty creditor. The other kinds name a row's creditor and use 1234.56.
        e.kind = static_cast<PlanEventKind>(i % 3);
        e.amount = e.kind == PlanEventKind::PledgeStep ? 25.0 : 1234.56;
        e.creditor = e.kind == PlanEventKind::PledgeStep ? "" : plan.record.name(i % kMaxCreditors);
        e.apr = 19.99;
        e.deferred = i % 2 == 0;
        plan.events.push_back(e);
    }
    return plan;
}

struct BenchFile {
    // The process id in the name keeps concurrent runs apart. The destructor deletes the file when
    // the benchmark function returns.
    fs::path path =
        fs::temp_directory_path() / ("quenta-bench-" + std::to_string(::getpid()) + ".qntx");
    ~BenchFile() { fs::remove(path); }
};

void BM_OpenExtendedPlan30Creditors100Events(benchmark::State& state) {
    BenchFile file;
    // The file is written once before timing. Each iteration opens it into a fresh Globals.
    WriteExtendedPlanFile(file.path, FullPlan());
    for (auto _ : state) {
        Globals g;
        OpenPlanFile(g, file.path);
        benchmark::DoNotOptimize(g.Events.data());
    }
    // Reports the file's size so the timing can be read against it.
    state.counters["bytes"] = static_cast<double>(fs::file_size(file.path));
}
BENCHMARK(BM_OpenExtendedPlan30Creditors100Events)->Unit(benchmark::kMicrosecond);

void BM_SaveExtendedPlan30Creditors100Events(benchmark::State& state) {
    BenchFile file;
    Globals g;
    ExtendedPlan plan = FullPlan();
    // The record and events are copied in once. Each iteration saves the same document over the
    // same path.
    g.PlanBuffer = plan.record;
    g.Events = plan.events;
    for (auto _ : state) {
        SavePlanDocument(g, file.path);
    }
}
BENCHMARK(BM_SaveExtendedPlan30Creditors100Events)->Unit(benchmark::kMicrosecond);

} // namespace
