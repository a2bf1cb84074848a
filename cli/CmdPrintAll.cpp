// `print-all FOLDER --reports KIND,... --out DIR`: a report set for every plan of a folder,
// printed by worker processes of this program (`tavixcli print`), several at once.
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/ProgressLine.h"
#include "core/caseload/CaseloadScan.h"
#include "core/caseload/ReportBatch.h"
#include "core/files/FileIo.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>

namespace quenta::cli {
namespace {
namespace fs = std::filesystem;

// Splits --reports at commas into known report kinds, keeping the first occurrence of each in the
// given order. Example: "payment,balance,payment" gives payment, balance. An unknown kind is
// refused with the list of all known names.
std::vector<std::string> KindsOption(const CliArgs& args) {
    const auto text = args.option("--reports");
    if (!text || text->empty()) {
        throw CliError(kExitUsage, "--reports KIND,... is needed");
    }
    std::vector<std::string> kinds;
    std::size_t start = 0;
    // The loop runs while start <= size so the piece after the last comma is still read: with
    // "a,b" start goes 0, 2, then 4, which ends it.
    while (start <= text->size()) {
        std::size_t end = text->find(',', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        const std::string kind = text->substr(start, end - start);
        if (!IsBatchReportKind(kind)) {
            std::string names;
            for (const BatchReportKind& k : BatchReportKinds()) {
                names += (names.empty() ? "" : ", ") + std::string(k.name);
            }
            throw CliError(kExitUsage, "unknown report \"" + kind + "\" (reports: " + names + ")");
        }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
        start = end + 1;
    }
    return kinds;
}

// This program itself, as the workers' program.
std::string SelfPath() {
    // Reads the /proc/self/exe link, so workers run this same binary; any failure becomes a usage
    // error.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw CliError(kExitUsage, "cannot find this program: " + ec.message());
    }
    return self.string();
}

int RunPrintAll(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--reports", "--out", "--jobs", "--recursive"});
    const std::string folder = args.positional[0];
    const std::vector<std::string> kinds = KindsOption(args);
    const auto outOption = args.option("--out");
    if (!outOption || outOption->empty()) {
        throw CliError(kExitUsage, "--out DIR is needed");
    }
    // hardware_concurrency may return 0 when unknown, so at least one job is used. A given --jobs
    // must lie from 1 to 64, while the default core count is not capped.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto jobs = static_cast<unsigned>(args.intOption("--jobs", 1, 64).value_or(cores));
    std::error_code ec;
    // The error_code overload makes a path that cannot be checked count as not a folder rather
    // than throw.
    if (!fs::is_directory(folder, ec)) {
        throw CliError(kExitUsage, "\"" + folder + "\" is not a folder");
    }
    fs::path outFolder;
    try {
        // The output folder is resolved and created before any plan is scanned, so a bad --out
        // fails before any work.
        outFolder = ResolveOutputFolder(*outOption);
        EnsureFolder(outFolder);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, "cannot write into \"" + *outOption + "\": " + e.what());
    }

    ProgressLine progress;
    CaseloadScanOptions scanOptions;
    scanOptions.recursive = args.hasFlag("--recursive");
    // Both progress callbacks capture progress by reference; it outlives the scan and the batch,
    // which both finish inside this function.
    scanOptions.progress = [&progress](std::size_t done, std::size_t total) {
        progress.update([&] {
            return "reading plans: " + std::to_string(done) + " of " + std::to_string(total);
        });
    };
    CaseloadScan scan;
    try {
        scan = ScanCaseload(folder, scanOptions);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, "cannot list \"" + folder + "\": " + e.what());
    }

    const std::vector<PrintJob> printJobs = PlanPrintJobs(scan.rows, kinds, outFolder);
    ReportBatchOptions options;
    // Each worker is this program run with print as its first argument.
    options.command = {SelfPath(), "print"};
    options.jobs = jobs;
    options.progress = [&progress](std::size_t done, std::size_t total, const PrintOutcome&) {
        progress.update([&] {
            return "printing: " + std::to_string(done) + " of " + std::to_string(total) +
                   " reports";
        });
    };
    ReportBatchResult result;
    try {
        result = RunReportBatch(printJobs, options);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, e.what());
    }

    bool anyRefused = false;
    JsonWriter json;
    json.beginObject().key("written").beginArray();
    // The written list follows the outcomes' order. The refused list first names plans the scan
    // read no figures from, with their fault, then each failed print job with its error.
    for (const PrintOutcome& o : result.outcomes) {
        if (o.written) {
            json.beginObject();
            json.key("file").value(o.job.plan).key("report").value(o.job.kind);
            json.key("pdf").value(o.pdf.string());
            json.endObject();
        }
    }
    json.endArray().key("refused").beginArray();
    for (const CaseloadRow& r : scan.rows) {
        if (!r.hasFigures()) {
            anyRefused = true;
            json.beginObject().key("file").value(r.file).key("reason").value(r.fault).endObject();
        }
    }
    for (const PrintOutcome& o : result.outcomes) {
        if (!o.written) {
            anyRefused = true;
            json.beginObject();
            json.key("file").value(o.job.plan).key("report").value(o.job.kind);
            json.key("reason").value(o.error);
            json.endObject();
        }
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    // Any refused plan or failed report gives kExitRefused, though the JSON still lists every
    // report that was written.
    return anyRefused ? kExitRefused : 0;
}

// The kinds named in the usage text are shown to users only; KindsOption checks against
// BatchReportKinds, so the two must be kept in step.
const CommandRegistration
    kPrintAll({"print-all",
               "print-all FOLDER --reports KIND,... --out DIR [--jobs N] [--recursive]\n"
               "  (KIND: payment, balance, summary1, summary2, profile, compare)",
               RunPrintAll});

} // namespace
} // namespace quenta::cli
