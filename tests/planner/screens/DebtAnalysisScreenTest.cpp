/*
 * Checks the debt analysis screen TWhatif, which analyses one debt of a plan under four scenarios,
 * both against the command-line analyzer and through its own buttons. Shown constructs and shows
 * the screen, then waits up to 20 seconds for its model to complete; the tests read its labels and
 * buttons through Text and Button. globals() points the exchange folder into the shared test
 * environment env_, so printing writes analysis.sum there, and the callbacks in
 * AnalysisReportCalls read it while the report runs. The long-run tests use a plan whose run
 * outlasts their timers, to show that Next and Esc stop it.
 */
#include "planner/screens/DebtAnalysisScreen.h"
#include "core/files/AppPaths.h"
#include "core/files/ExchangeText.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/Real6.h"
#include "planner/program/HelpLinks.h"
#include "platform/WebPages.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>

using platform::DialogCall;

namespace {

// Three debts: a card above its minimum, a 0 % loan, a loan with a short life.
quenta::PlanRecord ThreeDebts() {
    quenta::PlanRecord plan = PlanWithCreditors(3);
    plan.setApr(0, quenta::DoubleToReal6(18));
    plan.setBalance(0, quenta::DoubleToReal6(5000));
    plan.setPayment(0, quenta::DoubleToReal6(150));
    plan.setMinPayment(0, quenta::DoubleToReal6(15));
    plan.setPayRatio(0, quenta::DoubleToReal6(0.03));
    plan.setKind(0, 1);
    // The second debt at 0 % is the one with no interest chart, and its APR label reads 0.00%.
    plan.setApr(1, quenta::DoubleToReal6(0));
    return plan;
}

// A loan that takes a hundred thousand million months at 0 %: a hand-edited plan.
quenta::PlanRecord EndlessFirst() {
    quenta::PlanRecord plan = ThreeDebts();
    plan.setApr(0, quenta::DoubleToReal6(0));
    // At 1 a month this balance needs 1e11 months, so the run is still going when the tests press
    // Next or Esc.
    plan.setBalance(0, quenta::DoubleToReal6(1e11));
    plan.setPayment(0, quenta::DoubleToReal6(1));
    plan.setMinPayment(0, quenta::DoubleToReal6(1));
    plan.setKind(0, 2);
    return plan;
}

// A label is tried before a button of the same name; a missing widget yields a text such as <no
// lblName>, which fails the comparison instead of crashing.
QString Text(QWidget& w, const char* name) {
    if (auto* label = w.findChild<QLabel*>(QString::fromLatin1(name))) {
        return label->text();
    }
    if (auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name))) {
        return button->text();
    }
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QPushButton* Button(QWidget& w, const char* name) {
    // Returns nullptr when no such button exists.
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A whole amount as the screen writes it: rounded (halves to even), thousands commas.
QString Grouped(qint64 value) {
    // Commas go in from the right every three digits: 1234567 gets one before index 4, then one
    // before index 1, giving 1,234,567; the sign is put back in front.
    QString digits = QString::number(std::llabs(value));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + digits;
}
QString Money(double amount) {
    // nearbyint rounds in the default mode, halves to even: 2.5 gives $2, 3.5 gives $4, and
    // -1234.4 gives -$1,234.
    const auto whole = static_cast<qint64>(std::nearbyint(amount));
    return whole < 0 ? "-$" + Grouped(-whole) : "$" + Grouped(whole);
}

// The screen, shown, with its runs done.
struct Shown {
    // ready is false when the model is not complete within 20 seconds, and each test checks it
    // before reading figures.
    Shown(const quenta::PlanRecord& plan, int debt, quenta::Globals& g,
          AnalysisReportCalls calls = {})
        : screen(plan, debt, g, std::move(calls)) {
        screen.show();
        ready = QTest::qWaitFor([this] { return screen.model().complete(); }, 20000);
    }
    TWhatif screen;
    bool ready = false;
};

} // namespace

class DebtAnalysisScreenTest : public QObject {
    Q_OBJECT

    quenta::Globals globals() {
        // Each call starts fresh Globals whose exchange folder lies in env_, which all the tests
        // of this object share.
        quenta::Globals g;
        g.ExchangeFolder = env_.filePath("tavixdat/").toStdString();
        return g;
    }

    TestEnvironment env_;

private slots:
    // One row per debt of every reference plan, with debts counted from 1 up to the plan's
    // creditor count.
    void textsEqualTheCommandLineForEveryDebt_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("debt");
        const QDir reference(QStringLiteral(QUENTA_REFERENCE_DIR));
        for (const QString& name : reference.entryList({QStringLiteral("*.qnta")})) {
            quenta::Globals g;
            quenta::OpenPlanFile(g, reference.filePath(name).toStdString());
            for (int debt = 1; debt <= g.CreditorCount; ++debt) {
                QTest::addRow("%s debt %d", qPrintable(name), debt)
                    << reference.filePath(name) << debt;
            }
        }
    }
    void textsEqualTheCommandLineForEveryDebt() {
        QFETCH(QString, plan);
        QFETCH(int, debt);
        // The command line is asked for plus 5, the same amount the screen starts with, so both
        // compute the same scenarios.
        QProcess cli;
        cli.start(QStringLiteral(TAVIXCLI_PATH),
                  {"analyze", plan, "--debt", QString::number(debt), "--plus", "5"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();

        quenta::Globals g = globals();
        quenta::OpenPlanFile(g, plan.toStdString());
        quenta::PrepareSortedPlan(g);
        Shown s(g.PlanBuffer, debt, g);
        QVERIFY(s.ready);
        QCOMPARE(Text(s.screen, "lblName"), json["name"].toString());
        QCOMPARE(Text(s.screen, "lblRecord"),
                 QStringLiteral("Record %1 of %2").arg(debt).arg(g.CreditorCount));

        const QJsonArray scenarios = json["scenarios"].toArray();
        // The four JSON scenarios map in order onto label prefixes, so the field helper builds
        // names such as lblSPPMoneySaved.
        const char* const codes[] = {"SP", "SPP", "CP", "CPP"};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject r = scenarios[i].toObject();
            const QString code = QString::fromLatin1(codes[i]);
            const auto field = [&](const char* f) {
                return Text(s.screen, qPrintable("lbl" + code + QString::fromLatin1(f)));
            };
            const qint64 months = r["months"].toInteger();
            // Only the first scenario shows months ungrouped: 1234 months read 1234 there and
            // 1,234 in the others.
            QCOMPARE(field("TotalPayments"), i == 0 ? QString::number(months) : Grouped(months));
            QCOMPARE(field("InterestPaid"), Money(r["interest"].toDouble()));
            QCOMPARE(field("MoneyPaid"), Money(r["paid"].toDouble()));
            // The first scenario has an average payment; the others show money, years and months
            // saved instead.
            if (i == 0) {
                QCOMPARE(field("AvgPmt"), Money(r["averagePayment"].toDouble()));
            } else {
                QCOMPARE(field("MoneySaved"), Money(r["moneySaved"].toDouble()));
                QCOMPARE(field("Yr"), Grouped(r["yearsSaved"].toInteger()));
                QCOMPARE(field("Mo"), Grouped(r["monthsSaved"].toInteger()));
            }
        }
        // The chart carries one bar per scenario.
        QCOMPARE(static_cast<int>(s.screen.model().chartBars().size()), 4);
    }

    void stepsThroughTheDebts() {
        quenta::Globals g = globals();
        {
            quenta::PlanRecord one = ThreeDebts();
            // With the count cut to one there is nowhere to step, so Prev and Next are both off.
            one.setCount(1);
            Shown s(one, 1, g);
            QVERIFY(s.ready);
            QVERIFY(!Button(s.screen, "btnPrev")->isEnabled());
            QVERIFY(!Button(s.screen, "btnNext")->isEnabled());
        }
        Shown s(ThreeDebts(), 1, g);
        QVERIFY(s.ready);
        QVERIFY(!Button(s.screen, "btnPrev")->isEnabled());
        QVERIFY(Button(s.screen, "btnNext")->isEnabled());
        Button(s.screen, "btnNext")->setFocus();
        // Return on the focused button steps forward just as a click would.
        QTest::keyClick(Button(s.screen, "btnNext"), Qt::Key_Return);
        QCOMPARE(Text(s.screen, "lblRecord"), QStringLiteral("Record 2 of 3"));
        QCOMPARE(Text(s.screen, "lblName"), QStringLiteral("C2"));
        QCOMPARE(Text(s.screen, "lblApr"), QStringLiteral("0.00%"));
        QTest::keyClick(Button(s.screen, "btnNext"), Qt::Key_Return);
        QCOMPARE(Text(s.screen, "lblRecord"), QStringLiteral("Record 3 of 3"));
        QVERIFY(Button(s.screen, "btnPrev")->isEnabled());
        QVERIFY(!Button(s.screen, "btnNext")->isEnabled());
        // The pressed button went off: the focus went to the one that still leads somewhere.
        QCOMPARE(QApplication::focusWidget(), Button(s.screen, "btnPrev"));
    }

    void aprZeroHidesTheInterestChartUntilTime() {
        quenta::Globals g = globals();
        Shown s(ThreeDebts(), 1, g);
        QVERIFY(s.ready);
        QWidget* chart = s.screen.findChild<QWidget*>(QStringLiteral("chtScenarios"));
        // Interest is picked while the first debt is shown; moving to the 0 % debt disables it and
        // hides the chart until Time is picked.
        Button(s.screen, "btnInterest")->click();
        QVERIFY(chart->isVisible());
        Button(s.screen, "btnNext")->click();
        QVERIFY(!Button(s.screen, "btnInterest")->isEnabled());
        QVERIFY(!chart->isVisible());
        Button(s.screen, "btnTime")->click();
        QVERIFY(chart->isVisible());
    }

    void plusAmountOf1000ReachesTitlesAndTheExchangeFile() {
        ScriptedDialogs dialogs;
        quenta::Globals g = globals();
        g.Client.ClientFirstName = "Ann";
        QStringList lines;
        AnalysisReportCalls calls;
        // The report callback reads back the summary file that printing writes into the exchange
        // folder.
        calls.debtAnalysisReport = [&] {
            for (const std::string& line : quenta::ReadExchangeFile(
                     std::filesystem::path(g.ExchangeFolder) / "analysis.sum")) {
                lines << QString::fromStdString(line);
            }
        };
        Shown s(ThreeDebts(), 1, g, calls);
        QVERIFY(s.ready);
        QString preset;
        const auto answer = [&preset](const QString& typed) {
            // OnNextModal catches the amount prompt: it records the value the field opens with,
            // types the new one and presses OK.
            OnNextModal([&preset, typed](QWidget* dialog) {
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("EditValue"));
                preset = field->text();
                field->setText(typed);
                dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            });
        };
        answer(QStringLiteral("1000"));
        Button(s.screen, "btnPlusAmount")->click();
        // The prompt opens with the screen's starting amount of 5; once it closes, the runs are
        // complete again with 1000 in the titles.
        QCOMPARE(preset, QStringLiteral("5"));
        QVERIFY(s.screen.model().complete());
        QCOMPARE(Text(s.screen, "btnPlusAmount"), QStringLiteral("$1,000"));
        QCOMPARE(Text(s.screen, "lblSPPTitle"), QStringLiteral("Statement Pmt Plus $1,000"));
        QCOMPARE(Text(s.screen, "lblCPPTitle"), QStringLiteral("Constant Pmt Plus $1,000"));

        answer(QStringLiteral("1000")); // the same amount: nothing changes
        Button(s.screen, "btnPlusAmount")->click();
        // The second prompt opens with 1000, and entering it again leaves the plus amount at 1000.
        QCOMPARE(preset, QStringLiteral("1000"));
        QCOMPARE(s.screen.model().plusAmount(), 1000);

        Button(s.screen, "btnPrint")->click();
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines[12], QStringLiteral("Statement Payment Plus $1,000"));
        QCOMPARE(lines[13], Text(s.screen, "lblSPPTotalPayments"));
        QVERIFY(dialogs->problems().isEmpty());
    }

    void captionShowsTheFileNameWithItsBlanks() {
        quenta::Globals g = globals();
        // The status text keeps its surrounding blanks, and the caption shows them inside the
        // brackets.
        g.StatusFileText = " budget.qnta ";
        Shown s(ThreeDebts(), 1, g);
        QCOMPARE(s.screen.windowTitle(), QStringLiteral("Debt Analysis ( budget.qnta )"));
    }

    void printFollowsACancelledClientDialogAndClearsTheExchangeFolder() {
        ScriptedDialogs dialogs;
        quenta::Globals g = globals();
        const std::filesystem::path folder = g.ExchangeFolder;
        bool called = false;
        AnalysisReportCalls calls;
        // The callback reaches the screen through this pointer, which is set once the screen
        // exists and before Print can call the callback.
        Shown* shown = nullptr;
        calls.debtAnalysisReport = [&] {
            called = true;
            // While the report runs, the client file and the 30-line summary are in place and
            // every button is disabled.
            QVERIFY(std::filesystem::exists(folder / "client.dat"));
            QCOMPARE(quenta::ReadExchangeFile(folder / "analysis.sum").size(), 30u);
            for (const char* name : {"btnTime", "btnInterest", "btnPlusAmount", "btnPrint",
                                     "btnReportBuilder", "btnGoBack", "btnHelp"}) {
                QVERIFY2(!Button(shown->screen, name)->isEnabled(), name);
            }
        };
        Shown s(ThreeDebts(), 1, g, calls);
        shown = &s;
        QVERIFY(s.ready);
        bool clientDialog = false;
        OnNextModal([&clientDialog](QWidget* dialog) {
            clientDialog = true;
            dialog->close(); // cancelled: the report follows all the same
        });
        Button(s.screen, "btnPrint")->click();
        QVERIFY(clientDialog);
        QVERIFY(called);
        // After the report the summary is removed again and the buttons come back on.
        QVERIFY(!std::filesystem::exists(folder / "analysis.sum"));
        QVERIFY(Button(s.screen, "btnPrint")->isEnabled());
        QVERIFY(Button(s.screen, "btnGoBack")->isEnabled());
    }

    void aFailedWriteNamesTheFileAndCallsNoReport() {
        ScriptedDialogs dialogs;
        quenta::Globals g = globals();
        g.Client.ClientLastName = "Smith";
        const std::filesystem::path folder = g.ExchangeFolder;
        std::filesystem::create_directories(folder / "analysis.sum"); // in the way of the file
        bool called = false;
        // The first callback is the analysis report, which must not run after the failed write;
        // the second stays empty.
        Shown s(ThreeDebts(), 1, g, {[&] { called = true; }, {}});
        QVERIFY(s.ready);
        Button(s.screen, "btnPrint")->click();
        QVERIFY(!called);
        QCOMPARE(dialogs->messageTexts().size(), 1);
        QVERIFY2(dialogs->messageTexts()[0].contains("analysis.sum"),
                 qPrintable(dialogs->messageTexts()[0]));
        QVERIFY(Button(s.screen, "btnPrint")->isEnabled());
        // The blocking folder is removed because env_ and its exchange folder are shared by the
        // later tests.
        std::filesystem::remove_all(folder);
    }

    void reportBuilderOnlyWhenThereIsOne() {
        ScriptedDialogs dialogs;
        quenta::Globals g = globals();
        // This currency symbol must show on the plus amount button and reach the report builder
        // unchanged.
        g.CurrencySymbol = "\xC2\xA3";
        {
            // Without a report builder callback the button stays disabled and its tooltip says so.
            Shown s(ThreeDebts(), 1, g);
            QVERIFY(s.ready);
            QVERIFY(!Button(s.screen, "btnReportBuilder")->isEnabled());
            QVERIFY(Button(s.screen, "btnReportBuilder")->toolTip().contains("not part of"));
        }
        std::string currency;
        // The second callback receives the currency symbol when Report Builder is clicked.
        Shown s(ThreeDebts(), 1, g, {{}, [&](const std::string& c) { currency = c; }});
        QVERIFY(s.ready);
        QCOMPARE(Text(s.screen, "btnPlusAmount"), QString::fromUtf8("\xC2\xA3"
                                                                    "5"));
        Button(s.screen, "btnReportBuilder")->click();
        QCOMPARE(currency, g.CurrencySymbol);
        QVERIFY(Button(s.screen, "btnReportBuilder")->isEnabled());
    }

    void helpButtonAndF1() {
        MainScreen main; // its F1 filter serves every window
        // A guide beside the test program for the time of the test.
        QFile guide(HelpFilePath());
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.close();
        const auto removeGuide = qScopeGuard([&guide] { guide.remove(); });
        main.dialogs->clearCalls();
        // The online help address is set so the opened URLs can be compared exactly.
        platform::SetWebPageAddress(platform::WebPage::OnlineHelp,
                                    QUrl(QStringLiteral("https://help.example/")));
        quenta::Globals g = globals();
        Shown s(ThreeDebts(), 1, g);
        QVERIFY(s.ready);
        Button(s.screen, "btnHelp")->click();
        // The screen must be the active window for F1 to be delivered to it.
        s.screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.screen));
        QTest::keyClick(&s.screen, Qt::Key_F1);
        const QStringList urls = main.dialogs->openedUrls();
        // The Help button opens the online page and F1 opens the guide at its analysis anchor, in
        // that order.
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls[0], QStringLiteral("https://help.example/"));
        QVERIFY2(urls[1].endsWith("tavixpro.html#analysis"), qPrintable(urls[1]));
    }

    void aLongRunStopsForAnotherDebtAndForGoBack() {
        quenta::Globals g = globals();
        {
            // Next while the first debt runs on: the second debt's figures come instead.
            TWhatif screen(EndlessFirst(), 1, g, {});
            OnNextModal([&screen](QWidget*) {
                QTimer::singleShot(100, &screen, [&screen] {
                    QVERIFY(screen.model().running());
                    // Next after 100 ms switches to the second debt, whose run completes before
                    // reject closes the screen 200 ms later.
                    Button(screen, "btnNext")->click();
                    QTimer::singleShot(200, &screen, [&screen] { screen.reject(); });
                });
            });
            screen.exec();
            QCOMPARE(screen.model().debt(), 2);
            QVERIFY(screen.model().complete());
        }
        // Esc during the run closes the screen.
        TWhatif screen(EndlessFirst(), 1, g, {});
        OnNextModal([&screen](QWidget*) {
            QTimer::singleShot(100, &screen, [&screen] {
                QVERIFY(screen.model().running());
                QTest::keyClick(&screen, Qt::Key_Escape);
            });
        });
        // The clock shows that Esc ends the endless run instead of waiting for it, well under 10
        // seconds.
        QElapsedTimer clock;
        clock.start();
        screen.exec();
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!screen.model().running());
        QVERIFY(!screen.model().complete());
        // Even with the run stopped unfinished, the first scenario's total payments label is not
        // left blank.
        QCOMPARE(Text(screen, "lblSPTotalPayments").isEmpty(), false);
    }
};

QTEST_MAIN(DebtAnalysisScreenTest)
#include "DebtAnalysisScreenTest.moc"
