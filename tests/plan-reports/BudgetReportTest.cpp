// The 10-20-70 budget: its page, its footer from the settings, and the export PrintBudget.
#include "plan-reports/BudgetReport.h"
#include "core/files/AppPaths.h"
#include "core/files/FileIo.h"
#include "plan-reports/PlanReportList.h"
#include "platform/report/PagePainter.h"
#include "report-common/PreviewWindow.h"
#include "report-common/ReportBands.h"
#include "report-common/ReportExport.h"
#include "report-common/ReportSettings.h"
#include "tests/plan-reports/support/ExchangeFixture.h"
#include "tests/report-harness/ExportHarness.h"

#include <QtTest>

#include <QLibrary>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quenta::reports;
using namespace platform::report;
using namespace quenta::testing;

namespace {

// The page's body texts in the order Page::texts() yields them. Both tests compare whole lists, so
// any change of wording, spelling or order in the report must be made here too.
const QStringList kBodyTexts = {
    "Setting Up A 10-20-70 Budget",
    "10% SAVINGS",
    "20% SPENDING",
    "70% LIVING EXPENSES",
    "The first and most important rule is to reward yourself by putting 10% into savings.",
    "Once you have established an emergency fund you can transfer this amount to a different "
    "investment vehicle.",
    "An emergency fund should equal three months income.  When it becomes necessary to withdraw "
    "money from this fund, build it back up immediately from the 10% savings.",
    "This is considered fun money.  Too often a budget is viewed as a financial straight jacket.",
    "With 20% of your take home pay reserved for spending you have something to look forward to "
    "each payday.",
    "This is your spending money, and spend every penny of it. Have fun!",
    "Some typical categories include: spur of the moment ideas, recreation, midnight pizza "
    "raids, etc.",
    "This is the nitty-gritty of the budget.  It covers all expenses required to survive on a "
    "day-to-day basis.",
    "This category is split into fixed and variable expenses.",
    "Fixed expenses include:",
    "Mortgage",
    "Insurance",
    "Car Loans, etc.",
    "Variable expenses are contollable and include:",
    "Phone",
    "Cable Television",
    "Groceries",
    "Magazine Subscriptions",
    "Credit Cards, etc.",
    "Start Now!  There's no better time than right now to get started.  Make a decision to take "
    "charge of your money and your financial future.  Establish an emergency fund.  Get the "
    "entire family involved.",
    "Track Expenses!  Knowing where your money is going is vital to any budget.  Record where "
    "the family income is going according to expense categories.  Three months of figures will "
    "give you a good assessment.",
    "Review!  Review your budget every three months.  Has my income changed?  Do I really need "
    "this?  Am I saving enough?  Ask yourself these types of questions.",
    "Adjust Priorities!  Determine which expenses are excessive and adjust your priorities to "
    "bring them under control.  Set a spending limit (budget) for expenses based upon need "
    "rather than want.  Example:  You need a second car but you want a Mercedes.",
    "If you are having difficulties with the 10-20-70 budget, adjust the numbers.  Perhaps your "
    "situation requires a 10-15-75 budget or a 5-15-80 budget.",
};

// The budget set up with the given settings in memory.
DisplayList BudgetPages(const ReportSettings& settings) {
    // Only the settings of a default-constructed context are filled in, and that context is all
    // the budget form is given here.
    ReportContext context;
    context.settings = settings;
    // The form builds its page when Generate is called. The list comes back by value, so it
    // outlives the form.
    TfrmBudget form(context);
    return form.Generate();
}

// The budget as its export sets it up: with the settings saved in the data folder.
DisplayList ExportedBudgetPages() {
    // The dereference requires an entry named "budget" in PlanReports(). ExportContext builds the
    // context the export would, so the settings come from the file saved in the data folder, which
    // the saved-settings slot relies on.
    const ReportEntry& entry = *FindReport(PlanReports(), "budget");
    return RenderReport(entry, ExportContext(entry));
}

ReportSettings Defaults() {
    // DefaultReportSettings fills a whole ReportGlobals, but only its Settings part is handed on,
    // so the personal message and other globals play no part in BudgetPages.
    ReportGlobals g;
    DefaultReportSettings(g);
    return g.Settings;
}

} // namespace

// Each slot builds the budget page, either straight from settings in memory or through the export
// path, and checks its texts, shapes, PDF output or preview caption.
class BudgetTest : public QObject {
    Q_OBJECT
private slots:
    // Clears any message handler a slot installed, so a handler that captures that slot's local
    // list by reference is never called after the slot has returned.
    void cleanup() { SetReportMessageHandler({}); }

    void onePageOfFixedTextWithTheFooterLines() {
        const ReportSettings s = Defaults();
        // With the defaults the whole budget fits on one page with the title below.
        const DisplayList list = BudgetPages(s);
        QCOMPARE(list.title, QStringLiteral("10-20-70 Budget"));
        QCOMPARE(list.pageCount(), 1);
        QStringList expected = kBodyTexts;
        expected << "This report prepared by:";
        // The footer texts follow the body. As i runs 0, 1, 2 it adds left 0, right 0, left 1,
        // right 1, left 2; only two right lines are expected with the defaults.
        for (std::size_t i = 0; i < 3; ++i) {
            expected << QString::fromStdString(s.LeftFooterText[i]);
            if (i < 2) {
                expected << QString::fromStdString(s.RightFooterText[i]);
            }
        }
        QCOMPARE(list.pages[0].texts(), expected);
    }

    void withEveryFooterLineOffThePageEndsWithTheNote() {
        ReportSettings s = Defaults();
        // The bottom line and all four left and right line switches are turned off, which also
        // drops the "This report prepared by:" caption from the expected texts.
        s.BottomLineOn = 0;
        s.LeftFooterOn = {0, 0, 0, 0};
        s.RightFooterOn = {0, 0, 0, 0};
        const DisplayList list = BudgetPages(s);
        QCOMPARE(list.pages[0].texts(), kBodyTexts);
        // No primitive named Bottom0 may remain once the bottom line is off.
        QVERIFY(list.pages[0].findAll(QStringLiteral("Bottom0")).empty());
        // The footer band is still there, white across the page.
        const Primitive* footer = BoxOf(list.pages[0], QStringLiteral("PageFooter"));
        QVERIFY(footer);
        QCOMPARE(footer->fill, QColor(Qt::white));
        // The band keeps its full width of 720 and its bottom at 1056 - 48 even with nothing
        // printed in it.
        QCOMPARE(footer->rect.width(), 720.0);
        QCOMPARE(footer->rect.bottom(), 1056.0 - 48);
    }

    void columnsHaveColouredStripsAndShadows() {
        const Page page = BudgetPages(Defaults()).pages[0];
        // The expected fill of each column's header strip, keyed by the name part shared by its
        // shp and lbl items.
        const struct {
            const char* name;
            QColor fill;
        } columns[] = {{"Savings", QColor(222, 220, 214)},
                       {"Spending", QColor(192, 233, 243)},
                       {"Living", QColor(206, 221, 207)}};
        // For each column the shapes are looked up by name. The shadow sits 4 further right and 2
        // further down than the box, so it shows along two edges.
        for (const auto& c : columns) {
            const QString name = QString::fromLatin1(c.name);
            const Primitive* strip = BoxOf(page, QStringLiteral("shp%1Header").arg(name));
            const Primitive* box = BoxOf(page, QStringLiteral("shp%1Box").arg(name));
            const Primitive* shadow = BoxOf(page, QStringLiteral("shp%1Shadow").arg(name));
            QCOMPARE(strip->fill, c.fill);
            QCOMPARE(strip->rect.size(), QSizeF(200, 25));
            QCOMPARE(box->rect.size(), QSizeF(200, 318));
            QCOMPARE(box->penWidth, 2.0);
            QCOMPARE(shadow->fill, QColor(Qt::black));
            QCOMPARE(shadow->rect.right(), box->rect.right() + 4);
            QCOMPARE(shadow->rect.bottom(), box->rect.bottom() + 2);
            // The shadow lies under the strip and the box.
            QVERIFY(page.items.data() + (shadow - page.items.data()) < box);
            QCOMPARE(page.findText(QStringLiteral("lbl%1Header").arg(name))->font.pointSize, 12.0);
        }
        // The four advice panels share one size, and each label must carry Qt::TextWordWrap so its
        // sentences wrap inside the panel.
        for (int i = 1; i <= 4; ++i) {
            const Primitive* advice = BoxOf(page, QStringLiteral("shpAdvice%1").arg(i));
            QCOMPARE(advice->rect.size(), QSizeF(341, 105));
            QVERIFY(page.findText(QStringLiteral("lblAdvice%1").arg(i))->flags & Qt::TextWordWrap);
        }
        QCOMPARE(page.findText(QStringLiteral("lblTitle"))->font, Arial(28, true));
    }

    void setUpReadsTheSavedSettingsAndSurvivesADamagedFile() {
        // Uses the real data folder, so the settings file written here is removed at the end for
        // the slots that follow.
        const auto folder = quenta::DataFolder();
        ReportGlobals saved;
        DefaultReportSettings(saved);
        saved.Settings.LeftFooterText[0] = "Counselling Office";
        saved.PersonalMessage = "message";
        // Saves a changed footer line, then checks that the export path reads it back.
        SaveReportSettings(saved, folder);
        QVERIFY(ExportedBudgetPages().pages[0].hasText(QStringLiteral("Counselling Office")));
        // Overwrites the settings with five bytes, which the loader must reject, to reach the
        // fallback path.
        quenta::WriteFileAtomically(SettingsFilePath(folder), "short");
        QStringList warnings;
        // The handler accepts only warnings. A QCOMPARE failure inside the lambda records the
        // failure and returns from the lambda, not from the slot.
        SetReportMessageHandler([&](ReportMessageKind kind, const QString& text) {
            QCOMPARE(kind, ReportMessageKind::Warning);
            warnings << text;
        });
        const DisplayList pages = ExportedBudgetPages();
        // Exactly one warning must name the settings file, and the page must still render, showing
        // Quenta Pro from the defaults.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings[0].contains(QStringLiteral("tavixrpt.prf")));
        QVERIFY(pages.pages[0].hasText(QStringLiteral("Quenta Pro")));
        std::filesystem::remove(SettingsFilePath(folder));
    }

    void rendersToPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("budget.pdf"));
        // WritePdf renders the display list into a temporary folder that is removed together with
        // dir.
        WritePdf(BudgetPages(Defaults()), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The newline after /Page keeps the /Type /Pages tree node out of the count, so 1 means
        // one page object. A MediaBox of 612 by 792 points is US Letter.
        QCOMPARE(pdf.count("/Type /Page\n"), 1);
        QVERIFY(pdf.contains("/MediaBox [0 0 612.000000 792.000000]"));
    }

    void theExportShowsThePreviewAndReturnsWhenItCloses() {
        // A damaged settings file left by an earlier run would open a message box here.
        std::filesystem::remove(SettingsFilePath(quenta::DataFolder()));
        // Looks up the exported PrintBudget symbol in the report library as a function that takes
        // no arguments.
        auto* printBudget = quenta::testing::ResolveExport<void()>(TAVIXRPP_LIBRARY, "PrintBudget");
        // RunExportAndClose runs the export, which blocks in the preview until the preview is
        // closed, and hands back the caption that was shown.
        const QString caption = quenta::testing::RunExportAndClose([&] { printBudget(); }).caption;
        // The caption is the report title followed by the page count and FINISHED.
        QCOMPARE(caption, QStringLiteral("10-20-70 Budget - 1 page FINISHED"));
    }
};

// QTEST_MAIN creates a QApplication, which the preview window in the export slot needs.
QTEST_MAIN(BudgetTest)
#include "BudgetReportTest.moc"
