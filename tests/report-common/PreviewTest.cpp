// The preview window: caption, page buttons, zoom rules, printing, saving a PDF, closing, and
// what a screen reader hears of it.
#include "platform/ScriptedDialogService.h"
#include "platform/chart/ChartData.h"
#include "platform/report/DisplayListText.h"
#include "platform/report/PreviewControl.h"
#include "report-common/PreviewWindow.h"
#include "report-common/ReportForm.h"
#include "tests/gui/AccessibleNames.h"

#include <QtTest>

#include <QAccessible>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using namespace quenta::reports;
using namespace platform::report;

namespace {

// A report of `pages` pages, one band filling each page.
class PagesForm : public ReportForm {
public:
    // Margins are 48 on every side, and the detail band is 900 high with one bold 20-point label
    // at its top.
    PagesForm(const QString& title, int pages) : ReportForm(title) {
        report_.page.margins = QMarginsF(48, 48, 48, 48);
        DataBand& band = report_.createDataBand(BandType::Detail, QStringLiteral("page"), 900);
        Label& label = band.addLabel(QStringLiteral("lblPage"), QRectF(0, 0, 300, 40), QString(),
                                     Arial(20, true));
        // Each call hands out one more record and captions the label "Page n", so page n reads
        // "Page n". Once `pages` records have been given it returns false, which ends the report.
        band.needData = [this, &label, pages] {
            if (generated >= pages) {
                return false;
            }
            label.caption = QStringLiteral("Page %1").arg(++generated);
            return true;
        };
        report_.details.push_back(&band);
    }
    // Counts the records handed out so far; the exit test reads it to show that generation stopped
    // early.
    int generated = 0;
};

// Finds a child by object name and stops the whole run with qFatal when it is missing, so a
// renamed control fails loudly instead of crashing on a null pointer.
template <class T> T* Child(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w) {
        qFatal("no control %s", name);
    }
    return w;
}

// The text of a read-out or of the page field.
QString Text(QWidget* window, const char* name) {
    // The page field is a line edit and the read-outs are labels, so the line edit is tried first
    // and anything else must be a label.
    if (auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        return field->text();
    }
    return Child<QLabel>(window, name)->text();
}

void Click(QWidget* window, const char* name) {
    Child<QToolButton>(window, name)->click();
}

// Runs the form's preview; once all pages are generated, `check` runs on the window. The
// window is closed afterwards (by Exit) unless `check` closed it already.
void PreviewAndCheck(ReportForm& form, const std::function<void(TfrmPreview*)>& check) {
    // The poll timer is made before Preview is called, and the checks run from its timeouts while
    // Preview runs. It is deleted later because it is still inside its own signal when it
    // finishes.
    auto* poll = new QTimer;
    QElapsedTimer clock;
    clock.start();
    // `clock` is captured by value after start(), so elapsed() still counts from when polling
    // began.
    QObject::connect(poll, &QTimer::timeout, [&form, poll, check, clock] {
        TfrmPreview* window = form.previewWindow();
        if (!window) {
            return;
        }
        // The caption ends in "FINISHED" only once all pages have been generated, so `check` sees
        // the complete report.
        if (window->windowTitle().endsWith(QStringLiteral("FINISHED"))) {
            poll->stop();
            check(window);
            // A check may close the window itself, as the Escape test does, so Exit is clicked
            // only when the window is still open.
            if (!window->closed()) {
                Click(window, "sbExit");
            }
            poll->deleteLater();
        } else if (clock.elapsed() > 10000) {
            poll->stop();
            window->close();
            poll->deleteLater();
        }
    });
    poll->start(5);
    form.Preview();
}

// Builds a text primitive at the given rectangle; every other field keeps its default.
Primitive TextAt(double x, double y, double width, double height, const QString& text) {
    Primitive p;
    p.rect = QRectF(x, y, width, height);
    p.text = text;
    return p;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    // Several tests replace the print, PDF-name or error hooks, so they are reset after each test
    // to keep one test's hook out of the next.
    void cleanup() { ResetPreviewDialogService(); }

    // Zooming in rounds up to the next multiple of 10 and zooming out rounds down, e.g. 73 gives
    // 80 and 70. A multiple of 10 moves a full step (290 gives 300 and 280), and 300 and 10 are
    // the top and bottom. A fitted value outside that range only snaps to a multiple of 10 (7
    // gives 10 both ways, 347 gives 350 and 340), and 320 stays 320.
    void zoomSteps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("73") << 73 << 80 << 70;
        QTest::newRow("290") << 290 << 300 << 280;
        QTest::newRow("300 is the top") << 300 << 300 << 290;
        QTest::newRow("20") << 20 << 30 << 10;
        QTest::newRow("10 is the bottom") << 10 << 20 << 10;
        QTest::newRow("fitted below 10") << 7 << 10 << 10;
        QTest::newRow("fitted above 300") << 347 << 350 << 340;
        QTest::newRow("multiple of 10 above 300 stays") << 320 << 320 << 320;
    }
    void zoomSteps() {
        QFETCH(int, from);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(TfrmPreview::ZoomInStep(from), in);
        QCOMPARE(TfrmPreview::ZoomOutStep(from), out);
    }

    // The green box and the chart are set up here so they can be placed among the texts in the
    // cases below.
    void pageTextsInReadingOrder() {
        Primitive box;
        box.kind = Primitive::Kind::Box;
        box.rect = QRectF(72, 96, 600, 40);
        box.fill = Qt::green;
        auto chart = std::make_shared<platform::chart::ChartData>();
        chart->title = QStringList{QStringLiteral("Interest"), QStringLiteral("Cost")};
        chart->markFormat = QStringLiteral("$#,##0");
        chart->points = {{QStringLiteral("Norm"), 1234, Qt::red},
                         {QStringLiteral("Accel"), 567, Qt::blue}};
        Primitive chartItem;
        chartItem.kind = Primitive::Kind::Chart;
        chartItem.rect = QRectF(72, 300, 300, 200);
        chartItem.chart = chart;
        // Texts are sorted into rows and read in order; texts within a row are joined by tabs and
        // rows by line breaks. In the third case A spans y 100 to 116: B's middle is 114, inside
        // A, so B joins A's row, while C's middle of 118 starts a new row. Within a row x decides
        // the order, not the drawing order.
        const struct {
            const char* name;
            std::vector<Primitive> items;
            QString expected;
        } cases[] = {
            {"a row is read left to right, whatever the drawing order",
             {TextAt(400, 100, 80, 16, "Balance"), TextAt(72, 98, 80, 20, "Month"),
              TextAt(200, 102, 80, 12, "Payment")},
             "Month\tPayment\tBalance"},
            {"rows are read top to bottom",
             {TextAt(72, 200, 80, 16, "Total"), TextAt(72, 100, 80, 16, "Title")},
             "Title\nTotal"},
            {"a text whose middle is below the row's first text starts a row",
             {TextAt(72, 100, 80, 16, "A"), TextAt(300, 106, 80, 16, "B"),
              TextAt(200, 110, 80, 16, "C")},
             "A\tB\nC"},
            {"boxes and empty texts are not read", {box, TextAt(72, 100, 80, 16, "  ")}, ""},
            {"a chart is read as its title and values",
             {chartItem, TextAt(72, 100, 80, 16, "Graph")},
             "Graph\nInterest Cost: Norm $1,234, Accel $567"},
        };
        for (const auto& c : cases) {
            // On failure, the message shows the case's name and the text that was actually
            // produced.
            QVERIFY2(PageReadingText(Page{c.items}) == c.expected,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name),
                                                             PageReadingText(Page{c.items}))));
        }
    }

    // A screen reader hears the window by its caption, and the view of the pages as the page
    // in view ("Page 2 of 3") with its texts.
    void screenReaderReadsThePageInView() {
        PagesForm form(QStringLiteral("Reading"), 3);
        QStringList heard;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            // The window's accessible name is its caption, and the tool panel is announced as a
            // tool bar.
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
            QCOMPARE(window->role(), QAccessible::Window);
            QCOMPARE(window->text(QAccessible::Name), w->windowTitle());
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("Reading - 3 pages")));
            QCOMPARE(QAccessible::queryAccessibleInterface(Child<QWidget>(w, "Panel1"))->role(),
                     QAccessible::ToolBar);

            auto* control = Child<PreviewControl>(w, "QRPreview");
            // The page view is read as read-only text. Its name gives the page position and its
            // text the page's texts, so each read below pairs the two.
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(control->pageView());
            QVERIFY(view->textInterface());
            QVERIFY(view->state().focusable && view->state().readOnly);
            const auto read = [view] {
                QAccessibleTextInterface* text = view->textInterface();
                return view->text(QAccessible::Name) + QStringLiteral(": ") +
                       text->text(0, text->characterCount());
            };
            heard << read();
            Click(w, "sbNextPage");
            heard << read();
            Click(w, "sbLastPage");
            heard << read();
        });
        QCOMPARE(heard, (QStringList{"Page 1 of 3: Page 1", "Page 2 of 3: Page 2",
                                     "Page 3 of 3: Page 3"}));
    }

    // Typed into the page field, a number goes to its page on Enter; one outside the report
    // (or none) beeps and the field shows the page in view again, as it does after paging.
    void typingAPageNumberGoesThere() {
        // The scripted service counts beeps. The previous service is put back once the preview is
        // done, so other tests keep theirs.
        auto service = std::make_unique<platform::ScriptedDialogService>();
        auto* dialogs = service.get();
        auto previous = platform::InstallDialogService(std::move(service));
        PagesForm form(QStringLiteral("Pages"), 4);
        QStringList seen;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            auto* control = Child<PreviewControl>(w, "QRPreview");
            auto* field = Child<QLineEdit>(w, "PanelCurrentPg");
            const auto state = [&] {
                return QStringLiteral("%1 page %2 beeps %3")
                    .arg(field->text())
                    .arg(control->currentPage())
                    .arg(dialogs->beeps());
            };
            // Focus starts on the first-page button, so Alt+G below moves focus into the field.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sbFirstPage"));
            QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);         // selects what the field shows
            // "3" goes to page 3 with no beep. "9" is past the 4 pages and "0" is before the
            // first, so each beeps and the field shows 3 again. The backspace empties the selected
            // field, which beeps as well. "x2" goes to page 2 without a beep.
            for (const char* typed : {"3", "9", "0", "\b", "x2"}) { // \b empties it
                QTest::keyClicks(field, QString::fromLatin1(typed));
                QTest::keyClick(field, Qt::Key_Return);
                QCOMPARE(field->selectedText(), field->text()); // the next number replaces it
                seen << state();
            }
            // The 4 is never entered, so when focus moves to the page view the field goes back to
            // "2" and the page stays 2.
            QTest::keyClicks(field, QStringLiteral("4")); // left without Enter
            QTest::keyClick(field, Qt::Key_Home);         // moves the caret, not the page
            control->pageView()->setFocus();
            seen << state();
            // Paging by button refreshes the field, so it and the page both read 4.
            Click(w, "sbLastPage");
            seen << state();
        });
        platform::InstallDialogService(std::move(previous));
        QCOMPARE(seen, (QStringList{"3 page 3 beeps 0", "3 page 3 beeps 1", "3 page 3 beeps 2",
                                    "3 page 3 beeps 3", "2 page 2 beeps 3", "2 page 2 beeps 3",
                                    "4 page 4 beeps 3"}));
    }

    // Alt+G reaches the page field and Alt+Z the first zoom button (without pressing it); plain
    // + and - zoom, on the keypad too.
    void accessKeysAndPlainZoomKeys() {
        PagesForm form(QStringLiteral("Keys"), 2);
        QStringList focused;
        QList<int> zooms;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            auto* control = Child<PreviewControl>(w, "QRPreview");
            // Focus is put on the page view so Alt+Z has something to move focus away from. The
            // fitted zoom is kept to show that Alt+Z only focuses the button and does not press
            // it.
            control->pageView()->setFocus();
            const int fitted = control->zoomPercent();
            QTest::keyClick(w, Qt::Key_Z, Qt::AltModifier);
            focused << QApplication::focusWidget()->objectName();
            QCOMPARE(control->zoomPercent(), fitted);
            QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
            focused << QApplication::focusWidget()->objectName();

            control->pageView()->setFocus();
            // The zoom is reset to 73 before each key, so every key shows one step: + gives 80 and
            // - gives 70, from the main keys and the keypad alike.
            const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Plus, Qt::NoModifier},
                {Qt::Key_Minus, Qt::NoModifier},
                {Qt::Key_Plus, Qt::KeypadModifier},
                {Qt::Key_Minus, Qt::KeypadModifier}};
            for (const auto& [key, modifiers] : keys) {
                control->setZoomPercent(73);
                QTest::keyClick(control->pageView(), key, modifiers);
                zooms << control->zoomPercent();
            }
        });
        QCOMPARE(focused, (QStringList{"SpeedButton2", "PanelCurrentPg"}));
        QCOMPARE(zooms, (QList<int>{80, 70, 80, 70}));
    }

    void captionCountsThePagesAndTheState() {
        // The title is used as given, digits and dashes included, with a singular "page" for one
        // page.
        PagesForm one(QStringLiteral("10-20-70 Budget"), 1);
        QString caption;
        PreviewAndCheck(one, [&](TfrmPreview* w) { caption = w->windowTitle(); });
        QCOMPARE(caption, QStringLiteral("10-20-70 Budget - 1 page FINISHED"));

        // An empty title leaves the caption starting with " - ". The page count and current page
        // are read from their panels, and the window opens maximised.
        PagesForm three(QString(), 3);
        QStringList captions;
        PreviewAndCheck(three, [&](TfrmPreview* w) {
            captions << w->windowTitle() << Text(w, "PanelMaxPg") << Text(w, "PanelCurrentPg");
            QVERIFY(w->isMaximized());
        });
        QCOMPARE(captions, (QStringList{" - 3 pages FINISHED", "3", "1"}));
    }

    // Every button and field of the tool bar is heard by a screen reader by what it does.
    void everyControlHasAName() {
        PagesForm form(QStringLiteral("Pages"), 2);
        QStringList unnamed;
        // Collects the tool bar's buttons and fields that lack an accessible name; an empty list
        // passes.
        PreviewAndCheck(form, [&](TfrmPreview* w) { unnamed = ControlsWithoutAccessibleName(w); });
        QCOMPARE(unnamed, QStringList());
    }

    void pageButtonsStayWithinTheReport() {
        PagesForm form(QStringLiteral("Pages"), 3);
        QStringList seen;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            auto* control = Child<PreviewControl>(w, "QRPreview");
            // From page 1: next goes to 2, last to 3, and next at the end stays 3; previous goes
            // to 2, first to 1, and previous at the start stays 1. The field and the control agree
            // each time.
            for (const char* button : {"sbNextPage", "sbLastPage", "sbNextPage", "sbPreviousPage",
                                       "sbFirstPage", "sbPreviousPage"}) {
                Click(w, button);
                seen << QStringLiteral("%1/%2")
                            .arg(Text(w, "PanelCurrentPg"))
                            .arg(control->currentPage());
            }
        });
        QCOMPARE(seen, (QStringList{"2/2", "3/3", "3/3", "2/2", "1/1", "1/1"}));
    }

    void zoomButtonsAndResizing() {
        PagesForm form(QStringLiteral("Zoom"), 1);
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            auto* control = Child<PreviewControl>(w, "QRPreview");
            // The zoom mode is stored statically, not per window; a new window starts in fit mode
            // with that button checked.
            QCOMPARE(TfrmPreview::ZoomMode(), std::uint8_t(TfrmPreview::FitPage));
            QVERIFY(Child<QToolButton>(w, "ZoomToFit")->isChecked());
            QCOMPARE(Text(w, "PanelZoomRate").toInt(), control->zoomPercent());

            // From 73, zoom in lands on 80 and zoom out on 70, and the read-out follows each.
            control->setZoomPercent(73);
            Click(w, "SpeedButton2");
            QCOMPARE(TfrmPreview::ZoomMode(), std::uint8_t(TfrmPreview::ZoomedIn));
            QCOMPARE(control->zoomPercent(), 80);
            QCOMPARE(Text(w, "PanelZoomRate"), QStringLiteral("80"));
            control->setZoomPercent(73);
            Click(w, "SpeedButton1");
            QCOMPARE(TfrmPreview::ZoomMode(), std::uint8_t(TfrmPreview::ZoomedOut));
            QCOMPARE(Text(w, "PanelZoomRate"), QStringLiteral("70"));

            // The window is restored first so the resize takes effect; at 100% a resize leaves the
            // zoom unchanged.
            w->showNormal();
            Click(w, "ZoomTo100");
            w->resize(700, 500);
            QCoreApplication::processEvents();
            QCOMPARE(Text(w, "PanelZoomRate"), QStringLiteral("100"));
            QCOMPARE(control->zoomPercent(), 100);

            // In page-width mode the zoom follows the window's width, so widening from 700 to 1000
            // must raise it.
            Click(w, "ZoomToWidth");
            QCOMPARE(TfrmPreview::ZoomMode(), std::uint8_t(TfrmPreview::PageWidth));
            const int narrow = control->zoomPercent();
            w->resize(1000, 500);
            QCoreApplication::processEvents();
            QVERIFY2(
                control->zoomPercent() > narrow,
                qPrintable(QStringLiteral("%1 -> %2").arg(narrow).arg(control->zoomPercent())));
            QCOMPARE(Text(w, "PanelZoomRate").toInt(), control->zoomPercent());
            // Leaves the static mode at zoomed in, so the next window shows whether it really
            // returns to fit mode.
            Click(w, "SpeedButton2"); // leave the library zoomed in
        });
        // The next window starts in fit mode again.
        PagesForm next(QStringLiteral("Next"), 1);
        std::uint8_t mode = 99;
        bool fitDown = false;
        PreviewAndCheck(next, [&](TfrmPreview* w) {
            mode = TfrmPreview::ZoomMode();
            fitDown = Child<QToolButton>(w, "ZoomToFit")->isChecked();
        });
        QCOMPARE(mode, std::uint8_t(TfrmPreview::FitPage));
        QVERIFY(fitDown);
    }

    // Two zoom-outs leave the fitted value; pressing fit again must bring back the same zoom as at
    // the start, both in the control and in the read-out.
    void zoomToFitFitsAgainAfterZoomingOut() {
        PagesForm form(QStringLiteral("Fit"), 1);
        QList<int> zooms;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            auto* control = Child<PreviewControl>(w, "QRPreview");
            zooms << control->zoomPercent();
            Click(w, "SpeedButton1");
            Click(w, "SpeedButton1");
            zooms << control->zoomPercent();
            Click(w, "ZoomToFit");
            zooms << control->zoomPercent() << Text(w, "PanelZoomRate").toInt();
            QVERIFY(Child<QToolButton>(w, "ZoomToFit")->isChecked());
        });
        QCOMPARE(zooms.size(), 4);
        QVERIFY(zooms[1] < zooms[0]);
        QCOMPARE(zooms[2], zooms[0]);
        QCOMPARE(zooms[3], zooms[0]);
    }

    void keyboardReachesAndPressesEveryButton() {
        bool printAsked = false;
        // The print hook turns the dialog down, so nothing is printed; it only records that Ctrl+P
        // reached it.
        PreviewDialogService().print = [&](QWidget*, QPrinter&, int, int) {
            printAsked = true;
            return false;
        };
        PagesForm form(QStringLiteral("Keys"), 3);
        QStringList reached;
        QStringList pages;
        QList<std::uint8_t> modes;
        bool closedByEsc = false;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            Child<QToolButton>(w, "sbFirstPage")->setFocus();
            // 40 Tab presses are more than the twelve buttons and the page field, so focus goes
            // round the whole tool bar; each tool button is recorded once.
            for (int i = 0; i < 40; ++i) {
                QWidget* focus = QApplication::focusWidget();
                if (qobject_cast<QToolButton*>(focus) && !reached.contains(focus->objectName())) {
                    reached << focus->objectName();
                }
                QTest::keyClick(focus ? focus : w, Qt::Key_Tab);
            }
            // Enter and Space press the focused button.
            auto* zoomOut = Child<QToolButton>(w, "SpeedButton1");
            zoomOut->setFocus();
            // Return on zoom out and Space on page width each press the focused button, as the
            // recorded modes show.
            QTest::keyClick(zoomOut, Qt::Key_Return);
            modes << TfrmPreview::ZoomMode();
            auto* width = Child<QToolButton>(w, "ZoomToWidth");
            width->setFocus();
            QTest::keyClick(width, Qt::Key_Space);
            modes << TfrmPreview::ZoomMode();
            // The usual keys of a document window.
            for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
                QTest::keyClick(w, key);
                pages << Text(w, "PanelCurrentPg");
            }
            // Ctrl+minus zooms out and Ctrl+plus zooms in, whatever has focus.
            QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
            modes << TfrmPreview::ZoomMode();
            QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
            modes << TfrmPreview::ZoomMode();
            // Ctrl+P opens the print hook. Escape goes to whatever holds focus and must close the
            // window, so PreviewAndCheck does not click Exit.
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                            Qt::Key_Escape);
            closedByEsc = w->closed();
        });
        const QStringList buttons = {"sbFirstPage",  "sbPreviousPage", "sbNextPage", "sbLastPage",
                                     "SpeedButton2", "SpeedButton1",   "ZoomToFit",  "ZoomToWidth",
                                     "ZoomTo100",    "Print",          "SavePdf",    "sbExit"};
        for (const QString& b : buttons) {
            QVERIFY2(reached.contains(b),
                     qPrintable(b + " not reached with Tab: " + reached.join(QLatin1Char(' '))));
        }
        QCOMPARE(modes, (QList<std::uint8_t>{TfrmPreview::ZoomedOut, TfrmPreview::PageWidth,
                                             TfrmPreview::ZoomedOut, TfrmPreview::ZoomedIn}));
        QCOMPARE(pages, (QStringList{"2", "3", "2", "1"}));
        QVERIFY(printAsked);
        QVERIFY(closedByEsc);
    }

    void toolbarFitsAScaledSmallScreen() {
        // A 1280 x 800 screen at scale 2 offers 640 x 400 logical pixels, less the title bar.
        // Layouts work in logical pixels, so the check holds at any scale.
        TfrmPreview window;
        // A new window starts maximised, so that state is cleared first or the resize would not
        // apply.
        window.setWindowState(Qt::WindowNoState);
        window.resize(640, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The minimum size must fit 640 x 360, or the window could not be made that small at all.
        QVERIFY2(window.minimumSizeHint().width() <= 640 &&
                     window.minimumSizeHint().height() <= 360,
                 qPrintable(QStringLiteral("minimum %1 x %2")
                                .arg(window.minimumSizeHint().width())
                                .arg(window.minimumSizeHint().height())));
        QCOMPARE(window.size(), QSize(640, 360));
        // Each tool button's rectangle, mapped into window coordinates, must lie inside the
        // window, so none is clipped or pushed off the edge.
        for (auto* b : window.findChildren<QToolButton*>()) {
            const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
            QVERIFY2(window.rect().contains(r), qPrintable(b->objectName()));
        }
        // Still one row on a wide screen.
        window.resize(1280, 600);
        QCoreApplication::processEvents();
        // A tool bar under 48 pixels high holds a single row of buttons.
        QVERIFY(Child<QWidget>(&window, "Panel1")->height() < 48);
    }

    void restoredFromMaximisedItIsCentredWithItsToolbarOnOneRow() {
        TfrmPreview window;
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowNoState);
        // The restore is applied by the window system, so the state is polled until it is no
        // longer maximised.
        QTRY_VERIFY(!(window.windowState() & Qt::WindowMaximized));
        QCoreApplication::processEvents();
        // Centred (give or take a window frame), within the screen, and as wide as the tool
        // bar on one row where the screen allows.
        const QRect screen = window.screen()->availableGeometry();
        const QRect restored = window.frameGeometry();
        const QString where = QStringLiteral("%1,%2 %3 x %4 on %5 x %6")
                                  .arg(restored.x())
                                  .arg(restored.y())
                                  .arg(restored.width())
                                  .arg(restored.height())
                                  .arg(screen.width())
                                  .arg(screen.height());
        QVERIFY2(screen.contains(restored), qPrintable(where));
        // 8 pixels of slack across and 32 down leave room for the frame and the title bar.
        QVERIFY2(qAbs(restored.center().x() - screen.center().x()) <= 8, qPrintable(where));
        QVERIFY2(qAbs(restored.center().y() - screen.center().y()) <= 32, qPrintable(where));
        // The restored window must be smaller than the screen in at least one direction, or it
        // would be the same as maximised.
        QVERIFY(restored.width() < screen.width() || restored.height() < screen.height());
        auto* toolbar = Child<QWidget>(&window, "Panel1");
        const int oneRow = toolbar->sizeHint().width();
        // The window must be as wide as the tool bar on one row, or, on a narrow screen, the
        // screen's width less 16.
        QVERIFY(window.width() >= std::min(oneRow, screen.width() - 16));
        if (oneRow <= window.width()) {
            QVERIFY(toolbar->height() < 48);
        }
    }

    void printAsksForTheRangeAndPrintsOnlyWhenAccepted() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("printed.pdf"));
        QList<QPair<int, int>> limits;
        bool accept = false;
        // The hook prints to a PDF file, pages 2 to 3, and reports whether it was accepted. The
        // first press is declined and must leave no file behind.
        PreviewDialogService().print = [&](QWidget*, QPrinter& printer, int minPage, int maxPage) {
            limits << qMakePair(minPage, maxPage);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return accept;
        };
        PagesForm form(QStringLiteral("Print"), 4);
        bool enabledAfter = false;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            Click(w, "Print");
            QVERIFY(!QFile::exists(out));
            accept = true;
            Click(w, "Print");
            enabledAfter = Child<QToolButton>(w, "Print")->isEnabled();
        });
        // Both dialogs are offered pages 1 to 4, the whole report, and the button stays usable
        // after printing.
        QCOMPARE(limits, (QList<QPair<int, int>>{{1, 4}, {1, 4}}));
        QVERIFY(enabledAfter);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // A page object is "/Type /Page" followed by a line break or a space, which "/Type /Pages"
        // never is; the count of 2 matches pages 2 and 3.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
    }

    void savePdfWritesTheWholeReport() {
        QTemporaryDir dir;
        QStringList suggested;
        QStringList errors;
        QString answer = dir.filePath(QStringLiteral("report"));
        // The suggested name is the title plus ".pdf", and the answer's missing extension is
        // added, so "report" is saved as report.pdf. The second answer points into a folder that
        // does not exist and reports one error naming it. The empty third answer is a cancel and
        // reports nothing.
        PreviewDialogService().pdfFileName = [&](QWidget*, const QString& name) {
            suggested << name;
            return answer;
        };
        PreviewDialogService().error = [&](QWidget*, const QString& m) { errors << m; };
        PagesForm form(QStringLiteral("10-20-70 Budget"), 2);
        QString readOut;
        PreviewAndCheck(form, [&](TfrmPreview* w) {
            // The saved read-out stays hidden until a save succeeds; it then names only the file,
            // not the folder.
            QVERIFY(!Child<QLabel>(w, "lblSaved")->isVisible());
            Click(w, "SavePdf");
            readOut = Child<QLabel>(w, "lblSaved")->isVisible() ? Text(w, "lblSaved") : QString();
            answer = dir.filePath(QStringLiteral("missing/report.pdf"));
            Click(w, "SavePdf");
            answer.clear(); // cancelled
            Click(w, "SavePdf");
        });
        QCOMPARE(suggested.value(0), QStringLiteral("10-20-70 Budget.pdf"));
        QCOMPARE(readOut, QStringLiteral("Saved as report.pdf"));
        QFile file(dir.filePath(QStringLiteral("report.pdf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("/Type /Page\n"), 2);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(QStringLiteral("missing/report.pdf")));
    }

    void exitWhileGeneratingEndsTheJob() {
        // The single shot runs once the event loop turns inside Preview, while most of the 500
        // pages are still to come; Exit then must stop generation and close and hide the window.
        PagesForm form(QStringLiteral("Long"), 500);
        QTimer::singleShot(0, [&] {
            if (form.previewWindow()) {
                Click(form.previewWindow(), "sbExit");
            }
        });
        form.Preview();
        QVERIFY(form.previewWindow()->closed());
        QVERIFY(!form.previewWindow()->isVisible());
        QVERIFY2(form.generated < 500, qPrintable(QString::number(form.generated)));
    }

    // Only the hovered button is drawn raised: entering another button moves the raised look to
    // it, and entering the panel clears it.
    void hoverRaisesOneFlatButton() {
        TfrmPreview window;
        auto* next = Child<QToolButton>(&window, "sbNextPage");
        auto* exit = Child<QToolButton>(&window, "sbExit");
        auto flat = [&] {
            QStringList raised;
            for (auto* b : window.findChildren<QToolButton*>()) {
                if (!b->autoRaise()) {
                    raised << b->objectName();
                }
            }
            return raised;
        };
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(next, &enter);
        QCOMPARE(flat(), QStringList{"sbNextPage"});
        QCoreApplication::sendEvent(exit, &enter);
        QCOMPARE(flat(), QStringList{"sbExit"});
        QCoreApplication::sendEvent(Child<QWidget>(&window, "Panel1"), &enter);
        QCOMPARE(flat(), QStringList());
        // The toolbar's texts and hints.
        QCOMPARE(Child<QLabel>(&window, "Label1")->text(), QStringLiteral("Pa&ge"));
        QCOMPARE(exit->text(), QStringLiteral("Exit "));
        QCOMPARE(Child<QToolButton>(&window, "ZoomTo100")->toolTip(),
                 QStringLiteral("Zoom to 100%"));
        QCOMPARE(Child<QToolButton>(&window, "SpeedButton2")->toolTip(), QStringLiteral("Zoom in"));
        // A window made without a form is captioned "Preview".
        QCOMPARE(window.windowTitle(), QStringLiteral("Preview"));
    }
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
