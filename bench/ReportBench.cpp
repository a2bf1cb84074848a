/*
 * Times report work on the Qt offscreen platform: generating two plan report forms, writing a
 * generated report to PDF, paginating a synthetic report of detail rows, and rendering the payment
 * schedule report from exchange text files. Every benchmark first calls EnsureApplication, which
 * creates a single QApplication for the process because text measuring needs one. The payment
 * schedule benchmarks share a fixture that writes the exchange files into a temporary folder and
 * points a report context at it. The report is looked up by the name "payment" in the plan report
 * list.
 */
#include "core/files/ExchangeText.h"
#include "plan-reports/BudgetReport.h"
#include "plan-reports/PlanReportList.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "report-builder/Worksheet.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace platform::report;

namespace {

// Reports measure text with the platform's fonts: they need an application object.
void EnsureApplication() {
    // Kept static because QApplication requires argc and argv to stay valid for its whole life.
    static int argc = 1;
    static char name[] = "quenta_bench";
    static char* argv[] = {name, nullptr};
    // The lambda runs only on the first call. It selects the offscreen platform before
    // construction, and the application is never deleted.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

} // namespace

static void BM_GenerateBudget(benchmark::State& state) {
    EnsureApplication();
    // The form is built once. Each iteration generates its pages again.
    quenta::reports::TfrmBudget form;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.Generate().pageCount());
    }
}
BENCHMARK(BM_GenerateBudget)->Unit(benchmark::kMillisecond);

static void BM_GenerateWorksheet(benchmark::State& state) {
    EnsureApplication();
    quenta::reports::TfrmWorkSheet form;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.Generate().pageCount());
    }
}
BENCHMARK(BM_GenerateWorksheet)->Unit(benchmark::kMillisecond);

static void BM_WriteBudgetPdf(benchmark::State& state) {
    EnsureApplication();
    quenta::reports::TfrmBudget form;
    // Pages are generated once. Only the PDF writing is timed, overwriting the same file each
    // time, and the file is removed afterwards.
    const DisplayList pages = form.Generate();
    const QString path = QDir::temp().filePath(QStringLiteral("quenta-bench-budget.pdf"));
    for (auto _ : state) {
        WritePdf(pages, path);
    }
    QFile::remove(path);
}
BENCHMARK(BM_WriteBudgetPdf)->Unit(benchmark::kMillisecond);

// The engine alone: rows of twelve cells and a label, paginated under a page header and
// footer, as in the largest plan reports (30 creditors over 30 years).
static void BM_PaginateRows(benchmark::State& state) {
    EnsureApplication();
    Report report;
    report.page.orientation = QPageLayout::Landscape;
    report.page.margins = QMarginsF(48, 48, 48, 48);
    Band& header = report.createBand(BandType::PageHeader, QStringLiteral("header"), 80);
    header.addLabel(QStringLiteral("title"), QRectF(0, 0, 600, 30), QStringLiteral("Title"),
                    Arial(14, true));
    report.pageHeader = &header;
    Band& footer = report.createBand(BandType::PageFooter, QStringLiteral("footer"), 70);
    report.pageFooter = &footer;
    DataBand& row = report.createDataBand(BandType::Detail, QStringLiteral("row"), 16);
    Label& name = row.addLabel(QStringLiteral("name"), QRectF(0, 0, 120, 16), QString(), Arial(9));
    std::vector<Label*> cells;
    // Twelve cells, 66 wide, start every 70 units from x = 130. Cell m = 11 spans 900 to 966.
    for (int m = 0; m < 12; ++m) {
        cells.push_back(&row.addLabel(QStringLiteral("m%1").arg(m), QRectF(130 + 70 * m, 0, 66, 16),
                                      QString(), Arial(9), Qt::AlignRight | Qt::AlignTop));
    }
    const int rows = static_cast<int>(state.range(0));
    int next = 0;
    // The detail band pulls rows through this callback. It fills the labels and returns true until
    // `rows` have been given, then returns false to end the band. It captures `next` by reference,
    // which is why the loop resets it.
    row.needData = [&] {
        if (next >= rows) {
            return false;
        }
        name.caption = QStringLiteral("Creditor %1").arg(next % 30);
        for (Label* c : cells) {
            c->caption = QStringLiteral("1,234");
        }
        ++next;
        return true;
    };
    // The parity of `next` picks the row background: odd counts are green, and even counts get a
    // default QColor.
    row.beforePrint = [&](bool&) { row.background = next % 2 ? Qt::green : QColor(); };
    report.details.push_back(&row);
    for (auto _ : state) {
        // Without this reset, every iteration after the first would have no rows to print.
        next = 0;
        benchmark::DoNotOptimize(report.generate().pageCount());
    }
}
BENCHMARK(BM_PaginateRows)->Arg(900)->Unit(benchmark::kMillisecond);

// The Monthly Payment Schedule of 30 creditors over 50 years (600 months): every creditor
// has a row in every year, 1,500 rows in all.
namespace {

struct PaymentScheduleFixture {
    QTemporaryDir dir;
    quenta::reports::ReportContext context;
    PaymentScheduleFixture() {
        namespace fs = std::filesystem;
        // Writes 50 year labels, then 30 creditor rows per year: 1,500 row years, names and cells
        // for each of the twelve month files.
        const fs::path folder = dir.path().toStdString();
        std::vector<std::string> years, rowYears, names, cells;
        for (int y = 0; y < 50; ++y) {
            years.push_back(std::to_string(2025 + y));
            for (int c = 0; c < 30; ++c) {
                rowYears.push_back(years.back());
                names.push_back("Creditor " + std::to_string(c + 1));
                // Only odd creditors in the first year get "***", which is 15 of the 1,500 cells.
                cells.push_back(y == 0 && c % 2 ? "***" : "12,345");
            }
        }
        quenta::WriteExchangeFile(folder / "Year01.TXT", years);
        quenta::WriteExchangeFile(folder / "Year02.TXT", rowYears);
        quenta::WriteExchangeFile(folder / "CName.TXT", names);
        for (const char* m :
             {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}) {
            quenta::WriteExchangeFile(folder / (std::string(m) + "PMT.TXT"), cells);
        }
        quenta::WriteExchangeFile(folder / "info.sum",
                                  {"Payoff Strategy:  Quick Elimination", "Pledge Money:  $200"});
        quenta::WriteExchangeFile(folder / "client.dat",
                                  {"Mr. John Q. Public", "12 Elm Street", "Springfield", ""});
        // The context refers to the temporary folder, so it can only be used while the fixture,
        // which removes that folder when destroyed, is alive.
        context.exchangeFolder = folder;
    }
};

} // namespace

static void BM_GeneratePaymentSchedule30x50(benchmark::State& state) {
    EnsureApplication();
    PaymentScheduleFixture f;
    const auto& entry = *quenta::reports::FindReport(quenta::reports::PlanReports(), "payment");
    int pages = 0;
    for (auto _ : state) {
        // Keeps the page count of the last render for the counter.
        pages = quenta::reports::RenderReport(entry, f.context).pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GeneratePaymentSchedule30x50)->Unit(benchmark::kMillisecond);

// The whole report as the command line makes it: read the files, generate, write the PDF.
static void BM_PaymentSchedule30x50ToPdf(benchmark::State& state) {
    EnsureApplication();
    PaymentScheduleFixture f;
    const auto& entry = *quenta::reports::FindReport(quenta::reports::PlanReports(), "payment");
    const QString path = QDir::temp().filePath(QStringLiteral("quenta-bench-payments.pdf"));
    for (auto _ : state) {
        // Rendering from the files and writing the PDF are both timed on each iteration.
        WritePdf(quenta::reports::RenderReport(entry, f.context), path);
    }
    QFile::remove(path);
}
BENCHMARK(BM_PaymentSchedule30x50ToPdf)->Unit(benchmark::kMillisecond);
