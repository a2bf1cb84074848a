// The calculator screen driven through its widgets: key rules, field order, the year list, the
// two lists, Calculate against the reference figures, and Print with its exchange files.
#include "planner/screens/CalculatorScreen.h"
#include "core/files/FileIo.h"
#include "planner/main-screen/MainScreen.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using platform::DialogCall;

namespace {

// The screen on a calculator, shown, with its own exchange folder.
struct Screen {
    // The exchange folder ends with a slash because file names are appended to it directly, as the
    // report callback below does with calcmgr.sum. The client names are filled so that Print does
    // not ask for client information.
    explicit Screen(int calculator, CalculatorReports reports = {}) {
        g.ExchangeFolder = env.filePath("tavixdat").toStdString() + "/";
        g.Client.ClientFirstName = "Ann";
        g.Client.ClientLastName = "Lee";
        form = std::make_unique<TCalcMgrForm>(g, calculator, std::move(reports));
        form->show();
        // The focus checks in the tests depend on the window being active, so the constructor
        // waits for activation.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Stops the whole run and names the missing widget, so a renamed widget fails here rather than
    // through a null pointer later.
    template <class T> T* find(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w) {
            qFatal("no widget %s", name);
        }
        return w;
    }
    // Input fields and result fields are named with 1-based numbers, for example EditInput1.
    QLineEdit* field(int n) {
        return find<QLineEdit>(qPrintable(QStringLiteral("EditInput%1").arg(n)));
    }
    QString result(int n) {
        return find<QLineEdit>(qPrintable(QStringLiteral("EditResult%1").arg(n)))->text();
    }
    // Types into a field key by key, then leaves it with Tab.
    void type(int n, const QString& text) {
        field(n)->setFocus();
        field(n)->selectAll();
        TypeInto(field(n), text);
        QTest::keyClick(field(n), Qt::Key_Tab);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    int beeps() { return dialogs->beeps(); }

    // Members are destroyed in reverse order, so the form goes before the dialogs and the
    // environment folder.
    TestEnvironment env;
    ScriptedDialogs dialogs;
    quenta::Globals g;
    std::unique_ptr<TCalcMgrForm> form;
};

} // namespace

class CalculatorScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnItsCalculator() {
        // Calculator 7 selects index 3 of the investment list. The active list's button is white
        // and the other list's button is grey.
        Screen s(7);
        QCOMPARE(s.form->windowTitle(), QStringLiteral(" Regular Deposits Required for FV "));
        QCOMPARE(s.form->size(), QSize(632, 453));
        QCOMPARE(s.find<QComboBox>("cboxInvestCalc")->currentIndex(), 3);
        QCOMPARE(s.find<QComboBox>("cboxInvestCalc")->palette().color(QPalette::Button),
                 QColor(Qt::white));
        QCOMPARE(s.find<QComboBox>("cboxLoanCalc")->palette().color(QPalette::Button),
                 QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(s.find<QLabel>("lblInput4")->text(),
                 QStringLiteral("Number of Deposits per Year"));
        QVERIFY(s.field(4)->isVisible());
        QVERIFY(s.find<QLineEdit>("EditResult4")->isVisible());
        QVERIFY(!s.find<QLabel>("memExplanation")->isVisible());
        QCOMPARE(s.find<QLabel>("lblYears")->text(), QStringLiteral("Years"));
        // The year list has 101 entries.
        QCOMPARE(s.find<QComboBox>("cboxYears")->count(), 101);
        QVERIFY(!s.find<QPushButton>("btnPrint")->isEnabled());
        QVERIFY(!s.find<QPushButton>("btnReportBuilder")->isEnabled()); // not connected
        QCOMPARE(QApplication::focusWidget(), s.field(1));
        QCOMPARE(s.find<QPushButton>("btnPrint")->toolTip(),
                 QStringLiteral("Print preview calculation results"));
        QCOMPARE(s.find<QLabel>("lblInput1")->buddy(), s.field(1));

        // Calculator 2 shows an explanation in place of the lower results and has no fourth field.
        Screen price(2);
        QVERIFY(price.find<QLabel>("memExplanation")->isVisible());
        QVERIFY(!price.find<QWidget>("pnlLowerResults")->isVisible());
        QVERIFY(!price.field(4)->isVisible());
    }

    void keyRules_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // Each row gives the field number, the text typed key by key, the text shown after leaving
        // the field, and the beeps for refused keys.
        QTest::newRow("5.05 stays") << 1 << "5.05"
                                    << "5.05" << 0;
        QTest::newRow("1500 gets cents") << 1 << "1500"
                                         << "1500.00" << 0;
        // The second point is refused with one beep, and the later digit is still taken, giving
        // "1.25".
        QTest::newRow("second point") << 1 << "1.2.5"
                                      << "1.25" << 1;
        QTest::newRow("rate four decimals") << 2 << "6.5"
                                            << "6.5000" << 0;
        // The minus and the letter are both refused, which gives two beeps. The rate field formats
        // to four decimals.
        QTest::newRow("letters and minus") << 2 << "-a7"
                                           << "7.0000" << 2;
        // Fields 3 and 4 take no point: the point beeps and the digits around it join up.
        QTest::newRow("point in months") << 3 << "36.5"
                                         << "365" << 1;
        QTest::newRow("point in field 4") << 4 << "1.2"
                                          << "12" << 1;
        // Only nine digits fit before the point. The other 31 of the 40 keys are refused, each
        // with a beep.
        QTest::newRow("forty nines in the principal")
            << 1 << QString(40, QLatin1Char('9')) << "999999999.00" << 31;
        // Months take at most five digits, so the last two of the seven keys beep, leaving 12345.
        QTest::newRow("months beyond 99,999") << 3 << "1234567"
                                              << "12345" << 2;
    }
    void keyRules() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // Every row uses calculator 3, which has four input fields.
        Screen s(3);
        s.type(field, typed);
        QCOMPARE(s.field(field)->text(), shown);
        QCOMPARE(s.beeps(), beeps);
    }

    void enterAndArrowsMoveBetweenFields() {
        Screen s(1);
        TypeInto(s.field(1), QStringLiteral("12"));
        // Return moves on to the next field and formats field 1 just as Tab does.
        QTest::keyClick(s.field(1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.field(2));
        QCOMPARE(s.field(1)->text(), QStringLiteral("12.00"));
        QTest::keyClick(s.field(2), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.field(3));
        QTest::keyClick(s.field(3), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), s.field(1)); // no fourth field here
        QTest::keyClick(s.field(1), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), s.field(3));
        QCOMPARE(s.beeps(), 0);
    }

    void escapeRestoresTheRememberedText() {
        Screen s(1);
        s.type(1, QStringLiteral("250"));
        s.field(1)->setFocus();
        // End puts the cursor after "250.00", and the two digits are taken while typing. Escape
        // then brings back the text remembered when the field was left and selects it.
        QTest::keyClick(s.field(1), Qt::Key_End);
        TypeInto(s.field(1), QStringLiteral("99"));
        QCOMPARE(s.field(1)->text(), QStringLiteral("250.0099"));
        QTest::keyClick(s.field(1), Qt::Key_Escape);
        QCOMPARE(s.field(1)->text(), QStringLiteral("250.00"));
        QCOMPARE(s.field(1)->selectedText(), QStringLiteral("250.00"));
        QVERIFY(s.form->isVisible()); // Escape in a field does not close the screen
    }

    void leavingForGoBackCommitsNothing() {
        Screen s(1);
        TypeInto(s.field(1), QStringLiteral("75"));
        // Moving the focus to btnGoBack leaves "75" unformatted, so leaving for that button skips
        // the formatting.
        s.find<QPushButton>("btnGoBack")->setFocus(Qt::TabFocusReason);
        QCOMPARE(s.field(1)->text(), QStringLiteral("75"));
    }

    void monthsAndYears_data() {
        QTest::addColumn<QString>("months");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("label");
        // Each row gives the months typed, the expected year index and the label: 30 gives index 2
        // with "Yrs +/-", 12 gives 1 with "Yr", and 1212 gives 0 with "Yrs".
        QTest::newRow("30") << "30" << 2 << "Yrs +/-";
        QTest::newRow("12") << "12" << 1 << "Yr";
        QTest::newRow("1212") << "1212" << 0 << "Yrs";
    }
    void monthsAndYears() {
        QFETCH(QString, months);
        QFETCH(int, year);
        QFETCH(QString, label);
        Screen s(1);
        s.field(3)->setFocus();
        // The field is not left here, so the year list and its label follow the field while
        // typing.
        TypeInto(s.field(3), months);
        QCOMPARE(s.find<QComboBox>("cboxYears")->currentIndex(), year);
        QCOMPARE(s.find<QLabel>("lblYears")->text(), label);
    }

    void pickingYearsFillsTheMonths() {
        Screen s(1);
        auto* years = s.find<QComboBox>("cboxYears");
        years->setFocus();
        years->setCurrentIndex(30);
        // setCurrentIndex does not emit activated, so the test emits it the way a user's pick
        // would.
        emit years->activated(30);
        // Index 30 gives 30 × 12 = 360 months, and the focus moves back to field 3.
        QCOMPARE(s.field(3)->text(), QStringLiteral("360"));
        QCOMPARE(QApplication::focusWidget(), s.field(3));
        QCOMPARE(s.find<QLabel>("lblYears")->text(), QStringLiteral("Yrs"));
        QTest::keyClick(s.field(3), Qt::Key_Escape); // remembered as picked
        QCOMPARE(s.field(3)->text(), QStringLiteral("360"));
    }

    void openingTheInactiveListSwitchesAndEmpties() {
        Screen s(1);
        s.type(1, QStringLiteral("1000"));
        s.type(2, QStringLiteral("5"));
        auto* invest = s.find<QComboBox>("cboxInvestCalc");
        // Opening the popup of the inactive list switches the screen to that list's calculator and
        // empties the typed fields.
        invest->showPopup();
        QCOMPARE(s.form->windowTitle(), QStringLiteral(" Future Value of a Lump Sum "));
        QCOMPARE(s.find<QLabel>("lblInput1")->text(), QStringLiteral("One-Time Deposit Amount"));
        QCOMPARE(s.field(1)->text(), QString());
        QCOMPARE(s.field(2)->text(), QString());
        QCOMPARE(invest->palette().color(QPalette::Button), QColor(Qt::white));
        invest->hidePopup();

        // Picking an item of the loan list switches back and puts the focus into field 1.
        auto* loans = s.find<QComboBox>("cboxLoanCalc");
        // activated is emitted by hand again. Index 2 of the loan list is the remaining-balance
        // calculator.
        loans->setCurrentIndex(2);
        emit loans->activated(2);
        QCOMPARE(s.form->windowTitle(), QStringLiteral(" Remaining Balance on a Loan "));
        QCOMPARE(QApplication::focusWidget(), s.field(1));
    }

    // Every line of the reference table typed into the screen gives the figures (or the
    // message) that tavixcli calc gives.
    void resultsMatchTheReferenceTable() {
        QFile file(QStringLiteral(QUENTA_TEST_DATA "/reference/calc.expected.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int lines = 0;
        while (!file.atEnd()) {
            // A data line holds command words, then " => ", then JSON. args[1] is the calculator
            // number, and args[2] onward are typed into fields 1 onward.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
                continue;
            }
            const QStringList parts = line.split(QStringLiteral(" => "));
            const QStringList args = parts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QJsonObject want = QJsonDocument::fromJson(parts[1].toUtf8()).object();
            // A fresh screen for each line keeps fields, messages and beeps from carrying over.
            Screen s(args[1].toInt());
            for (int i = 2; i < args.size(); ++i) {
                s.type(i - 1, args[i]);
            }
            s.click("btnCalculate");
            // An error line expects exactly that message, one beep and Print disabled. Otherwise
            // each listed result must match its field in order, and Print becomes enabled.
            if (want.contains(QStringLiteral("error"))) {
                QCOMPARE(s.dialogs->messageTexts().value(0),
                         want[QStringLiteral("error")].toString());
                QCOMPARE(s.beeps(), 1);
                QVERIFY2(!s.find<QPushButton>("btnPrint")->isEnabled(), qPrintable(line));
            } else {
                const QJsonArray results = want[QStringLiteral("results")].toArray();
                for (int i = 0; i < results.size(); ++i) {
                    QCOMPARE(s.result(i + 1), results[i].toString());
                }
                QVERIFY2(s.find<QPushButton>("btnPrint")->isEnabled(), qPrintable(line));
                QVERIFY(s.dialogs->messageTexts().isEmpty());
            }
            ++lines;
        }
        // Requiring more than 20 lines stops an empty or truncated table from passing.
        QVERIFY(lines > 20);
    }

    void refusalSelectsTheOffendingField() {
        Screen s(1);
        // A 100 percent rate is refused. The focus goes to field 2 with its formatted text
        // selected, and the message is of the Information kind.
        s.type(1, QStringLiteral("1000"));
        s.type(2, QStringLiteral("100"));
        s.type(3, QStringLiteral("12"));
        s.click("btnCalculate");
        QCOMPARE(QApplication::focusWidget(), s.field(2));
        QCOMPARE(s.field(2)->selectedText(), QStringLiteral("100.0000"));
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::Message).at(0).messageKind,
                 platform::MessageKind::Information);
    }

    void printHandsTheFiguresToTheReport() {
        QStringList summary;
        bool clientFile = false;
        int reported = 0;
        std::string folder;
        // The screen is built after the callback, so the pointer is filled in afterwards; the
        // callback runs only inside Print.
        Screen* screen = nullptr;
        CalculatorReports reports;
        reports.calcManagerReport = [&](int calculator) {
            reported = calculator;
            folder = screen->g.ExchangeFolder;
            // The summary file is read from the exchange folder while the report runs, because the
            // folder is gone once Print returns.
            QFile sum(QString::fromStdString(folder) + "calcmgr.sum");
            QVERIFY(sum.open(QIODevice::ReadOnly));
            summary = QString::fromLatin1(sum.readAll()).split(QStringLiteral("\r\n"));
            clientFile = QFile::exists(QString::fromStdString(folder) + "client.dat");
            // Everything waits for the report.
            QVERIFY(!screen->find<QPushButton>("btnCalculate")->isEnabled());
            QVERIFY(!screen->find<QPushButton>("btnGoBack")->isEnabled());
        };
        Screen s(2, reports);
        screen = &s;
        s.type(1, QStringLiteral("1500"));
        s.type(2, QStringLiteral("6.9"));
        s.type(3, QStringLiteral("72"));
        s.click("btnCalculate");
        s.click("btnPrint");
        QCOMPARE(reported, 2);
        QVERIFY(clientFile);
        QCOMPARE(summary.size(), 20); // 19 lines, each ended by CR LF
        QCOMPARE(summary.mid(4, 6), QStringList(6, QStringLiteral(" ")));
        QCOMPARE(summary.mid(17, 2), QStringList(2, QStringLiteral(" ")));
        QCOMPARE(summary[12], QStringLiteral("$1,500.00"));
        // After the report the exchange folder is removed, both buttons are enabled again, and the
        // focus returns to Print.
        QVERIFY(!std::filesystem::exists(folder));
        QVERIFY(s.find<QPushButton>("btnCalculate")->isEnabled());
        QVERIFY(s.find<QPushButton>("btnPrint")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.find<QPushButton>("btnPrint"));
        QVERIFY(s.dialogs->problems().isEmpty());

        // Any change of a field takes Print away until the next Calculate.
        s.field(3)->setFocus();
        // Typing one more digit into field 3 clears the results and disables Print.
        TypeInto(s.field(3), QStringLiteral("0"));
        QVERIFY(!s.find<QPushButton>("btnPrint")->isEnabled());
        QCOMPARE(s.result(1), QString());
    }

    void aFailedWriteIsReportedAndPrintsNothing() {
        bool reported = false;
        CalculatorReports reports;
        reports.calcManagerReport = [&](int) { reported = true; };
        Screen s(1, reports);
        // A file where the exchange folder should be created.
        quenta::WriteFileAtomically(s.env.filePath("blocker").toStdString(), "x");
        s.g.ExchangeFolder = s.env.filePath("blocker/tavixdat").toStdString() + "/";
        s.type(1, QStringLiteral("1000"));
        s.type(2, QStringLiteral("5"));
        s.type(3, QStringLiteral("12"));
        s.click("btnCalculate");
        s.click("btnPrint");
        QVERIFY(!reported);
        const auto errors = s.dialogs->callsOf(DialogCall::Kind::Message);
        // There is one Error message naming the path and no report, and the buttons are enabled
        // again afterwards.
        QCOMPARE(errors.size(), std::size_t(1));
        QCOMPARE(errors[0].messageKind, platform::MessageKind::Error);
        QVERIFY2(errors[0].text.contains(QStringLiteral("blocker")), qPrintable(errors[0].text));
        QVERIFY(s.find<QPushButton>("btnCalculate")->isEnabled());
        QVERIFY(s.find<QPushButton>("btnGoBack")->isEnabled());
    }

    void cancelledClientInformationPrintsNothing() {
        bool reported = false;
        CalculatorReports reports;
        reports.calcManagerReport = [&](int) { reported = true; };
        Screen s(4, reports);
        // With the client cleared, Print asks for client information in a modal dialog. Escape
        // cancels it, no report runs and Print stays enabled.
        s.g.Client = {};
        s.type(1, QStringLiteral("1000"));
        s.type(2, QStringLiteral("5"));
        s.type(3, QStringLiteral("12"));
        s.type(4, QStringLiteral("12"));
        s.click("btnCalculate");
        // The callback has to be registered before the click, because the modal dialog opens
        // inside it.
        OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        s.click("btnPrint");
        QVERIFY(!reported);
        QVERIFY(s.find<QPushButton>("btnPrint")->isEnabled());
    }

    void reportBuilderGetsTheCurrencySign() {
        std::string currency;
        CalculatorReports reports;
        reports.reportBuilder = [&](const std::string& sign) { currency = sign; };
        Screen s(1, reports);
        s.g.CurrencySymbol = "$"; // captured when the screen opened
        // With a reportBuilder callback given, btnReportBuilder is enabled, unlike on the screens
        // above that were built without one.
        QVERIFY(s.find<QPushButton>("btnReportBuilder")->isEnabled());
        s.click("btnReportBuilder");
        QCOMPARE(currency, std::string("$"));
    }

    void f1OpensTheGuideAtTheCalculators() {
        MainScreen main; // installs the F1 key of the program
        // A guide beside the test program, for as long as the test runs.
        QFile guide(QCoreApplication::applicationDirPath() + QStringLiteral("/tavixpro.html"));
        // Only a guide made by the test is removed afterwards; a guide that already exists is left
        // alone.
        const bool madeGuide = !guide.exists();
        if (madeGuide) {
            QVERIFY(guide.open(QIODevice::WriteOnly));
            guide.close();
        }
        Screen s(1);
        // F1 in a field opens the guide through the dialogs at its calculators anchor, recorded as
        // one URL.
        QTest::keyClick(s.field(1), Qt::Key_F1);
        if (madeGuide) {
            guide.remove();
        }
        const QStringList urls = s.dialogs->openedUrls();
        QCOMPARE(urls.size(), 1);
        QVERIFY2(urls[0].endsWith(QStringLiteral("tavixpro.html#calculators")),
                 qPrintable(urls[0]));
    }
};

QTEST_MAIN(CalculatorScreenTest)
#include "CalculatorScreenTest.moc"
