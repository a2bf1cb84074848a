// The caseload: reading a folder of 1,000 client plans (10 to 30 creditors each), and printing
// report sets of 100 plans with one worker process and with two.
#include "core/caseload/CaseloadScan.h"
#include "core/caseload/ReportBatch.h"
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {
namespace fs = std::filesystem;
using namespace quenta;

// A folder of `count` generated plans, made once per process and removed at its end.
class PlanFolder {
public:
    // The folder name joins the count and a random_device draw, so two benchmark processes running
    // at once never share a folder.
    explicit PlanFolder(int count) {
        path_ = fs::temp_directory_path() / ("quenta-caseload-bench-" + std::to_string(count) +
                                             "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
        // The generator's seed depends only on the count, so each folder gets the same balances
        // and rates on every run, while its name differs from run to run.
        std::mt19937 random(20240615u + static_cast<unsigned>(count));
        // Each call builds a new distribution but draws from the one shared generator, so the
        // results depend on the order of the calls below.
        const auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(random);
        };
        for (int p = 0; p < count; ++p) {
            PlanRecord r;
            InitPlanRecord(r);
            // Fields cycle with p: month 1 to 12, strategy 0 to 6, pledge 0 to 200 in steps of 25.
            // For p = 10 that gives month 11, strategy 3 and pledge 25.
            r.setStartMonth(static_cast<std::uint8_t>(1 + p % 12));
            r.setStartYear(2025);
            r.setStrategy(static_cast<std::uint8_t>(p % 7));
            r.setPledge(DoubleToReal6(static_cast<double>(25 * (p % 9))));
            // Gives 10 to 30 creditors. For example, p = 25 gets 10 + 4 = 14.
            const int creditors = 10 + p % 21;
            r.setCount(creditors);
            for (int i = 0; i < creditors; ++i) {
                // Rows 0, 3, 6 and so on are kind 2, with a minimum equal to the payment. The rest
                // are kind 1, with a minimum of 60 % of the payment. For a card with a balance of
                // 10,000, the payment is 0.03 × 10,000 + 15 = 315 and the minimum is 189.
                const bool loan = i % 3 == 0;
                const double balance = std::round(uniform(300, 25000));
                const double apr = std::round(uniform(0, 29.99) * 100) / 100;
                const double payment = std::round(balance * (loan ? 0.025 : 0.03) + 15);
                r.setName(i, "Creditor " + std::to_string(i + 1));
                r.setApr(i, DoubleToReal6(apr));
                r.setBalance(i, DoubleToReal6(balance));
                r.setPayment(i, DoubleToReal6(payment));
                r.setMinPayment(i, DoubleToReal6(loan ? payment : std::round(payment * 0.6)));
                // Balances are rounded from draws of at least 300, so the ratio never divides by
                // zero.
                r.setPayRatio(i, DoubleToReal6(payment / balance));
                r.setKind(i, loan ? 2 : 1);
            }
            r.setClient(1, "First" + std::to_string(p));
            r.setClient(3, "Client" + std::to_string(p));
            WritePlanFile(path_ / ("client" + std::to_string(p) + ".qnta"), r);
        }
    }
    // The error_code overload is used so that a failed removal does not throw from the destructor.
    ~PlanFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Both statics are declared one after the other, so the first call creates both folders, whichever
// count it asks for. They live until the process ends. Any count other than 1000 gets the
// hundred-plan folder.
const PlanFolder& Folder(int count) {
    static PlanFolder thousand(1000);
    static PlanFolder hundred(100);
    return count == 1000 ? thousand : hundred;
}

} // namespace

static void BM_ScanCaseload1000(benchmark::State& state) {
    const fs::path folder = Folder(1000).path();
    CaseloadScanOptions options;
    // The benchmark argument sets the thread count. Registration runs with 1 and with 0.
    options.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const CaseloadScan scan = ScanCaseload(folder, options);
        // Each iteration checks that all 1,000 files produced a row, so a partial read is reported
        // as an error rather than timed.
        if (scan.rows.size() != 1000) {
            state.SkipWithError("not every plan was read");
        }
    }
}
// 0: one thread per core.
BENCHMARK(BM_ScanCaseload1000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef QUENTA_TAVIXCLI
// print-all's batch: 100 plans x 2 report kinds, printed by `tavixcli print` workers.
static void BM_PrintAll100x2(benchmark::State& state) {
    // The scan runs once, outside the timed loop. Only building the jobs and running the batch are
    // measured.
    const CaseloadScan scan = ScanCaseload(Folder(100).path());
    for (auto _ : state) {
        // The output folder sits beside the plan folder and is named after the job count. It is
        // removed before and after each run, so every batch writes into an empty folder.
        const fs::path out = Folder(100).path().parent_path() /
                             ("quenta-caseload-bench-out-" + std::to_string(state.range(0)));
        fs::remove_all(out);
        const std::vector<PrintJob> jobs = PlanPrintJobs(scan.rows, {"summary1", "payment"}, out);
        ReportBatchOptions options;
        options.command = {QUENTA_TAVIXCLI, "print"};
        options.jobs = static_cast<unsigned>(state.range(0));
        const ReportBatchResult result = RunReportBatch(jobs, options);
        // The first outcome that was not written ends the check, and its message becomes the skip
        // error.
        for (const PrintOutcome& o : result.outcomes) {
            if (!o.written) {
                state.SkipWithError(o.error.c_str());
                break;
            }
        }
        fs::remove_all(out);
    }
}
// Each job count runs exactly one iteration.
BENCHMARK(BM_PrintAll100x2)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
#endif
