#pragma once
#include "core/caseload/CaseloadScan.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Batch printing: one PDF per plan and report kind, each printed by a worker process (the
// headless `tavixcli print PLAN --report KIND --pdf FILE`), several at once. Processes, not
// threads: a report is laid out under the one application object of a process, its charts are
// drawn by Qt Charts' widgets (GUI thread only), and the report libraries keep process-wide
// settings and a message handler.
//
// Rules:
// - Each PDF is named LASTNAME_FIRSTNAME-KIND.pdf after the plan's client (the plan file's name
//   when the client has no name), made safe for file names: letters and digits (UTF-8 letters
//   kept), '-', '_' and '.'; anything else becomes '_', runs of '_' are one, and the name is cut
//   to 80 bytes. A name already taken (in the batch or in the folder) gets "-2", "-3", ...
//   before ".pdf".
// - A worker writes a hidden temporary file in the output folder; only a complete PDF is
//   renamed to its name, never over an existing file. A failed job leaves nothing; Cancel stops
//   the workers and removes their temporary files, so that only complete PDFs remain.
// - The workers' own temporary folders live in a private folder of the batch, removed at the
//   end (also what a stopped worker left there).
namespace quenta {

struct BatchReportKind {
    const char* name;    // the report kind of `tavixcli print --report`
    const char* caption; // what the print dialog lists
};
// The five plan reports and the strategy comparison.
const std::vector<BatchReportKind>& BatchReportKinds();
bool IsBatchReportKind(const std::string& name);

// "Smith_John" from the client's names, or the sanitised plan file name.
std::string ReportFileStem(const CaseloadRow& plan);
// The text made safe for a file name as described above ("" stays "").
std::string SafeFileNamePart(const std::string& text);

struct PrintJob {
    std::string plan;             // the plan file
    std::string kind;             // the report kind
    std::filesystem::path output; // the PDF's final name
};

// One job per plan with figures and kind, in plan order then kind order, each with a name of its
// own that no file in `outFolder` holds yet.
std::vector<PrintJob> PlanPrintJobs(const std::vector<CaseloadRow>& plans,
                                    const std::vector<std::string>& kinds,
                                    const std::filesystem::path& outFolder);

struct PrintOutcome {
    PrintJob job;
    bool written = false;
    std::filesystem::path pdf; // the file written (its name may differ from job.output on a
                               // clash that appeared while printing)
    std::string error;         // why nothing was written
};

struct ReportBatchOptions {
    // The worker's program and the arguments before the job's own
    // (e.g. {"/usr/bin/tavixcli", "print"}); the job adds PLAN --report KIND --pdf FILE.
    std::vector<std::string> command;
    // Arguments after the job's own for a report kind (--currency, --wealth-rate, ...).
    std::function<std::vector<std::string>(const std::string& kind)> extraArguments;
    unsigned jobs = 0; // worker processes at once; 0: one per core
    const std::atomic<bool>* cancel = nullptr;
    // Called on the thread that runs the batch after each job (done of total).
    std::function<void(std::size_t done, std::size_t total, const PrintOutcome& last)> progress;
};

struct ReportBatchResult {
    std::vector<PrintOutcome> outcomes; // in job order; jobs not run when cancelled are absent
    bool cancelled = false;
};

// Runs the jobs. The output folder is created when missing; throws std::system_error when it
// cannot be.
ReportBatchResult RunReportBatch(const std::vector<PrintJob>& jobs,
                                 const ReportBatchOptions& options);

} // namespace quenta
