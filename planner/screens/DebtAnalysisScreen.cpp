/*
 * TWhatif is the what-if screen for one debt of a plan. It shows the debt record, one panel per
 * scenario, a bar chart and buttons, all read from AnalysisModel. The runs start only after the
 * window first appears: `showEvent` queues `FormActivate`, which calls `model_.activate`. While
 * the runs go on, the model calls back through `observers()`: `progress` repaints the panel of a
 * scenario that ended, and `pump` repaints everything and processes events at most once per 40 ms.
 * During a report call, `inReportCall_` disables the buttons and blocks closing.
 * `OpenDebtAnalysis` shows the screen modally only when the plan has records.
 */
#include "planner/screens/DebtAnalysisScreen.h"

#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/WholeNumberDialog.h"
#include "planner/program/QtText.h"
#include "planner/widgets/AccessKeys.h"
#include "planner/widgets/BackgroundGradient.h"
#include "planner/widgets/ShadedPanel.h"
#include "platform/DialogService.h"
#include "platform/WebPages.h"
#include "platform/chart/ChartData.h"
#include "ui_DebtAnalysisScreen.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>

#include <array>
#include <filesystem>

using quenta::AnalysisScenario;

namespace {

// Base fixed size; when the plan has events, a note strip is added below, giving a height of 454 +
// 34 = 488.
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 454;
// While the scenarios run, the panels and the window are brought up to date this often.
constexpr qint64 kRefreshMilliseconds = 40;
const QColor kDebtPanelColour(0xC0, 0xC0, 0xC0);
const QColor kChartBackground(0xFF, 0xFA, 0xCD);

// `QColor::fromRgb(QRgb)` ignores alpha, so the colour is always opaque.
QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Setting WindowText in the palette makes the panel's labels draw in `text`.
void SetPanelColours(ShadedPanel* panel, const QColor& colour, const QColor& text, bool shaded) {
    panel->setColour(colour);
    panel->setShaded(shaded);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, text);
    panel->setPalette(palette);
}

struct PanelLabels {
    QLabel* title;
    QLabel* totalPayments;
    QLabel* interestPaid;
    QLabel* moneyPaid;
    QLabel* averagePayment;
    QLabel* moneySaved;
    QLabel* yearsSaved;
    QLabel* monthsSaved;
};

// Indexed by the scenario's numeric value, in the same order as the panels array in the
// constructor. The first entry has an average-payment label and no saved labels; the others have
// the reverse. Missing labels are nullptr, and SetText skips them.
std::array<PanelLabels, quenta::kScenarioCount> PanelsOf(const Ui::TWhatif& ui) {
    return {{
        {ui.lblSPTitle, ui.lblSPTotalPayments, ui.lblSPInterestPaid, ui.lblSPMoneyPaid,
         ui.lblSPAvgPmt, nullptr, nullptr, nullptr},
        {ui.lblSPPTitle, ui.lblSPPTotalPayments, ui.lblSPPInterestPaid, ui.lblSPPMoneyPaid, nullptr,
         ui.lblSPPMoneySaved, ui.lblSPPYr, ui.lblSPPMo},
        {ui.lblCPTitle, ui.lblCPTotalPayments, ui.lblCPInterestPaid, ui.lblCPMoneyPaid, nullptr,
         ui.lblCPMoneySaved, ui.lblCPYr, ui.lblCPMo},
        {ui.lblCPPTitle, ui.lblCPPTotalPayments, ui.lblCPPInterestPaid, ui.lblCPPMoneyPaid, nullptr,
         ui.lblCPPMoneySaved, ui.lblCPPYr, ui.lblCPPMo},
    }};
}

// Only changed text is set, so the frequent repaints during runs leave unchanged labels alone.
void SetText(QLabel* label, const std::string& text) {
    if (label != nullptr) {
        const QString q = Q(text);
        if (label->text() != q) {
            label->setText(q);
        }
    }
}

} // namespace

TWhatif::TWhatif(const quenta::PlanRecord& plan, int debt, quenta::Globals& g,
                 AnalysisReportCalls calls, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TWhatif>()),
      model_(plan, debt, g.CurrencySymbol, g.StatusFileText, g.Events), g_(g),
      calls_(std::move(calls)) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (g.Events.empty()) {
        setFixedSize(kClientWidth, kClientHeight);
    } else {
        // Two lines below the panels tell what the plan's events mean for the debt shown.
        constexpr int kNoteHeight = 34;
        setFixedSize(kClientWidth, kClientHeight + kNoteHeight);
        eventsNote_ = new QLabel(this);
        eventsNote_->setObjectName(QStringLiteral("lblEventsNote"));
        eventsNote_->setWordWrap(true);
        // The note sits just under the base height, inset 8 px on each side.
        eventsNote_->setGeometry(8, kClientHeight, kClientWidth - 16, kNoteHeight - 4);
    }
    // Modal to the main screen only: the report preview, a window of its own, takes input
    // while this screen waits for the report call to end.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(Q(model_.caption()));
    // F1 opens the user guide at this screen's section.
    setProperty("helpSection", QStringLiteral("analysis"));
    giveAccessKeys();

    InstallScreenBackground(this, [&g] { return static_cast<int>(g.Background); });
    const bool shaded = g.Background != 0;
    SetPanelColours(ui->pnlDebt, kDebtPanelColour, Qt::black, shaded);
    const std::array<ShadedPanel*, quenta::kScenarioCount> panels = {ui->pnlSP, ui->pnlSPP,
                                                                     ui->pnlCP, ui->pnlCPP};
    // Each scenario panel takes the model's colour for that scenario, with white text.
    for (AnalysisScenario s : quenta::kAllScenarios) {
        SetPanelColours(panels[static_cast<std::size_t>(s)], Rgb(quenta::ScenarioColour(s)),
                        Qt::white, shaded);
    }

    // `showButtonStates` keeps this button disabled without a report builder; the tooltip says
    // why.
    if (!calls_.reportBuilder) {
        ui->btnReportBuilder->setToolTip(
            QStringLiteral("Change the report settings (the report builder is not part of this "
                           "installation)"));
    }

    connect(ui->btnPrev, &QPushButton::clicked, this, &TWhatif::btnPrevClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &TWhatif::btnNextClick);
    connect(ui->btnPlusAmount, &QPushButton::clicked, this, &TWhatif::btnPlusAmountClick);
    connect(ui->btnTime, &QPushButton::clicked, this, &TWhatif::btnTimeClick);
    connect(ui->btnInterest, &QPushButton::clicked, this, &TWhatif::btnInterestClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TWhatif::btnPrintClick);
    connect(ui->btnReportBuilder, &QPushButton::clicked, this, &TWhatif::btnReportBuilderClick);
    connect(ui->btnHelp, &QPushButton::clicked, this, &TWhatif::btnHelpClick);
    connect(ui->btnGoBack, &QPushButton::clicked, this, &TWhatif::btnGoBackClick);

    // Centres the window on the usable area of its screen.
    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }
    // First paint, before any run has started.
    showAll();
}

TWhatif::~TWhatif() = default;

void TWhatif::giveAccessKeys() {
    // The plus amount's button shows only the amount: its caption's key presses it.
    ui->lblPlusAmount->setBuddy(ui->btnPlusAmount);
    ui->lblPlusAmount->setText(WithAccessKey(ui->lblPlusAmount->text(), QLatin1Char('u')));
    const std::pair<QPushButton*, char> buttons[] = {
        {ui->btnPrev, 'p'},     {ui->btnNext, 'n'},  {ui->btnTime, 't'},
        {ui->btnInterest, 'i'}, {ui->btnPrint, 'r'}, {ui->btnReportBuilder, 'b'},
        {ui->btnHelp, 'h'},     {ui->btnGoBack, 'g'}};
    for (const auto& [button, key] : buttons) {
        button->setText(WithAccessKey(button->text(), QLatin1Char(key)));
    }
}

void TWhatif::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // `activated_` ensures the runs start once even if the window is shown again.
    if (!activated_) {
        activated_ = true;
        // The runs start once the window is on the screen.
        QTimer::singleShot(0, this, &TWhatif::FormActivate);
    }
}

void TWhatif::reject() {
    if (inReportCall_) {
        return; // the report's preview is open; its window closes first
    }
    // Asks the runs to stop before the dialog closes.
    model_.requestStop();
    QDialog::reject();
}

quenta::AnalysisModel::Observers TWhatif::observers() {
    // Invalidating the timer makes the first pump repaint at once.
    sinceRefresh_.invalidate();
    quenta::AnalysisModel::Observers o;
    o.progress = [this](AnalysisScenario s, bool ended) {
        if (ended) {
            showPanel(s);
        }
    };
    o.pump = [this] {
        // Throttle example: pumps at 10 ms and 25 ms after a refresh return early; one at 45 ms
        // repaints and restarts the timer.
        if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < kRefreshMilliseconds) {
            return;
        }
        showAll();
        // Lets input such as Go Back be handled while the runs continue.
        QCoreApplication::processEvents();
        sinceRefresh_.start();
    };
    return o;
}

void TWhatif::FormActivate() {
    setWindowTitle(Q(model_.caption()));
    model_.activate(observers());
    showAll();
}

void TWhatif::ShowDebtRecord() {
    const quenta::DebtPanelTexts t = model_.texts().debt;
    ui->lblRecord->setText(
        QStringLiteral("Record %1 of %2").arg(Q(t.recordIndex), Q(t.recordCount)));
    SetText(ui->lblName, t.name);
    SetText(ui->lblApr, t.apr);
    SetText(ui->lblBalance, t.balance);
    SetText(ui->lblPayment, t.payment);
    SetText(ui->lblMinPmt, t.minPayment);
    SetText(ui->lblPmtPct, t.payRatio);
}

void TWhatif::showPanel(AnalysisScenario scenario) {
    const auto i = static_cast<std::size_t>(scenario);
    const quenta::ScenarioPanelTexts t = model_.texts().panels[i];
    // `PanelsOf` builds all four entries each call; only entry `i` is used.
    const PanelLabels labels = PanelsOf(*ui)[i];
    SetText(labels.title, t.title);
    SetText(labels.totalPayments, t.totalPayments);
    SetText(labels.interestPaid, t.interestPaid);
    SetText(labels.moneyPaid, t.moneyPaid);
    SetText(labels.averagePayment, t.averagePayment);
    SetText(labels.moneySaved, t.moneySaved);
    SetText(labels.yearsSaved, t.yearsSaved);
    SetText(labels.monthsSaved, t.monthsSaved);
}

void TWhatif::ShowScenarioChart() {
    platform::chart::ChartData data;
    data.kind = platform::chart::ChartKind::Bar;
    data.title = QStringList{Q(model_.chartTitle())};
    for (const quenta::AnalysisBar& bar : model_.chartBars()) {
        data.points.push_back({Q(bar.label), bar.value, Rgb(bar.colour)});
    }
    data.showMarks = true;
    data.markFormat = QStringLiteral("#,##0");
    data.leftAxisFormat = QStringLiteral("#,##0");
    data.background = kChartBackground;
    data.gradient = g_.Background != 0;
    data.gradientStart = kChartBackground;
    data.gradientEnd = Qt::white;

    auto* chart = ui->chtScenarios;
    const platform::chart::ChartData& shown = chart->chartData();
    // Unchanged data is not passed to `setChartData`, so the chart is not reset on every pump.
    // Only the title, background, gradient and point labels and values are compared, not point
    // colours.
    bool same = shown.title == data.title && shown.points.size() == data.points.size() &&
                shown.gradient == data.gradient && shown.background == data.background;
    for (std::size_t i = 0; same && i < data.points.size(); ++i) {
        same = shown.points[i].label == data.points[i].label &&
               shown.points[i].value == data.points[i].value;
    }
    if (!same) {
        chart->setChartData(data);
    }
    // Visibility is applied on every call, even when the data is unchanged.
    chart->setVisible(model_.chartShown());
}

void TWhatif::showButtonStates() {
    const quenta::DebtButtons b = model_.debtButtons();
    ui->btnPrev->setEnabled(b.prev);
    ui->btnNext->setEnabled(b.next);
    // During a report call, every button except Prev and Next is off.
    const bool idle = !inReportCall_;
    ui->btnInterest->setEnabled(b.interest && idle);
    ui->btnTime->setEnabled(idle);
    ui->btnPlusAmount->setEnabled(idle);
    ui->btnHelp->setEnabled(idle);
    ui->btnGoBack->setEnabled(idle);
    ui->btnPrint->setEnabled(idle && model_.reportEnabled());
    // The report builder also stays off while the model is running.
    ui->btnReportBuilder->setEnabled(idle && calls_.reportBuilder && !model_.running());
}

void TWhatif::showAll() {
    const quenta::AnalysisScreenTexts t = model_.texts();
    ui->btnPlusAmount->setText(Q(t.plusCaption));
    // The accessible name joins the label's text, without its access-key mark, with the amount
    // shown on the button.
    ui->btnPlusAmount->setAccessibleName(WithoutAccessKey(ui->lblPlusAmount->text()) + u' ' +
                                         Q(t.plusCaption));
    ShowDebtRecord();
    for (AnalysisScenario s : quenta::kAllScenarios) {
        showPanel(s);
    }
    ShowScenarioChart();
    showButtonStates();
    if (eventsNote_ != nullptr) {
        SetText(eventsNote_, model_.eventsNote());
    }
}

void TWhatif::afterStep(QPushButton* pressed, QPushButton* other) {
    // A keyboard user can go on pressing Enter; at the first or last debt the focus moves to
    // the button that still leads somewhere.
    if (!pressed->isEnabled()) {
        // Example: at the last debt Next is disabled, so focus moves to Prev; with a single debt
        // both are off, so focus goes to Go Back.
        if (other->isEnabled()) {
            other->setFocus();
        } else {
            ui->btnGoBack->setFocus();
        }
    }
}

void TWhatif::btnPrevClick() {
    // Each step gets fresh observers, which also resets the repaint throttle.
    model_.prevDebt(observers());
    showAll();
    afterStep(ui->btnPrev, ui->btnNext);
}

void TWhatif::btnNextClick() {
    model_.nextDebt(observers());
    showAll();
    afterStep(ui->btnNext, ui->btnPrev);
}

void TWhatif::btnPlusAmountClick() {
    int value = model_.plusAmount();
    // Four digits matches the 0 to 9999 range; the dialog starts at the current amount, and
    // cancelling leaves the model unchanged.
    if (!AskInteger(QStringLiteral("New Plus Amount"),
                    QStringLiteral("Enter a number between 0 and 9999"), 4, value)) {
        return;
    }
    model_.changePlusAmount(value, observers());
    showAll();
}

void TWhatif::btnTimeClick() {
    // Only the chart depends on this choice, so only the chart is redrawn.
    model_.showTime();
    ShowScenarioChart();
}

void TWhatif::btnInterestClick() {
    model_.showInterest();
    ShowScenarioChart();
}

void TWhatif::setReportButtonsEnabled(bool enabled) {
    // Re-enabling calls `showButtonStates` afterwards, so buttons that the model or a missing
    // report builder keeps off are turned off again.
    for (QPushButton* b : {ui->btnTime, ui->btnInterest, ui->btnPlusAmount, ui->btnPrint,
                           ui->btnReportBuilder, ui->btnGoBack, ui->btnHelp}) {
        b->setEnabled(enabled);
    }
    if (enabled) {
        showButtonStates();
    }
}

void TWhatif::btnPrintClick() {
    if (!model_.reportEnabled() || !calls_.debtAnalysisReport) {
        return;
    }
    // The client-info dialog appears when the client's name is blank or the plan asks for it on
    // every print.
    if (quenta::ClientNameBlank(g_.Client) || g_.ViewClientInfoOnPrint) {
        // The report follows whatever the dialog's answer.
        ShowClientInfoDialog(g_);
    }
    QPushButton* button = ui->btnPrint;
    button->setCursor(Qt::WaitCursor);
    // Events are processed so the wait cursor appears before the files are written.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const std::filesystem::path folder = g_.ExchangeFolder;
    try {
        // If any of the three steps throws, the report is not called and the exchange folder is
        // left as it is.
        quenta::WriteClientFile(folder, g_.Client);
        quenta::EnsureExchangeFolder(folder);
        model_.writeSummary(folder);
    } catch (const std::exception& e) {
        button->unsetCursor();
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return;
    }

    // Set before the call so `reject` ignores close requests while the report's preview is open.
    inReportCall_ = true;
    setReportButtonsEnabled(false);
    calls_.debtAnalysisReport();
    try {
        // Clearing happens after the report returns; a failure here is only a warning.
        quenta::ClearExchangeFolder(folder);
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Warning, Q(e.what()),
                                       platform::ButtonOk);
    }
    QCoreApplication::processEvents();
    button->unsetCursor();
    inReportCall_ = false;
    setReportButtonsEnabled(true);
}

void TWhatif::btnReportBuilderClick() {
    if (!calls_.reportBuilder) {
        return;
    }
    // The wait cursor is shown on the Print button for this call as well.
    QPushButton* cursorOn = ui->btnPrint;
    cursorOn->setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    inReportCall_ = true;
    setReportButtonsEnabled(false);
    calls_.reportBuilder(g_.CurrencySymbol);
    cursorOn->unsetCursor();
    inReportCall_ = false;
    setReportButtonsEnabled(true);
}

void TWhatif::btnHelpClick() {
    platform::OpenWebPage(platform::WebPage::OnlineHelp);
}

void TWhatif::btnGoBackClick() {
    // Goes through `reject`, the same path as closing the window, so the runs are asked to stop.
    reject();
}

void OpenDebtAnalysis(int debt, const quenta::PlanRecord& plan, quenta::Globals& g,
                      const AnalysisReportCalls& calls, QWidget* parent) {
    // A plan with no records opens no screen.
    if (plan.count() < 1) {
        return;
    }
    TWhatif screen(plan, debt, g, calls, parent);
    // `exec` blocks until the screen closes; the screen is destroyed on return.
    screen.exec();
}
