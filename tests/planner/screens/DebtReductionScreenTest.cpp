/*
 * Qt Test checks for the debt reduction screen (`TFrmNewTavixIt`), run on plans built in memory or
 * read from reference files. `PlanOf` and `Household` build plan records. `Screen` opens the form
 * over a fresh test environment with scripted dialogs and gives lookups by object name.
 * `ReportCalls` stands in for the report exports: it records each call and lists the exchange
 * folder at that moment, so a test can see which files existed before the folder was cleared.
 * Tests that go through `MainScreen` use `FromMainScreen`, which drives the modal screen once it
 * is set up and returns after it closes, so they can check what is carried back to the main
 * screen.
 */
#include "planner/screens/DebtReductionScreen.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Real6.h"
#include "planner/program/QtText.h"
#include "platform/chart/ChartWidget.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

using platform::DialogCall;

namespace {

// One creditor of a test plan; a loan pays its minimum.
struct Debt {
    const char* name;
    double apr;
    double balance;
    double payment;
    // True makes the debt a loan: its minimum is its whole payment and its kind is 0. A card gets
    // kind 1 and half its payment as minimum.
    bool loan = false;
};

// Starts from `InitPlanRecord`, fixes the start at January 2024, and fills one slot per debt in
// the order given, so the list order is the order the screen receives.
quenta::PlanRecord PlanOf(std::initializer_list<Debt> debts, double pledge = 0) {
    quenta::PlanRecord r;
    quenta::InitPlanRecord(r);
    r.setStartMonth(1);
    r.setStartYear(2024);
    r.setPledge(quenta::DoubleToReal6(pledge));
    int i = 0;
    for (const Debt& d : debts) {
        r.setName(i, d.name);
        r.setApr(i, quenta::DoubleToReal6(d.apr));
        r.setBalance(i, quenta::DoubleToReal6(d.balance));
        r.setPayment(i, quenta::DoubleToReal6(d.payment));
        // A card's minimum is half its payment, so Visa at 120 gets 60. A loan's minimum equals
        // its payment.
        const double minimum = d.loan ? d.payment : d.payment / 2;
        r.setMinPayment(i, quenta::DoubleToReal6(minimum));
        // The ratio is payment over balance; for Visa it is 120 / 4000 = 0.03. A zero balance
        // would give an infinite or NaN ratio, so every debt passed needs a nonzero balance.
        r.setPayRatio(i, quenta::DoubleToReal6(d.payment / d.balance));
        r.setKind(i, d.loan ? 0 : 1);
        ++i;
    }
    // The count is set only after the loop, so it equals the number of slots just filled.
    r.setCount(i);
    return r;
}

// Three cards in APR order, pledge 100.
quenta::PlanRecord Household() {
    // Totals the setup test expects: balances 4000 + 900 + 9000 = 13,900, payments 120 + 45 + 300
    // = 465, and with the pledge of 100, 565.
    return PlanOf({{"Visa", 21, 4000, 120}, {"Store", 18, 900, 45}, {"Car", 7, 9000, 300, true}},
                  100);
}

// The report calls, each recording the exchange files it found.
struct ReportCalls {
    // Call names in the order the exports were called; tests compare the whole list, so an extra
    // call fails them.
    QStringList calls;
    // Overwritten on each call, so it holds the listing taken at the most recent call.
    QStringList filesAtCall;
    // Copied from the context when `Screen` is built; a later change to `context.g.ExchangeFolder`
    // is not seen here.
    std::filesystem::path folder;

    QStringList infoSum; // the lines of info.sum when it was there

    // Runs inside the export callback, while the exchange files are still on disk, because the
    // screen clears the folder after the export returns.
    void record(const QString& call) {
        calls << call;
        const QDir dir(QString::fromStdString(folder.string()));
        filesAtCall = dir.entryList(QDir::Files);
        QFile info(dir.filePath("info.sum"));
        // When `info.sum` is missing, `infoSum` keeps whatever an earlier call stored.
        if (info.open(QIODevice::ReadOnly)) {
            // The file is read as Latin-1 and split on CRLF, so index 1 is the second line of the
            // summary.
            infoSum = QString::fromLatin1(info.readAll()).split("\r\n");
        }
    }
    // Each lambda captures `this`, so this object must outlive the form holding them. `Screen`
    // declares `calls` before `form`, which destroys the form first.
    DebtReductionReports reports() {
        DebtReductionReports r;
        r.pmtBalReport = [this](int kind) { record(QStringLiteral("PmtBalReport(%1)").arg(kind)); };
        r.summaryReport = [this] { record(QStringLiteral("SummaryReport")); };
        r.summaryReport2 = [this] { record(QStringLiteral("SummaryReport2")); };
        r.wealthBuilder = [this](const std::string& currency, double rate) {
            // The rate is printed with `arg`'s default format, e.g. `WealthBuilder($,7.9)`.
            record(QStringLiteral("WealthBuilder(%1,%2)").arg(Q(currency)).arg(rate));
        };
        r.reportBuilder = [this](const std::string& currency) {
            record(QStringLiteral("ReportBuilder(%1)").arg(Q(currency)));
        };
        return r;
    }
};

// The screen on its own, set up, over a fresh environment with scripted dialogs.
struct Screen {
    // Order matters: the context is initialised and given events and a client name before the form
    // is built. The folder is copied before `reports()` builds the lambdas. `FormActivate` after
    // `show` runs the screen's setup. When `connected` is false, an empty `DebtReductionReports`
    // is passed, which the unconnected test expects to leave the report buttons disabled.
    explicit Screen(const quenta::PlanRecord& plan, bool connected = true,
                    quenta::PlanEvents events = {}) {
        InitialiseContext(context);
        context.g.Events = std::move(events);
        // With a client name on file, the report test expects no client dialog to appear before an
        // export.
        context.g.Client.ClientFirstName = "Ann";
        context.g.Client.ClientLastName = "Lee";
        calls.folder = context.g.ExchangeFolder;
        form = std::make_unique<TFrmNewTavixIt>(
            plan, context.g, connected ? calls.reports() : DebtReductionReports{});
        form->show();
        form->FormActivate();
    }
    // `findChild` gives null for an unknown name or wrong type, and callers dereference the result
    // at once.
    template <class T> T* find(const char* name) {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    // What the label shows (its access key mark left out).
    QString text(const char* name) { return find<QLabel>(name)->text().remove(QLatin1Char('&')); }
    // Clicks synchronously, so anything the button starts, including a search or an export, has
    // finished when this returns.
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // Chart point values in order: index 0 is the minimum payment plan, index 1 the accelerated
    // plan, as the chart tests compare them.
    std::vector<double> bars() {
        std::vector<double> values;
        for (const auto& p : find<platform::chart::ChartWidget>("Chart1")->chartData().points) {
            values.push_back(p.value);
        }
        return values;
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    PlannerContext context;
    ReportCalls calls;
    // Declared last, so it is destroyed first, before `calls`, whose lambdas it holds.
    std::unique_ptr<TFrmNewTavixIt> form;
};

// An unreadable file stops the whole run with `qFatal`. Malformed JSON yields an empty object,
// whose missing keys read as 0 through `toInteger`.
QJsonObject ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Formats a whole-dollar reference value with the same `CurrencyIntText` call the labels are
// compared against, so the check is on text.
QString Money(const QJsonValue& v) {
    return Q(quenta::CurrencyIntText("$", v.toInteger()));
}

QString Count(const QJsonValue& v) {
    return Q(quenta::IntText(v.toInteger()));
}

// The five report buttons that tests expect enabled or disabled together. `btnBuilder` is not in
// this list, so loops over it never check that button.
const char* const kReportButtons[] = {"btnProfile", "btnPayment", "btnBalance", "btnSummary",
                                      "btnSummary2"};

} // namespace

// Each private slot is one test case. A slot ending in `_data` supplies the rows for the slot of
// the same name without the suffix.
class DebtReductionScreenTest : public QObject {
    Q_OBJECT

    // Opens the debt reduction screen from the main screen's button on a plan file and runs
    // `drive` on it; returns once the screen has closed.
    static void FromMainScreen(MainScreen& s, const quenta::PlanRecord& plan,
                               const std::function<void(TFrmNewTavixIt&)>& drive) {
        // Writes the plan to a file and answers the open-file dialog with its path, so `OpenPlan`
        // loads it as a user would.
        s.dialogs->answerFile(WritePlan(s.env.filePath("plan.qnta"), plan));
        s.form().OpenPlan();
        // Replaces the hook so the main screen's button opens the real screen, but with empty
        // reports, so no exports are recorded here.
        s.form().hooks().debtReduction = [&s](quenta::PlanRecord& p) {
            OpenDebtReduction(p, s.context.g, {});
        };
        // Once the screen has set itself up, the test drives it.
        WhenModal(
            [](QWidget* modal) {
                // `drive` runs only once the screen is visible and no longer busy, which means its
                // setup has finished.
                auto* screen = qobject_cast<TFrmNewTavixIt*>(modal);
                return screen && screen->isVisible() && !screen->busy();
            },
            [drive](QWidget* modal) { drive(*static_cast<TFrmNewTavixIt*>(modal)); });
        // The click blocks while the modal screen runs, so this returns only after `drive` has
        // closed it.
        s.find<QPushButton>("MultipleBtn")->click();
    }

private slots:
    // The events are a 300 lump sum in February 2024 and a March 2024 rate change on Store to
    // 24.99 with the flag set; the test's own note reads that flag as deferred interest.
    void planEventsShowTheirLineAndPromotionalWarningsBelowTheFigures() {
        // The store card's promotion ends in March 2024 with deferred interest: it is not
        // paid off by then.
        Screen s(Household(), true,
                 {{2024, 2, quenta::PlanEventKind::LumpSum, 300.0},
                  {2024, 3, quenta::PlanEventKind::RateChange, 0.0, "Store", 24.99, true}});
        auto* line = s.find<QLabel>("lblEventsLine");
        auto* warnings = s.find<QLabel>("lblPromoWarnings");
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), Q(s.form->model().eventsLine()));
        QVERIFY(!line->text().isEmpty());
        const auto sentences = s.form->model().promoWarnings();
        QVERIFY(!sentences.empty());
        QVERIFY(warnings->isVisible());
        // The warnings label holds one line per sentence from the model, joined with newlines.
        QCOMPARE(warnings->text().split(QLatin1Char('\n')).size(), int(sentences.size()));
        QCOMPARE(warnings->text().split(QLatin1Char('\n')).first(), Q(sentences.front()));
        // The window grows to hold both, whole.
        QVERIFY(s.form->height() > 454);
        QCOMPARE(s.form->width(), 632);
        for (QLabel* label : {line, warnings}) {
            QVERIFY(label->geometry().bottom() < s.form->height());
            // A wrapping label must be at least as tall as its text needs at its width, so no line
            // is cut off.
            QVERIFY(label->height() >= label->heightForWidth(label->width()) || !label->wordWrap());
        }
        QVERIFY(warnings->geometry().top() > line->geometry().bottom());
        // `FiguresNotHeard` must report nothing for the screen with both extra labels shown.
        QCOMPARE(FiguresNotHeard(s.form.get()), QStringList());
        // Without events neither shows.
        Screen plain(Household());
        QVERIFY(!plain.find<QLabel>("lblEventsLine")->isVisible());
        QVERIFY(!plain.find<QLabel>("lblPromoWarnings")->isVisible());
    }

    void setUpShowsTheSummaryBothPayoffsAndTheChart() {
        Screen s(Household());
        QCOMPARE(s.form->size(), QSize(632, 454));
        QCOMPARE(s.text("CDS_NoOfDebts"), QStringLiteral("3"));
        // The expected text has two spaces between the month and the year.
        QCOMPARE(s.text("CDS_StartMonth"), QStringLiteral("Jan  2024"));
        QCOMPARE(s.text("CDS_Plan"), QStringLiteral("Immediate"));
        QCOMPARE(s.text("CDS_Strategy"), QStringLiteral("APR"));
        QCOMPARE(s.text("CDS_Balance"), QStringLiteral("$13,900"));
        QCOMPARE(s.text("CDS_Payments"), QStringLiteral("$465"));
        QCOMPARE(s.text("CDS_PledgeMoney"), QStringLiteral("$100"));
        QCOMPARE(s.text("CDS_PmtsPlusPledge"), QStringLiteral("$565"));
        // The option 1 label quotes the plan's own pledge of 100 from `Household`.
        QCOMPARE(s.text("RB1Label1"), QStringLiteral("Use Original Pledge Money of $100"));
        QCOMPARE(s.find<QPushButton>("AltPledgeBtn")->text(), QStringLiteral("$0"));
        QVERIFY(s.find<QRadioButton>("RButton1")->isChecked());
        const quenta::ReductionModel& m = s.form->model();
        QCOMPARE(s.text("MP_MonthsRequired"), Q(quenta::IntText(m.norm().NormMonths)));
        QCOMPARE(s.text("FPP_MonthsRequired"), Q(quenta::IntText(m.accel().AccelMonths)));
        // The label must hold an amount, not be blank and not be a bare currency sign.
        QVERIFY(!s.text("FPP_MoneySaved").isEmpty() && s.text("FPP_MoneySaved") != "$");
        // With the default time view, the bars are the month counts, normal payoff first and
        // accelerated second.
        QCOMPARE(s.bars(),
                 (std::vector<double>{double(m.norm().NormMonths), double(m.accel().AccelMonths)}));
        QCOMPARE(s.find<platform::chart::ChartWidget>("Chart1")->chartData().title,
                 QStringList{"  Length in Months"});
        // Recalculate is disabled while option 1 is selected, since its figures are already on
        // screen.
        QVERIFY(!s.find<QPushButton>("btnPledgeCalc")->isEnabled());
        for (const char* name : kReportButtons) {
            QVERIFY2(s.find<QPushButton>(name)->isEnabled(), name);
        }
        QVERIFY(s.find<QPushButton>("btnDone")->isEnabled());
        // Tab reaches every control (the options as one group, moved in with the arrow keys).
        for (const char* name :
             {"RButton1", "AltPledgeBtn", "MonthCounter", "btnPledgeCalc", "cboxStrategy",
              "btnProfile", "btnPayment", "btnBalance", "btnSummary", "btnSummary2", "btnBuilder",
              "btnTime", "btnInterest", "btnDone"}) {
            // Each listed control must accept Tab focus; the radio buttons are listed once, as
            // `RButton1`.
            QVERIFY2(s.find<QWidget>(name)->focusPolicy() & Qt::TabFocus, name);
        }

        // A dialog closing over the screen sets nothing up again.
        s.click("AltPledgeBtn");
        s.dialogs->answerText("40");
        s.dialogs->clearCalls();
        // Hiding and showing again stands in for the screen being re-shown after a dialog. The
        // label must still quote the original 100, showing that setup did not run again.
        s.form->hide();
        s.form->show();
        QCoreApplication::processEvents();
        QCOMPARE(s.text("RB1Label1"), QStringLiteral("Use Original Pledge Money of $100"));
    }

    void chartButtonsShowTimeAndInterest() {
        Screen s(Household());
        const quenta::ReductionModel& m = s.form->model();
        s.click("btnInterest");
        const auto& interest = s.find<platform::chart::ChartWidget>("Chart1")->chartData();
        QCOMPARE(interest.title, QStringList{"  Interest Cost"});
        // After `btnInterest`, the bars are the two interest totals, in the same
        // normal-then-accelerated order.
        QCOMPARE(s.bars(), (std::vector<double>{double(m.norm().NormInterest),
                                                double(m.accel().AccelInterest)}));
        // Each plan keeps its own bar colour: the normal plan first, the accelerated plan second.
        QCOMPARE(interest.points[0].color, QColor(0x800000));
        QCOMPARE(interest.points[1].color, QColor(0x008080));
        s.click("btnTime");
        QCOMPARE(s.bars(),
                 (std::vector<double>{double(m.norm().NormMonths), double(m.accel().AccelMonths)}));
    }

    // The figures on screen against the independently computed reference results.
    void figuresEqualTheCommandLine_data() {
        // `plan` names a reference plan and its `.expected` folder of results; `target` is the
        // month count entered for option 3.
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("target");
        QTest::newRow("sample10, 12 months") << "sample10" << 12;
        QTest::newRow("sample10, 146 months") << "sample10" << 146;
        QTest::newRow("ties-deferred, 31 months") << "ties-deferred" << 31;
        QTest::newRow("search fallback, 30 months") << "gen-search-fallback" << 30;
        QTest::newRow("gen-30, 64 months") << "gen-30" << 64;
    }
    void figuresEqualTheCommandLine() {
        QFETCH(QString, plan);
        QFETCH(int, target);
        // `QUENTA_TEST_DATA` is a string literal joined to the suffix at compile time.
        const QString folder = QStringLiteral(QUENTA_TEST_DATA "/reference/");
        const QJsonObject payoff = ReadJson(folder + plan + ".expected/payoff-schedule.json");
        const QJsonObject found =
            ReadJson(folder + plan + QStringLiteral(".expected/target-%1.json").arg(target));

        MainScreen main;
        main.dialogs->answerFile(folder + plan + ".qnta");
        main.form().OpenPlan();
        // The hook only copies the record the main screen hands over, without opening the screen.
        // The screen is then built directly on that copy.
        quenta::PlanRecord sorted;
        main.form().hooks().debtReduction = [&sorted](quenta::PlanRecord& p) { sorted = p; };
        main.find<QPushButton>("MultipleBtn")->click();

        Screen s(sorted);
        QCOMPARE(s.text("CDS_Balance"), Money(payoff["totalBalance"]));
        QCOMPARE(s.text("CDS_Payments"), Money(payoff["totalPayments"]));
        QCOMPARE(s.text("CDS_PmtsPlusPledge"), Money(payoff["paymentsPlusPledge"]));
        QCOMPARE(s.text("MP_MonthsRequired"), Count(payoff["normMonths"]));
        QCOMPARE(s.text("MP_InterestPaid"), Money(payoff["normInterest"]));
        QCOMPARE(s.text("MP_MoneyPaid"), Money(payoff["normPaid"]));
        QCOMPARE(s.text("FPP_MonthsRequired"), Count(payoff["accelMonths"]));
        QCOMPARE(s.text("FPP_InterestPaid"), Money(payoff["accelInterest"]));
        QCOMPARE(s.text("FPP_MoneyPaid"), Money(payoff["accelPaid"]));
        // Money saved is checked as the reference normal total minus the reference accelerated
        // total.
        QCOMPARE(s.text("FPP_MoneySaved"),
                 Q(quenta::CurrencyIntText("$", payoff["normPaid"].toInteger() -
                                                    payoff["accelPaid"].toInteger())));

        // Option 3 is chosen first, then the target months; `FutureMonths` must follow the
        // counter.
        s.find<QRadioButton>("RButton3")->click();
        s.find<QSpinBox>("MonthCounter")->setValue(target);
        QVERIFY(s.find<QRadioButton>("RButton3")->isChecked());
        QCOMPARE(s.text("FutureMonths"), QString::number(target));
        // Recalculate searches for the pledge that pays off in `target` months. Both the pledge
        // and the months must match the reference target file.
        s.click("btnPledgeCalc");
        QCOMPARE(s.text("CDS_PledgeMoney"), Money(found["pledge"]));
        QCOMPARE(s.text("FPP_MonthsRequired"), Count(found["accelMonths"]));
        QVERIFY(s.dialogs->problems().isEmpty());
    }

    void oneDebtPaidInItsFirstMonthFixesTheCounterAtOne() {
        // A balance of 50 against a payment of 100 is cleared in the first month. Both plans
        // therefore take 1 month, and the counter's range shrinks to 1..1.
        Screen s(PlanOf({{"Small", 12, 50, 100}}));
        auto* counter = s.find<QSpinBox>("MonthCounter");
        QCOMPARE(counter->minimum(), 1);
        QCOMPARE(counter->maximum(), 1);
        QCOMPARE(counter->value(), 1);
        QCOMPARE(s.bars(), (std::vector<double>{1, 1}));
    }

    // Option 2 chosen but not recalculated: the screen closes at once and changes nothing.
    void optionTwoWithoutRecalculateChangesNothing() {
        MainScreen s;
        FromMainScreen(s, Household(), [&s](TFrmNewTavixIt& screen) {
            // The answer is queued before the click, so the pledge dialog returns 150 when it
            // opens.
            s.dialogs->answerText("150");
            screen.findChild<QPushButton*>("AltPledgeBtn")->click();
            QCOMPARE(screen.findChild<QPushButton*>("AltPledgeBtn")->text(), "$150");
            // Entering an alternate pledge selects option 2, enables Recalculate and disables the
            // reports until it is run.
            QVERIFY(screen.findChild<QRadioButton*>("RButton2")->isChecked());
            QVERIFY(screen.findChild<QPushButton*>("btnPledgeCalc")->isEnabled());
            QVERIFY(!screen.findChild<QPushButton*>("btnPayment")->isEnabled());
            // Cleared so the check after closing sees only the messages raised by Done.
            s.dialogs->clearCalls();
            screen.findChild<QPushButton*>("btnDone")->click();
        });
        QVERIFY(s.dialogs->messageTexts().isEmpty());
        // The main screen still shows 100 and no modified mark, since the unrecalculated change is
        // dropped.
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$100"));
        QCOMPARE(s.find<QLabel>("pnlModified")->text(), QString());
    }

    // The three closing questions letter for letter; Yes carries the change back, No leaves
    // the main screen as it was.
    void closingQuestionCarriesTheChangesBack_data() {
        // `pledge` sets an alternate pledge of 150 and `strategy` picks strategy index 3. `answer`
        // is the button given to the second closing question, and `question` is its exact expected
        // text.
        QTest::addColumn<bool>("pledge");
        QTest::addColumn<bool>("strategy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        // The trailing spaces before the newline are part of the expected message.
        const QString tail = QStringLiteral(
            "Would you like to update the Main Screen with these new changes?       \n");
        const QString pledgeLines = QStringLiteral("Current Pledge Money:  $150\n"
                                                   "Original Pledge Money:  $100\n\n");
        const QString strategyLines = QStringLiteral("Current Strategy:  Lowest Balance First\n"
                                                     "Original Strategy:  Annual Percentage "
                                                     "Rate\n\n");
        const QString one = QStringLiteral("The following change has been made:\n\n");
        const QString both = QStringLiteral("The following changes have been made:\n\n");
        QTest::newRow("pledge, Yes")
            << true << false << int(platform::ButtonYes) << one + pledgeLines + tail;
        QTest::newRow("pledge, No")
            << true << false << int(platform::ButtonNo) << one + pledgeLines + tail;
        QTest::newRow("strategy, Yes")
            << false << true << int(platform::ButtonYes) << one + strategyLines + tail;
        // With both changes, the heading becomes plural and the pledge lines come before the
        // strategy lines.
        QTest::newRow("both, Yes") << true << true << int(platform::ButtonYes)
                                   << both + pledgeLines + strategyLines + tail;
    }
    void closingQuestionCarriesTheChangesBack() {
        QFETCH(bool, pledge);
        QFETCH(bool, strategy);
        QFETCH(int, answer);
        QFETCH(QString, question);
        MainScreen s;
        FromMainScreen(s, Household(), [&](TFrmNewTavixIt& screen) {
            if (pledge) {
                s.dialogs->answerText("150");
                screen.findChild<QPushButton*>("AltPledgeBtn")->click();
            }
            if (strategy) {
                // Index 3 is the lowest-balance strategy; the summary label must switch to its
                // short name.
                screen.findChild<QComboBox*>("cboxStrategy")->setCurrentIndex(3);
                QCOMPARE(screen.findChild<QLabel*>("CDS_Strategy")->text(), "LowBal");
            }
            // Recalculate has to run before closing, so there are computed changes to carry back.
            screen.findChild<QPushButton*>("btnPledgeCalc")->click();
            QVERIFY(!screen.findChild<QPushButton*>("btnPledgeCalc")->isEnabled());
            s.dialogs->clearCalls();
            // Cancel keeps the screen open; the second answer decides.
            s.dialogs->answerButton(platform::ButtonCancel);
            screen.findChild<QPushButton*>("btnDone")->click();
            QVERIFY(screen.isVisible());
            s.dialogs->answerButton(platform::MessageButton(answer));
            // Escape asks the same question again, and the queued answer from the test row settles
            // it.
            QTest::keyClick(&screen, Qt::Key_Escape);
        });
        const auto questions = s.dialogs->callsOf(DialogCall::Kind::Message);
        // Two questions were asked, one per close attempt; the second is checked letter for
        // letter.
        QCOMPARE(int(questions.size()), 2);
        QCOMPARE(questions[1].text, question);
        QCOMPARE(questions[1].messageKind, platform::MessageKind::Confirmation);
        QCOMPARE(questions[1].buttons,
                 platform::ButtonYes | platform::ButtonNo | platform::ButtonCancel);
        // One warning sound per question.
        QCOMPARE(s.dialogs->warningSounds(), 2);

        // Yes carries back whatever changed and marks the plan Modified. No leaves the pledge at
        // 100, the strategy at index 0 and the mark blank.
        const bool yes = answer == platform::ButtonYes;
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(),
                 yes && pledge ? QStringLiteral("$150") : QStringLiteral("$100"));
        QCOMPARE(s.find<QComboBox>("cboxStrategy")->currentIndex(), yes && strategy ? 3 : 0);
        QCOMPARE(s.find<QLabel>("pnlModified")->text(),
                 yes ? QStringLiteral("Modified") : QString());
        if (yes && strategy) {
            // The main grid is now in lowest-balance order.
            QCOMPARE(s.context.g.Creditors.CreditorName[0], std::string("Store"));
            QCOMPARE(s.context.g.Creditors.CreditorName[1], std::string("Visa"));
        }
    }

    // Each report button writes client.dat and its exchange files, calls its export, and
    // clears the exchange folder afterwards; with a name on file no client dialog appears.
    void reportButtonsWriteTheirFilesAndCallTheirExport_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("files");
        // Every report except the builder expects client.dat plus three summary files. The payment
        // and balance tables add three text files, and the profile adds two data files.
        const QStringList summary{"client.dat", "info.sum", "cname.sum", "int.sum"};
        const QStringList tables = summary + QStringList{"JANPMT.TXT", "DECBAL.TXT", "Year02.TXT"};
        QTest::newRow("payment") << "btnPayment"
                                 << "PmtBalReport(0)" << tables;
        QTest::newRow("balance") << "btnBalance"
                                 << "PmtBalReport(1)" << tables;
        QTest::newRow("summary I") << "btnSummary"
                                   << "SummaryReport" << summary;
        QTest::newRow("summary II") << "btnSummary2"
                                    << "SummaryReport2" << summary;
        QTest::newRow("profile") << "btnProfile"
                                 << "WealthBuilder($,7.9)"
                                 << summary + QStringList{"wealth.dat", "taglist.dat"};
        QTest::newRow("builder") << "btnBuilder"
                                 << "ReportBuilder($)" << QStringList{};
    }
    void reportButtonsWriteTheirFilesAndCallTheirExport() {
        QFETCH(QString, button);
        QFETCH(QString, call);
        QFETCH(QStringList, files);
        Screen s(Household());
        // A client dialog would wait for an answer: close it, and remember it appeared.
        bool dialogShown = false;
        // Polls every 5 ms for a modal dialog and closes any it finds, so a stray dialog cannot
        // block `click`; the flag records that one appeared.
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&dialogShown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        watch.start();
        auto* pressed = s.find<QPushButton>(button.toLatin1().constData());
        pressed->click();
        // Exactly one export, the one for this button.
        QCOMPARE(s.calls.calls, QStringList{call});
        for (const QString& file : files) {
            QVERIFY2(s.calls.filesAtCall.contains(file), qPrintable(file));
        }
        // `filesAtCall` must be empty for the builder row, which covers a folder that is missing
        // as well as an empty one.
        if (files.isEmpty()) {
            QVERIFY(s.calls.filesAtCall.isEmpty());
        }
        // The exchange folder is removed after the export returns.
        QVERIFY(!std::filesystem::exists(s.context.g.ExchangeFolder));
        QVERIFY(pressed->isEnabled());
        // Focus returns to the pressed button.
        QCOMPARE(QApplication::focusWidget(), pressed);
        QVERIFY(!dialogShown);
        QVERIFY(s.dialogs->calls().empty());
    }

    // The client dialog before a report sets nothing up again: the report shows the pledge on
    // screen, not the plan's own.
    void reportAfterTheClientDialogShowsThePledgeOnScreen() {
        Screen s(Household());
        // This setting makes a client dialog appear before the report; `OnNextModal` confirms it
        // with OK.
        s.context.g.ViewClientInfoOnPrint = true;
        s.dialogs->answerText("150");
        s.click("AltPledgeBtn");
        s.click("btnPledgeCalc");
        OnNextModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("btnOK")->click(); });
        s.click("btnSummary2");
        QCOMPARE(s.calls.calls, QStringList{"SummaryReport2"});
        // The second line of info.sum carries the 150 on screen, not the plan's own 100.
        QCOMPARE(s.calls.infoSum.value(1), QStringLiteral("Pledge Money:  $150"));
        QCOMPARE(s.text("CDS_PledgeMoney"), QStringLiteral("$150"));
        // The option 1 label still quotes 100, so the client dialog did not rerun the setup.
        QCOMPARE(s.text("RB1Label1"), QStringLiteral("Use Original Pledge Money of $100"));
    }

    void unconnectedReportsStayDisabledAndSaySo() {
        // With no report callbacks, these buttons are disabled and their tooltips say the report
        // is not available.
        Screen s(Household(), false);
        for (const char* name : {"btnProfile", "btnPayment", "btnBuilder"}) {
            auto* b = s.find<QPushButton>(name);
            QVERIFY2(!b->isEnabled(), name);
            QVERIFY2(b->toolTip().contains("not available"), name);
        }
    }

    // A folder that cannot be created: the error names the file, no export runs, and the
    // screen stays usable.
    void failedExchangeWriteShowsTheReasonAndKeepsTheScreen() {
        Screen s(Household());
        const QString blocker = s.env.filePath("blocker");
        // The temporary `QFile` creates an empty file named `blocker` and closes when the
        // statement ends. A folder path beneath that file cannot be created.
        QFile(blocker).open(QIODevice::WriteOnly);
        s.context.g.ExchangeFolder = (blocker + "/tavixdat").toStdString();
        s.click("btnSummary");
        QVERIFY(s.calls.calls.isEmpty());
        const QStringList messages = s.dialogs->messageTexts();
        QCOMPARE(messages.size(), 1);
        // The error message must name the path part that blocked creation.
        QVERIFY2(messages[0].contains("blocker"), qPrintable(messages[0]));
        QCOMPARE(s.dialogs->callsOf(DialogCall::Kind::Message)[0].messageKind,
                 platform::MessageKind::Error);
        QVERIFY(s.find<QPushButton>("btnSummary")->isEnabled());
        QVERIFY(s.find<QComboBox>("cboxStrategy")->isEnabled());
        QVERIFY(s.form->isVisible());
    }

    // "Go Back" during a search aborts it: option 3 waits for Recalculate, no reports, and
    // nothing is carried back.
    void goBackAbortsASearch() {
        Screen s(Household());
        // Setting the counter selects option 3, as the later `RButton3` check shows.
        s.find<QSpinBox>("MonthCounter")->setValue(5);
        bool busyAtAbort = false;
        // A zero-delay timer fires while the Recalculate click is still running the search. It
        // records that the screen is busy, then presses Done.
        QTimer::singleShot(0, s.form.get(), [&] {
            busyAtAbort = s.form->busy();
            s.click("btnDone");
        });
        s.click("btnPledgeCalc");
        QVERIFY(busyAtAbort);
        // The abort gives one warning sound and no message.
        QCOMPARE(s.dialogs->warningSounds(), 1);
        QVERIFY(s.form->isVisible());
        QVERIFY(s.find<QRadioButton>("RButton3")->isChecked());
        QVERIFY(s.find<QPushButton>("btnPledgeCalc")->isEnabled());
        // With the search aborted, no pledge is found and the label shows question marks; the
        // reports stay disabled.
        QCOMPARE(s.text("CDS_PledgeMoney"), QStringLiteral("???"));
        for (const char* name : kReportButtons) {
            QVERIFY2(!s.find<QPushButton>(name)->isEnabled(), name);
        }
        // The second Done closes the screen, since no search is running now.
        s.click("btnDone");
        QVERIFY(!s.form->isVisible());
        QVERIFY(s.dialogs->messageTexts().isEmpty());
        QVERIFY(!s.form->updateMainScreen());
    }

    void closeBoxDuringASearchAbortsThenCloses() {
        Screen s(Household());
        s.find<QSpinBox>("MonthCounter")->setValue(5);
        // The close box is pressed mid-search through the same zero-delay timer. The search is
        // aborted and the screen then closes without asking anything.
        QTimer::singleShot(0, s.form.get(), [&] { s.form->close(); });
        s.click("btnPledgeCalc");
        QCOMPARE(s.dialogs->warningSounds(), 1);
        QVERIFY(!s.form->isVisible());
        QVERIFY(s.dialogs->messageTexts().isEmpty());
    }

    void debtNeverPaidOffIsNamedAndBlocksTheReports() {
        // Payday's interest is 10,000 × 0.24 / 12 = 200 a month against a payment of 10. As a
        // loan, its minimum is that same 10, so it is never paid off.
        Screen s(PlanOf({{"Visa", 18, 1000, 60}, {"Payday", 24, 10000, 10, true}}));
        const QStringList messages = s.dialogs->messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("Payday"));
        QVERIFY(messages[0].contains("payment does not cover the interest"));
        QCOMPARE(s.text("MP_DebtFreeDate"), QStringLiteral("Never"));
        // With no payoff date, the month and money figures show dashes.
        QCOMPARE(s.text("MP_MonthsRequired"), QStringLiteral("-"));
        QCOMPARE(s.text("MP_MoneyPaid"), QStringLiteral("-"));
        for (const char* name : kReportButtons) {
            QVERIFY2(!s.find<QPushButton>(name)->isEnabled(), name);
        }
        // Recalculate stays disabled as well, so only Done and Escape remain usable.
        QVERIFY(!s.find<QPushButton>("btnPledgeCalc")->isEnabled());
        QVERIFY(s.find<QPushButton>("btnDone")->isEnabled());
        QTest::keyClick(s.form.get(), Qt::Key_Escape);
        QVERIFY(!s.form->isVisible());
    }
};

// Generates `main`, which creates the application and runs every test slot. The `.moc` include is
// needed because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(DebtReductionScreenTest)
#include "DebtReductionScreenTest.moc"
