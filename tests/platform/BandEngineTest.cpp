// Layout of band reports into pages: order of the bands, page breaks, hooks and stretching.
#include "platform/report/Report.h"

#include <QtTest>

using namespace platform::report;

namespace {

// A report on a short page (Letter, 1 inch margins) whose bands are all 100 units high
// unless said otherwise: 864 units between the margins, 100 of them for the page footer.
struct Fixture {
    // The page is Letter at 96 units per inch (816 x 1056), so 1 inch margins leave 1056 - 192 =
    // 864 units of height.
    Report report{QStringLiteral("Fixture")};
    Fixture() {
        report.page.margins = QMarginsF(96, 96, 96, 96);
        Band& footer = report.createBand(BandType::PageFooter, QStringLiteral("footer"), 100);
        footer.addLabel(QStringLiteral("lblFooter"), QRectF(0, 0, 100, 20),
                        QStringLiteral("footer"), Arial(8));
        // Hooks the footer into the report, so its 100 units come off every page.
        report.pageFooter = &footer;
    }
    // A data band printing one label per record, `count` records.
    DataBand& rows(const QString& name, int count, double height = 100) {
        DataBand& band = report.createDataBand(BandType::Detail, name, height);
        auto& label =
            band.addLabel(QStringLiteral("lbl") + name, QRectF(0, 0, 200, 20), QString(), Arial(9));
        // The counter sits in a shared_ptr so that every copy of the lambda shares one count, and
        // the count outlives this call.
        auto next = std::make_shared<int>(0);
        // The engine calls needData for each record. It returns false after `count` records;
        // otherwise it numbers the label, e.g. "row 1", "row 2", before the band prints.
        band.needData = [&label, next, count, name] {
            if (*next >= count) {
                return false;
            }
            label.caption = QStringLiteral("%1 %2").arg(name).arg(++*next);
            return true;
        };
        return band;
    }
};

// Texts of the named element on each page, in order.
QList<QStringList> TextsByPage(const DisplayList& list, const QString& name) {
    // Adds one list per page even when the element is missing there, so a page without it shows as
    // {}.
    QList<QStringList> out;
    for (const Page& page : list.pages) {
        QStringList texts;
        for (const Primitive* p : page.findAll(name)) {
            if (p->kind == Primitive::Kind::Text) {
                texts << p->text;
            }
        }
        out << texts;
    }
    return out;
}

} // namespace

class BandEngineTest : public QObject {
    Q_OBJECT
private slots:
    void pagesCarryHeadersFootersAndEveryRecordOnce() {
        Fixture f;
        Band& header = f.report.createBand(BandType::PageHeader, QStringLiteral("header"), 50);
        header.addLabel(QStringLiteral("lblPage"), QRectF(0, 0, 100, 20), QString(), Arial(8));
        // beforePrint runs each time the header is laid out, so pageNumber() gives the page being
        // built.
        header.beforePrint = [&](bool&) {
            header.get<Label>(QStringLiteral("lblPage")).caption =
                QStringLiteral("Page %1").arg(f.report.pageNumber());
        };
        f.report.pageHeader = &header;
        Band& title = f.report.createBand(BandType::Title, QStringLiteral("title"), 100);
        title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 0, 100, 20), QStringLiteral("T"),
                       Arial(8));
        f.report.titleBand = &title;
        Band& columns = f.report.createBand(BandType::ColumnHeader, QStringLiteral("cols"), 50);
        columns.addLabel(QStringLiteral("lblCols"), QRectF(0, 0, 100, 20), QStringLiteral("C"),
                         Arial(8));
        f.report.columnHeader = &columns;
        f.report.details.push_back(&f.rows(QStringLiteral("row"), 12));
        Band& summary = f.report.createBand(BandType::Summary, QStringLiteral("sum"), 100);
        summary.addLabel(QStringLiteral("lblSum"), QRectF(0, 0, 100, 20), QStringLiteral("S"),
                         Arial(8));
        f.report.summary = &summary;

        const DisplayList list = f.report.generate();
        // Page 1: header 50 + title 100 + columns 50 leave 564 above the footer: 5 rows.
        // Later pages: header + columns leave 664: 6 rows. Rows 12 and the summary: page 3.
        QCOMPARE(list.pageCount(), 3);
        QVERIFY(list.complete);
        QCOMPARE(TextsByPage(list, QStringLiteral("lblrow")),
                 (QList<QStringList>{{"row 1", "row 2", "row 3", "row 4", "row 5"},
                                     {"row 6", "row 7", "row 8", "row 9", "row 10", "row 11"},
                                     {"row 12"}}));
        QCOMPARE(TextsByPage(list, QStringLiteral("lblPage")),
                 (QList<QStringList>{{"Page 1"}, {"Page 2"}, {"Page 3"}}));
        QCOMPARE(TextsByPage(list, QStringLiteral("lblTitle")),
                 (QList<QStringList>{{"T"}, {}, {}}));
        QCOMPARE(TextsByPage(list, QStringLiteral("lblCols")),
                 (QList<QStringList>{{"C"}, {"C"}, {"C"}}));
        QCOMPARE(TextsByPage(list, QStringLiteral("lblSum")), (QList<QStringList>{{}, {}, {"S"}}));
        for (const Page& page : list.pages) {
            // The footer sits on the bottom margin of every page.
            QCOMPARE(page.findText(QStringLiteral("lblFooter"))->rect.top(), 1056.0 - 96 - 100);
        }
        // Title under the page header, column header under the title.
        const Page& first = list.pages[0];
        // Title at 96 + 50 = 146, column header at 146 + 100 = 246, first row at 246 + 50 = 296.
        QCOMPARE(first.findText(QStringLiteral("lblTitle"))->rect.top(), 96.0 + 50);
        QCOMPARE(first.findText(QStringLiteral("lblCols"))->rect.top(), 96.0 + 150);
        QCOMPARE(first.findText(QStringLiteral("lblrow"))->rect.top(), 96.0 + 200);
    }

    void masterBlocksWithSubDetailsKeepTogetherOnRequest() {
        Fixture f;
        // Three masters with 2, 6 and 2 rows of 60 units; a master header and a footer of
        // 50 around the rows. The master asks for a new page when its block does not fit.
        DataBand& master = f.rows(QStringLiteral("year"), 3, 50);
        const int rowsOf[] = {2, 6, 2};
        // current and printed are shared between the master's beforePrint and the sub-detail's
        // needData: the master moves current on (1-based) and resets printed, and the rows then
        // count up to rowsOf[current - 1].
        auto current = std::make_shared<int>(0);
        DataBand& rows = f.report.createDataBand(BandType::SubDetail, QStringLiteral("row"), 60);
        auto& label =
            rows.addLabel(QStringLiteral("lblrow"), QRectF(0, 0, 100, 20), QString(), Arial(9));
        auto printed = std::make_shared<int>(0);
        rows.needData = [&, printed, current] {
            if (*printed >= rowsOf[*current - 1]) {
                return false;
            }
            label.caption = QStringLiteral("%1.%2").arg(*current).arg(++*printed);
            return true;
        };
        Band& footer = f.report.createBand(BandType::GroupFooter, QStringLiteral("foot"), 50);
        footer.addLabel(QStringLiteral("lblFoot"), QRectF(0, 0, 100, 20), QStringLiteral("F"),
                        Arial(8));
        // The group footer attached to the sub-detail prints after each master's block of rows, so
        // three footers appear.
        rows.footer = &footer;
        master.subDetails.push_back(&rows);
        master.beforePrint = [&, printed, current](bool&) {
            ++*current;
            *printed = 0;
            // The block size is counted in the master's own hook, before the master prints.
            // Calling newPage there moves the master, its rows and its footer to the next page
            // together.
            const double needed = 50 + 60 * rowsOf[*current - 1] + 50;
            if (needed > f.report.spaceLeft()) {
                f.report.newPage();
            }
        };
        f.report.details.push_back(&master);

        const DisplayList list = f.report.generate();
        // Page: 764 units. Year 1 takes 220; year 2 needs 460 and fits (544 left); year 3
        // needs 220 with 84 left, so it moves to page 2.
        QCOMPARE(TextsByPage(list, QStringLiteral("lblyear")),
                 (QList<QStringList>{{"year 1", "year 2"}, {"year 3"}}));
        QCOMPARE(TextsByPage(list, QStringLiteral("lblFoot")),
                 (QList<QStringList>{{"F", "F"}, {"F"}}));
        // value(1) gives an empty list if page 2 is missing, so the comparison fails instead of
        // going out of range.
        QCOMPARE(TextsByPage(list, QStringLiteral("lblrow")).value(1), (QStringList{"3.1", "3.2"}));
    }

    void groupHeadersAndFootersFollowTheKey() {
        Fixture f;
        DataBand& rows = f.rows(QStringLiteral("r"), 5, 20);
        const QStringList keys = {"a", "a", "b", "c", "c"};
        auto& label = rows.get<Label>(QStringLiteral("lblr"));
        Band& gh = f.report.createBand(BandType::GroupHeader, QStringLiteral("gh"), 20);
        auto& ghLabel =
            gh.addLabel(QStringLiteral("lblSeq"), QRectF(0, 0, 50, 10), QString(), Arial(8));
        Band& gf = f.report.createBand(BandType::GroupFooter, QStringLiteral("gf"), 20);
        auto& gfLabel =
            gf.addLabel(QStringLiteral("lblSeq"), QRectF(0, 0, 50, 10), QString(), Arial(8));
        // The group key comes from the data row's caption: "r 3".mid(2) is "3", which gives
        // keys[2] = "b". The engine therefore has to fetch the next record before it prints that
        // record's group header.
        auto key = [&] { return keys[label.caption.mid(2).toInt() - 1]; };
        gh.beforePrint = [&](bool&) { ghLabel.caption = QStringLiteral("head ") + key(); };
        gf.beforePrint = [&](bool&) { gfLabel.caption = QStringLiteral("foot"); };
        // A group is its key function with its header and footer; the footer closes the group and
        // the header opens a new one each time the key changes, e.g. between "r 2" (a) and "r 3"
        // (b).
        rows.groups.push_back({key, &gh, &gf});
        // Labels of data rows are named lblr; this collects the order of all three kinds.
        rows.afterPrint = [&](bool) { gfLabel.caption = QString(); };
        f.report.details.push_back(&rows);

        QStringList order;
        const DisplayList list = f.report.generate();
        for (const Primitive& p : list.pages[0].items) {
            if (p.kind == Primitive::Kind::Text) {
                order << p.text;
            }
        }
        // Drops the page footer's text, leaving only group headers, rows and group footers in the
        // order they were laid out.
        order.removeAll(QStringLiteral("footer"));
        QCOMPARE(order, (QStringList{"head a", "r 1", "r 2", "foot", "head b", "r 3", "foot",
                                     "head c", "r 4", "r 5", "foot"}));
    }

    void hooksDecideWhatPrints() {
        Fixture f;
        Band& title = f.report.createBand(BandType::Title, QStringLiteral("title"), 30);
        title.addLabel(QStringLiteral("lblTitle"), QRectF(0, 0, 50, 10), QStringLiteral("T"),
                       Arial(8));
        Band& child = f.report.createBand(BandType::Child, QStringLiteral("child"), 30);
        child.addLabel(QStringLiteral("lblChild"), QRectF(0, 0, 50, 10), QStringLiteral("C"),
                       Arial(8));
        title.child = &child;
        f.report.titleBand = &title;
        DataBand& rows = f.rows(QStringLiteral("r"), 3, 20);
        int printedCalls = 0;
        int skippedCalls = 0;
        // Setting print to false for "r 2" skips that record, while afterPrint still runs and
        // reports whether the band printed.
        rows.beforePrint = [&](bool& print) {
            print = rows.get<Label>(QStringLiteral("lblr")).caption != QStringLiteral("r 2");
        };
        rows.afterPrint = [&](bool printed) { printed ? ++printedCalls : ++skippedCalls; };
        f.report.details.push_back(&rows);

        DisplayList list = f.report.generate();
        // The first four texts are the title, its child, then r 1 and r 3; r 2 was skipped.
        QCOMPARE(list.pages[0].texts().mid(0, 4), (QStringList{"T", "C", "r 1", "r 3"}));
        QCOMPARE(printedCalls, 2);
        QCOMPARE(skippedCalls, 1);
        // The child prints right under its parent.
        QCOMPARE(list.pages[0].findText(QStringLiteral("lblChild"))->rect.top(), 96.0 + 30);

        // A parent that does not print takes its child along; a report that says no prints
        // no page at all.
        title.beforePrint = [](bool& print) { print = false; };
        // The same report is generated again, now with a title hook that refuses; its child must
        // vanish with it.
        QVERIFY(!f.report.generate().pages[0].hasText(QStringLiteral("C")));
        f.report.beforePrint = [](bool& print) { print = false; };
        // A report-level beforePrint that refuses produces zero pages, not one empty page.
        QCOMPARE(f.report.generate().pageCount(), 0);
    }

    void stretchingTextGrowsItsBandAndNeverLoops() {
        // Each call builds a fresh Fixture, so the two generations share no bands or counters.
        auto generate = [](int words) {
            Fixture f;
            DataBand& body = f.report.createDataBand(BandType::Detail, QStringLiteral("body"), 20);
            Label& text = body.addLabel(QStringLiteral("lblText"), QRectF(0, 0, 200, 20),
                                        QStringLiteral("word ").repeated(words), Arial(10));
            text.wordWrap = true;
            // With wrapping and stretching, the label grows to fit its wrapped text and the band
            // grows with it beyond its 20 units.
            text.autoStretch = true;
            f.report.details.push_back(&body);
            // A one-record band after the text shows where the next band starts once the text band
            // has grown.
            f.report.details.push_back(&f.rows(QStringLiteral("after"), 1, 20));
            return f.report.generate();
        };
        const DisplayList short_ = generate(60);
        const Page& page = short_.pages[0];
        const double grown = page.findText(QStringLiteral("lblText"))->rect.height();
        QVERIFY2(grown > 100, qPrintable(QString::number(grown)));
        // The next band starts right under the grown text: at the top margin plus the grown
        // height.
        QCOMPARE(page.findText(QStringLiteral("lblafter"))->rect.top(), 96.0 + grown);

        // A band taller than a whole page prints once on its own page.
        const DisplayList tall = generate(4000);
        // 4000 words are taller than the 764 units of a page. The band prints once on page 1, and
        // the band after it goes to page 2, instead of the band being pushed to a new page again
        // and again.
        QCOMPARE(tall.pageCount(), 2);
        QCOMPARE(tall.pages[0].findAll(QStringLiteral("lblText")).size(), std::size_t(1));
        QVERIFY(tall.pages[1].findText(QStringLiteral("lblafter")));
    }

    void generationStopsWhenThePageCallbackSaysSo() {
        Fixture f;
        f.report.details.push_back(&f.rows(QStringLiteral("r"), 40));
        int calls = 0;
        // The callback gets the list after each page is finished; returning false stops
        // generation. 100-unit rows fit 7 to a page (764 / 100), so 40 rows would need 6 pages.
        // The callback returns true after page 1 and false after page 2, so there are 2 calls.
        const DisplayList list = f.report.generate([&](const DisplayList& soFar) {
            ++calls;
            return soFar.pageCount() < 2;
        });
        QCOMPARE(calls, 2);
        QCOMPARE(list.pageCount(), 2);
        QVERIFY(!list.complete);
        // generating() is false again once the callback has stopped the run.
        QVERIFY(!f.report.generating());
    }

    void errorsOfHooksPassThroughAndLeaveTheReportUsable() {
        Fixture f;
        DataBand& rows = f.rows(QStringLiteral("r"), 2);
        bool fail = true;
        rows.beforePrint = [&](bool&) {
            if (fail) {
                // The hook's exception must leave generate() as it is, and the report must end up
                // out of its generating state and able to run again.
                throw std::runtime_error("missing file");
            }
        };
        f.report.details.push_back(&rows);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.report.generate());
        QVERIFY(!f.report.generating());
        fail = false;
        QCOMPARE(f.report.generate().pageCount(), 1);
    }

    void landscapePagesAreWide() {
        Report r;
        r.page.orientation = QPageLayout::Landscape;
        // Millimetres turns mm into report units at 96 per inch: 22.55 + 17.53 = 40.08 mm is about
        // 151.48 units, leaving a content width of about 904.52.
        r.page.margins = QMarginsF(Millimetres(22.55), 48, Millimetres(17.53), 48);
        // Landscape swaps Letter's 816 x 1056 units to 1056 x 816.
        QCOMPARE(r.page.pageSizeUnits(), QSizeF(1056, 816));
        QVERIFY(qAbs(r.page.contentWidth() - (1056 - 96.0 * (22.55 + 17.53) / 25.4)) < 1e-9);
        const DisplayList list = r.generate();
        QCOMPARE(list.pageSizeUnits(), QSizeF(1056, 816));
        // A report with no bands still produces one page.
        QCOMPARE(list.pageCount(), 1);
    }
};

QTEST_MAIN(BandEngineTest)
#include "BandEngineTest.moc"
