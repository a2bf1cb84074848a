#include "Worksheet.h"
#include "budget.h"
#include "report/PagePainter.h"
#include "report/Report.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

using namespace platform::report;

namespace {

// Reports measure text with the platform's fonts: they need an application object.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "quenta_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

} // namespace

static void BM_GenerateBudget(benchmark::State& state) {
    EnsureApplication();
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
    for (int m = 0; m < 12; ++m) {
        cells.push_back(&row.addLabel(QStringLiteral("m%1").arg(m), QRectF(130 + 70 * m, 0, 66, 16),
                                      QString(), Arial(9), Qt::AlignRight | Qt::AlignTop));
    }
    const int rows = static_cast<int>(state.range(0));
    int next = 0;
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
    row.beforePrint = [&](bool&) { row.background = next % 2 ? Qt::green : QColor(); };
    report.details.push_back(&row);
    for (auto _ : state) {
        next = 0;
        benchmark::DoNotOptimize(report.generate().pageCount());
    }
}
BENCHMARK(BM_PaginateRows)->Arg(900)->Unit(benchmark::kMillisecond);
