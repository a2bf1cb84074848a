// The caseload scan, its model and the batch printing's names and workers.
#include "core/caseload/CaseloadModel.h"
#include "core/caseload/CaseloadScan.h"
#include "core/caseload/ReportBatch.h"
#include "core/files/CsvFile.h"
#include "core/payoff/PlanPayoff.h"
#include "core/plan/PlanLoading.h"
#include "tests/core/TempFolder.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace quenta {
namespace {
namespace fs = std::filesystem;
using test::MakePlanRecord;
using test::TestDebt;

// Client fields 0, 1 and 3 are filled and field 2 is left empty; the scan joins them with single
// spaces. Every plan starts in month 3 of the year passed to MakePlanRecord.
void WritePlan(const fs::path& path, const std::string& first, const std::string& last,
               const std::vector<TestDebt>& debts, double pledge, std::uint8_t strategy = 0) {
    PlanRecord r = MakePlanRecord(debts, pledge, false, 3, 2025, strategy);
    r.setClient(0, "Ms");
    r.setClient(1, first);
    r.setClient(3, last);
    WritePlanFile(path, r);
}

// Binary mode writes the bytes unchanged, so a partial or all-zero record lands on disk exactly as
// given.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of plans as an office keeps it: good plans (one in a subfolder), a truncated file,
// a file with the wrong signature, a pipe and a link named like plans, a link to a folder
// outside, a plan that never ends, and files that are no plans at all.
struct Caseload {
    TempFolder root;
    // Both folders sit under one temporary root, so the outside folder is reachable from the
    // scanned one only through the links made below.
    fs::path folder = root.path() / "clients";
    fs::path outside = root.path() / "outside";

    Caseload() {
        fs::create_directories(folder / "2024");
        fs::create_directories(outside);
        WritePlan(folder / "baker.qnta", "Ann", "Baker",
                  {{18, 1200, 40, 25, -1, "Visa"}, {6.5, 9000, 210, -1, -1, "Car loan"}}, 100);
        WritePlan(folder / "cole.TVX", "Bob", "Cole", {{24, 800, 30, 20, -1, "Store card"}}, 0, 3);
        WritePlan(folder / "2024" / "diaz.qnta", "Cy", "Diaz",
                  {{12, 5000, 150, 90, -1, "Mastercard"}}, 50);
        // A payment of 10 on 5000 at rate 30 never ends, so the plan reads but its payoff fails
        // with a fault naming the creditor.
        WritePlan(folder / "never.qnta", "Di", "Evans", {{30, 5000, 10, -1, -1, "Payday"}}, 0);
        WritePlan(outside / "secret.qnta", "Out", "Side", {{10, 100, 10}}, 0);
        // A full-size record of zero bytes: cut to 100 bytes it is too short, and whole it lacks
        // the plan signature.
        std::string record(kPlanRecordSize, '\0');
        WriteBytes(folder / "short.qnta", record.substr(0, 100));
        WriteBytes(folder / "nosig.qnta", record);
        WriteBytes(folder / "notes.txt", "not a plan");
        WriteBytes(folder / "broken.qntx", "PK\x03\x04 no container");
        // A named pipe: opening it for reading waits for a writer, so the five-second bound in the
        // first test catches a scan that opens it.
        EXPECT_EQ(::mkfifo((folder / "pipe.qnta").c_str(), 0600), 0);
        // A file link and a folder link, both pointing outside the scanned folder.
        fs::create_symlink(outside / "secret.qnta", folder / "link.qnta");
        fs::create_directory_symlink(outside, folder / "elsewhere");
    }
};

CaseloadScanOptions Options(bool recursive, unsigned threads = 0,
                            const std::atomic<bool>* cancel = nullptr) {
    CaseloadScanOptions options;
    options.recursive = recursive;
    options.threads = threads;
    options.cancel = cancel;
    return options;
}

// Matches on the file name alone and returns the first such row, or nullptr when the scan made
// none.
const CaseloadRow* Find(const std::vector<CaseloadRow>& rows, const std::string& name) {
    for (const CaseloadRow& r : rows) {
        if (fs::path(r.file).filename() == name) {
            return &r;
        }
    }
    return nullptr;
}

TEST(CaseloadScan, ReadsEveryPlanAsOpenAndPayoffDoAndRefusesTheRestWithoutBlocking) {
    Caseload c;
    const auto start = std::chrono::steady_clock::now();
    const CaseloadScan scan = ScanCaseload(c.folder, Options(true));
    // A scan stuck on the pipe would exceed this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(scan.cancelled);

    // Every good plan carries the figures of the payoff computed on the file as Open reads it.
    for (const char* name : {"baker.qnta", "cole.TVX", "diaz.qnta"}) {
        SCOPED_TRACE(name);
        const CaseloadRow* row = Find(scan.rows, name);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->hasFigures()) << row->fault;
        // Each good row is checked against opening the file into fresh Globals and running the
        // payoff on it, as the application opens and computes a plan.
        Globals g;
        OpenPlanFile(g, row->file);
        const ReductionModel model = RunPlanPayoff(g);
        EXPECT_EQ(row->totalBalance, model.summary().TotalBalance);
        EXPECT_EQ(row->totalPayments, model.summary().TotalPayments);
        EXPECT_EQ(row->normMonths, model.norm().NormMonths);
        EXPECT_EQ(row->accelMonths, model.accel().AccelMonths);
        // The interest saved is the normal run's interest minus the accelerated run's.
        EXPECT_EQ(row->interestSaved, model.norm().NormInterest - model.accel().AccelInterest);
    }
    const CaseloadRow& baker = *Find(scan.rows, "baker.qnta");
    EXPECT_EQ(baker.client, "Ms Ann Baker");
    EXPECT_EQ(baker.creditorNames, (std::vector<std::string>{"Visa", "Car loan"}));
    EXPECT_EQ(baker.pledge, 100);
    EXPECT_EQ(baker.strategyName, "Annual Percentage Rate");
    EXPECT_GT(baker.modified, 0);
    EXPECT_LT(baker.accelMonths, baker.normMonths);

    // Refused, each with its reason; nothing outside the folder is read.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"short.qnta", "is not a Quenta Pro plan file."},
        {"nosig.qnta", "is not a Quenta Pro plan file."},
        {"pipe.qnta", "a pipe"},
        {"link.qnta", "symbolic link"},
        {"elsewhere", "link to a folder"},
        {"never.qnta", "Payday"},
        {"broken.qntx", "broken.qntx"}, // the extended plan reader's own message
    };
    // A reason need only appear somewhere in the fault text.
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        const CaseloadRow* row = Find(scan.rows, name);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->hasFigures());
        EXPECT_NE(row->fault.find(reason), std::string::npos) << row->fault;
    }
    EXPECT_EQ(Find(scan.rows, "short.qnta")->fault,
              "The file " + (c.folder / "short.qnta").string() + " is not a Quenta Pro plan file.");
    // The file was read, but its payoff gave no figures.
    EXPECT_TRUE(Find(scan.rows, "never.qnta")->readable);
    EXPECT_EQ(Find(scan.rows, "secret.qnta"), nullptr);
    EXPECT_EQ(Find(scan.rows, "notes.txt"), nullptr);
    // Ten rows: four plans plus the short, unsigned, pipe, link, folder-link and broken files.
    // notes.txt and the linked secret.qnta give none, and the upper-case .TVX extension is
    // accepted.
    EXPECT_EQ(scan.rows.size(), 10u);

    // Without recursion the subfolder is left alone; one thread gives the same rows.
    const CaseloadScan flat = ScanCaseload(c.folder, Options(false, 1));
    EXPECT_EQ(Find(flat.rows, "diaz.qnta"), nullptr);
    EXPECT_EQ(Find(flat.rows, "elsewhere"), nullptr);
    // The flat scan drops diaz.qnta and the folder link, leaving 8.
    EXPECT_EQ(flat.rows.size(), 8u);
    EXPECT_EQ(Find(flat.rows, "baker.qnta")->accelMonths, baker.accelMonths);

    EXPECT_THROW(ScanCaseload(c.root.path() / "missing"), std::system_error);
}

TEST(CaseloadScan, CancelAndProgress) {
    Caseload c;
    std::atomic<bool> cancel{true};
    // A cancel flag already set stops the scan before any row is made.
    const CaseloadScan none = ScanCaseload(c.folder, Options(false, 0, &cancel));
    EXPECT_TRUE(none.cancelled);
    EXPECT_TRUE(none.rows.empty());

    std::size_t calls = 0;
    std::size_t last = 0;
    CaseloadScanOptions options;
    // done must grow at every call. The default options scan flat, so total is the 8 top-level
    // entries.
    options.progress = [&](std::size_t done, std::size_t total) {
        ++calls;
        EXPECT_GT(done, last);
        EXPECT_EQ(total, 8u);
        last = done;
    };
    EXPECT_EQ(ScanCaseload(c.folder, options).rows.size(), 8u);
    EXPECT_GE(calls, 1u);
    EXPECT_EQ(last, 8u);
}

TEST(CaseloadModel, FiltersByClientOrCreditorAndSortsDamagedRowsLast) {
    Caseload c;
    CaseloadModel model;
    model.setFolder(c.folder.string());
    model.setRows(ScanCaseload(c.folder, Options(true)).rows);
    // Only the 3 good plans have figures; never.qnta, though readable, counts as not computed.
    EXPECT_EQ(model.countText(), "10 plans (7 not computed)");

    // The filter is trimmed and ignores case, and it matches creditor names as well as clients.
    model.setFilter("  CARD ");
    ASSERT_EQ(model.rowCount(), 2u); // "Store card", "Mastercard"
    EXPECT_EQ(model.countText(), "2 of 10 plans (7 not computed)");
    model.setFilter("baker");
    ASSERT_EQ(model.rowCount(), 1u);
    EXPECT_EQ(model.text(0, CaseloadColumn::File), "baker.qnta");
    // 1200 + 9000 across the two debts.
    EXPECT_EQ(model.text(0, CaseloadColumn::TotalBalance), "$10,200.00");
    EXPECT_EQ(model.text(0, CaseloadColumn::Pledge), "$100.00");
    EXPECT_EQ(model.text(0, CaseloadColumn::AccelDebtFree),
              MonthLabel(model.row(0).accelMonths, 3, 2025));
    model.setFilter("");

    for (bool ascending : {true, false}) {
        // In both directions, rows without figures stay after those with them, and the three
        // balances must be in order.
        model.sortBy(CaseloadColumn::TotalBalance, ascending);
        std::vector<std::int64_t> balances;
        for (std::size_t i = 0; i < model.rowCount(); ++i) {
            if (model.row(i).hasFigures()) {
                EXPECT_EQ(balances.size(), i) << "a row without figures sorted before one with";
                balances.push_back(model.row(i).totalBalance);
            }
        }
        ASSERT_EQ(balances.size(), 3u);
        EXPECT_TRUE(ascending ? std::is_sorted(balances.begin(), balances.end())
                              : std::is_sorted(balances.rbegin(), balances.rend()));
    }
    // Debt-free dates sort by calendar month, whatever month each plan starts in.
    model.sortBy(CaseloadColumn::AccelDebtFree, true);
    std::vector<int> months;
    for (std::size_t i = 0; i < 3; ++i) {
        const CaseloadRow& r = model.row(i);
        const CalendarMonth m = PlanMonthToCalendar(r.accelMonths, r.startMonth, r.startYear);
        months.push_back(m.year * 12 + m.month);
    }
    EXPECT_TRUE(std::is_sorted(months.begin(), months.end()));
    model.sortBy(CaseloadColumn::Client, true);
    // Refused files have no client, and an empty name sorts first.
    EXPECT_EQ(model.row(0).client, ""); // the refused files have no client

    // The CSV holds the rows shown, readable back as a table.
    model.setFilter("diaz");
    // A header record plus the one row the filter leaves. The file path is relative to the folder,
    // and amounts carry no currency sign or separators.
    const CsvTable csv = ReadCsvTable(model.csvText());
    ASSERT_EQ(csv.records.size(), 2u);
    EXPECT_EQ(csv.records[0][0], "Client");
    EXPECT_EQ(csv.records[1][0], "Ms Cy Diaz");
    EXPECT_EQ(csv.records[1][1], "2024/diaz.qnta");
    EXPECT_EQ(csv.records[1][4], "5000.00");
}

TEST(CaseloadModel, PromotionalDeadlineTexts) {
    CaseloadRow base;
    base.readable = true;
    base.startMonth = 1;
    base.startYear = 2027;
    base.promoDeadline = 6;
    base.promoCreditor = "Visa";
    // Deadline month 6 of a plan starting in month 1. A cleared month of -1 means never paid off,
    // and one month late takes the singular.
    const struct {
        std::int64_t cleared, late;
        double charged;
        std::string text;
    } cases[] = {
        {4, 0, 0.0, "Jun  2027 Visa: in time"},
        {9, 4, 40.0, "Jun  2027 Visa: 4 months late, $40.00 charged"},
        {6, 1, 1234.5, "Jun  2027 Visa: 1 month late, $1,234.50 charged"},
        {-1, -1, 0.0, "Jun  2027 Visa: never paid off"},
    };
    for (const auto& c : cases) {
        CaseloadRow r = base;
        r.promoClearedMonth = c.cleared;
        r.promoMonthsLate = c.late;
        r.promoCharged = c.charged;
        CaseloadModel model;
        model.setRows({r});
        EXPECT_EQ(model.text(0, CaseloadColumn::PromoDeadline), c.text);
    }
}

TEST(ReportBatch, FileNamesAreSafeAndUnique) {
    // Characters not allowed in names become "_" with runs merged, leading dots and slashes are
    // dropped, and accented letters stay. The result is cut to 80 characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Smith", "Smith"},
        {"O'Brien / Jr.", "O_Brien_Jr"},
        {"../../etc/passwd", "etc_passwd"},
        {"Müller-Lüdenscheid", "Müller-Lüdenscheid"},
        {"a\tb\nc", "a_b_c"},
        {"\xE2\x82\xAC"
         "uro",
         "uro"},
        {"...", ""},
        {std::string(200, 'x'), std::string(80, 'x')},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(SafeFileNamePart(in), out) << in;
    }

    TempFolder out;
    // A file already in the output folder forces the next free number.
    WriteBytes(out.path() / "Baker_Ann-payment.pdf", "already there");
    CaseloadRow ann;
    ann.readable = true;
    ann.firstName = "Ann";
    ann.lastName = "Baker";
    ann.file = "/x/a.qnta";
    CaseloadRow twin = ann;
    twin.file = "/x/b.qnta";
    CaseloadRow nameless;
    nameless.readable = true;
    nameless.file = "/x/Client 7.qnta";
    CaseloadRow damaged;
    damaged.file = "/x/bad.qnta";
    damaged.fault = "damaged";
    // Jobs go row by row, then kind by kind. Rows with a fault get none, and a row without names
    // takes its file's stem. Rows sharing a name take -2, -3 and so on in turn.
    const std::vector<PrintJob> jobs =
        PlanPrintJobs({ann, twin, nameless, damaged}, {"payment", "compare"}, out.path());
    std::vector<std::string> names;
    for (const PrintJob& j : jobs) {
        names.push_back(j.output.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Baker_Ann-payment-2.pdf", "Baker_Ann-compare.pdf",
                                               "Baker_Ann-payment-3.pdf", "Baker_Ann-compare-2.pdf",
                                               "Client_7-payment.pdf", "Client_7-compare.pdf"}));
}

// A stand-in for `tavixcli print`: $3 is the kind, $5 the file to write.
const char* kFakePrinter = R"(case "$3" in
  bad) echo "tavixcli print: the plan never ends" >&2; exit 1 ;;
  slow) printf 'half' > "$5"; exec sleep 30 ;;
esac
printf '%%PDF-1.4 fake' > "$5")";

// Sorted, so the comparison does not depend on directory order.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReportBatch, WorkersWriteWholeFilesAndAFailureStopsNoOther) {
    TempFolder out;
    std::vector<PrintJob> jobs;
    for (const char* kind : {"payment", "bad", "balance", "summary1"}) {
        jobs.push_back({"plan.qnta", kind, out.path() / "sub" / (std::string(kind) + ".pdf")});
    }
    ReportBatchOptions options;
    // The kFakePrinter script runs through sh -c, and "sh" becomes its $0.
    options.command = {"/bin/sh", "-c", kFakePrinter, "sh"};
    // Two workers share four jobs.
    options.jobs = 2;
    std::size_t progressCalls = 0;
    options.progress = [&](std::size_t done, std::size_t total, const PrintOutcome&) {
        progressCalls = done;
        EXPECT_EQ(total, 4u);
    };
    const ReportBatchResult result = RunReportBatch(jobs, options);
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.outcomes.size(), 4u);
    EXPECT_EQ(progressCalls, 4u);
    for (const PrintOutcome& o : result.outcomes) {
        // Every job but "bad" writes its PDF. Outcomes come back in job order, which makes index 1
        // the "bad" one.
        EXPECT_EQ(o.written, o.job.kind != "bad") << o.job.kind;
    }
    // The error keeps only the stderr text after the command's own prefix.
    EXPECT_EQ(result.outcomes[1].error, "the plan never ends");
    // The missing sub folder was created, and the failed job left no file behind.
    EXPECT_EQ(FilesIn(out.path() / "sub"),
              (std::vector<std::string>{"balance.pdf", "payment.pdf", "summary1.pdf"}));

    // A file that appeared meanwhile is never replaced: the PDF takes the next number.
    WriteBytes(out.path() / "sub" / "late.pdf", "theirs");
    options.progress = nullptr;
    const auto again =
        RunReportBatch({{"plan.qnta", "payment", out.path() / "sub" / "late.pdf"}}, options);
    ASSERT_EQ(again.outcomes.size(), 1u);
    // late.pdf keeps its contents, and the PDF goes to late-2.pdf instead.
    EXPECT_EQ(again.outcomes[0].pdf, out.path() / "sub" / "late-2.pdf");
}

TEST(ReportBatch, CancelStopsTheWorkersAndLeavesNoPartialFile) {
    TempFolder out;
    std::vector<PrintJob> jobs;
    for (int i = 0; i < 6; ++i) {
        // Each "slow" job writes half a file and then sleeps 30 seconds.
        jobs.push_back({"plan.qnta", "slow", out.path() / ("slow" + std::to_string(i) + ".pdf")});
    }
    std::atomic<bool> cancel{false};
    ReportBatchOptions options;
    options.command = {"/bin/sh", "-c", kFakePrinter, "sh"};
    options.jobs = 2;
    options.cancel = &cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The cancel comes while both workers are still sleeping.
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const ReportBatchResult result = RunReportBatch(jobs, options);
    stopper.join();
    // The bound is well under the 30-second sleeps, so the running printers were stopped, not
    // waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.outcomes.empty());
    // The half-written files are gone, and no outcome is kept.
    EXPECT_TRUE(FilesIn(out.path()).empty());
}

} // namespace
} // namespace quenta
