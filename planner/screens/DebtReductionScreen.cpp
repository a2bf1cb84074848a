/*
 * Runs the debt reduction dialog as a thin view over a ReductionModel: each user command makes one
 * model call, then refresh() copies the model's texts, chart bars, month counter range, pledge
 * choice and strategy into the widgets and re-enables the controls. An Activity value (SettingUp,
 * Computing, Searching, Printing, Idle) decides which controls answer. Long model runs call back
 * through observers(), so the screen repaints its figures and pumps events, and a Go Back or close
 * during a search becomes an abort request that pump() hands to the model. Set-up runs once,
 * queued from the first showEvent into FormActivate. Closing asks the model's closing question,
 * and OpenDebtReduction copies the pledge and strategy back only on Yes.
 */
#include "planner/screens/DebtReductionScreen.h"

#include "core/files/AppPaths.h"
#include "core/plan/Real6.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/PledgeEntry.h"
#include "planner/program/QtText.h"
#include "planner/widgets/AccessKeys.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "platform/chart/ChartData.h"
#include "ui_DebtReductionScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace {

// The normal and accelerated payoff panels take their colours from the core constants; the pledge
// panel reuses the accelerated colour in applyBackground.
const QColor kNormalPanelColour(QRgb(quenta::kNormalPanelColour));
const QColor kAccelPanelColour(QRgb(quenta::kAccelPanelColour));
// The summary panel's own colour (a money green); grey without a background.
const QColor kSummaryPanelColour(0x2E, 0x6B, 0x4F);
// Used for the summary panel only when Background is 0, where its labels are also switched to
// black text.
const QColor kSummaryPanelGrey(0xC0, 0xC0, 0xC0);
// Both the chart's plain background and the start of its gradient, which ends in white.
const QColor kChartBackground(0xC0, 0xDC, 0xC0);
// The panels are redrawn this often at most while a run shows its progress.
constexpr qint64 kProgressPaintMs = 40;

// Appended to the existing tooltip of a report button whose library call is empty, so the original
// hint stays in front of it.
const QString kNotAvailable = QStringLiteral(" (not available in this version)");

// Only the WindowText role changes, which is the role a QLabel draws its text with.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

// Without setAutoFillBackground a child widget does not paint its Window colour, so the palette
// change alone would show nothing.
void FillWith(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

TFrmNewTavixIt::TFrmNewTavixIt(const quenta::PlanRecord& plan, quenta::Globals& g,
                               DebtReductionReports reports, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmNewTavixIt>()), g_(g),
      reports_(std::move(reports)), model_(plan, g.CurrencySymbol, g.Events) {
    // The window is fixed to the client size here; refreshEventLines may later make it taller to
    // hold the event and warning lines.
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setProperty("helpSection", QStringLiteral("reduction"));
    ui_->MonthCounter->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ui_->MonthCounter->setAccessibleName(QStringLiteral("Months"));
    // Must run before the accessible names below, which are the label texts with the access key
    // marker that giveAccessKeys has just added stripped off again.
    giveAccessKeys();
    ui_->RButton1->setAccessibleName(WithoutAccessKey(ui_->RB1Label1->text()));
    ui_->RButton2->setAccessibleName(WithoutAccessKey(ui_->RB2Label1->text()));
    ui_->RButton3->setAccessibleName(WithoutAccessKey(ui_->RB3Label1->text()));
    // The caption is set before nameAltPledgeButton, which builds the button's accessible name
    // from this caption.
    ui_->AltPledgeBtn->setText(Q(model_.altPledgeCaption()));
    nameAltPledgeButton();
    nameFigures();
    // A starting state only; refresh later checks whichever option the model reports.
    ui_->RButton1->setChecked(true);
    applyBackground();
    markUnavailableReports();
    connectControls();
    // Until the set-up has run, only "Go Back" answers.
    activity_ = Activity::SettingUp;
    enableControls();
}

TFrmNewTavixIt::~TFrmNewTavixIt() = default;

void TFrmNewTavixIt::giveAccessKeys() {
    // The pledge options are named by the labels beside them: their access keys choose them.
    const std::pair<QLabel*, QWidget*> captions[] = {{ui_->RB1Label1, ui_->RButton1},
                                                     {ui_->RB2Label1, ui_->RButton2},
                                                     {ui_->RB3Label1, ui_->RButton3},
                                                     {ui_->OrInLabel, ui_->MonthCounter},
                                                     {ui_->lblStrategy, ui_->cboxStrategy}};
    // Letters pair with the captions by position, one per entry, so a new caption needs a new
    // letter here; refresh sets the 'u' on RB1Label1 again, so changing that letter means changing
    // both places.
    const char keys[] = "uhdis";
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        // The buddy is what receives focus when the label's access key is pressed.
        captions[i].first->setBuddy(captions[i].second);
        captions[i].first->setText(WithAccessKey(captions[i].first->text(), QLatin1Char(keys[i])));
    }
    const std::pair<QPushButton*, char> buttons[] = {
        {ui_->btnPledgeCalc, 'r'}, {ui_->btnBuilder, 'b'},  {ui_->btnDone, 'g'},
        {ui_->btnProfile, 'f'},    {ui_->btnPayment, 'p'},  {ui_->btnBalance, 'l'},
        {ui_->btnSummary, 'm'},    {ui_->btnSummary2, 'y'}, {ui_->btnTime, 't'},
        {ui_->btnInterest, 'n'}};
    for (const auto& [button, key] : buttons) {
        button->setText(WithAccessKey(button->text(), QLatin1Char(key)));
    }
}

void TFrmNewTavixIt::nameAltPledgeButton() {
    // Read out as the second option's label followed by the amount, since the amount alone does
    // not say what it is.
    ui_->AltPledgeBtn->setAccessibleName(WithoutAccessKey(ui_->RB2Label1->text()) + u' ' +
                                         ui_->AltPledgeBtn->text());
    // It shows only its amount, which has no letter for an access key: Alt+A presses it (a
    // new caption drops the shortcut, so it is set again with every caption).
    ui_->AltPledgeBtn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    ui_->AltPledgeBtn->setAccessibleDescription(QStringLiteral("Alt+A"));
}

void TFrmNewTavixIt::nameFigures() {
    // Each figure is described by its panel and its caption (the caption is its label too);
    // the panels say which payoff they show.
    for (QWidget* panel : {ui_->CDS_Panel, ui_->MP_Panel, ui_->FPP_Panel, ui_->PledgePanel}) {
        // The prefix is the object name up to the first underscore, e.g. "MP_Panel" gives "MP",
        // and "PledgePanel", having none, gives the whole name; each panel must hold a label named
        // prefix plus "_Title", as its text is read without a check.
        const QString prefix = panel->objectName().section(u'_', 0, 0);
        const QString title = panel->findChild<QLabel*>(prefix + QStringLiteral("_Title"))->text();
        panel->setAccessibleName(title);
        for (QLabel* caption : panel->findChildren<QLabel*>()) {
            const QString name = caption->objectName();
            // A label whose name ends in "Caption" is paired with the label named without those
            // seven letters, e.g. a caption "X_MoneyPaidCaption" with "X_MoneyPaid"; labels
            // without such a partner are left alone.
            QLabel* figure = name.endsWith(QLatin1String("Caption"))
                                 ? panel->findChild<QLabel*>(name.chopped(7))
                                 : nullptr;
            if (figure) {
                caption->setBuddy(figure);
                figure->setAccessibleDescription(title + QStringLiteral(", ") +
                                                 caption->text().trimmed());
            }
        }
    }
    // The time required and the time saved are two figures each, beside their units.
    const auto describeTime = [](QLabel* title, QLabel* caption, QLabel* years, QLabel* months) {
        const QString what = title->text() + QStringLiteral(", ") + caption->text().trimmed();
        years->setAccessibleDescription(what + QStringLiteral(", years"));
        months->setAccessibleDescription(what + QStringLiteral(", months"));
    };
    describeTime(ui_->MP_Title, ui_->MP_TimeCaption, ui_->MP_Yr, ui_->MP_Mo);
    describeTime(ui_->FPP_Title, ui_->FPP_TimeCaption, ui_->FPP_YrSaved, ui_->FPP_MoSaved);
}

void TFrmNewTavixIt::connectControls() {
    connect(ui_->RButton1, &QRadioButton::clicked, this, &TFrmNewTavixIt::RButton1Click);
    connect(ui_->RButton2, &QRadioButton::clicked, this, &TFrmNewTavixIt::RButton2Click);
    connect(ui_->RButton3, &QRadioButton::clicked, this, &TFrmNewTavixIt::RButton3Click);
    // The option labels get a mouse filter so that a left click on the text chooses its option
    // (see eventFilter).
    for (QLabel* label : {ui_->RB1Label1, ui_->RB2Label1, ui_->RB3Label1}) {
        label->installEventFilter(this);
    }
    connect(ui_->AltPledgeBtn, &QPushButton::clicked, this, &TFrmNewTavixIt::AltPledgeBtnClick);
    // valueChanged fires on programmatic changes too, which is why refresh blocks this spin box's
    // signals while it sets the range and value.
    connect(ui_->MonthCounter, &QSpinBox::valueChanged, this, &TFrmNewTavixIt::MonthCounterClick);
    connect(ui_->cboxStrategy, &QComboBox::currentIndexChanged, this,
            &TFrmNewTavixIt::cboxStrategyChange);
    connect(ui_->btnPledgeCalc, &QPushButton::clicked, this, &TFrmNewTavixIt::btnPledgeCalcClick);
    connect(ui_->btnTime, &QPushButton::clicked, this, &TFrmNewTavixIt::btnTimeClick);
    connect(ui_->btnInterest, &QPushButton::clicked, this, &TFrmNewTavixIt::btnInterestClick);
    connect(ui_->btnProfile, &QPushButton::clicked, this, &TFrmNewTavixIt::btnProfileClick);
    connect(ui_->btnPayment, &QPushButton::clicked, this, &TFrmNewTavixIt::btnPaymentClick);
    connect(ui_->btnBalance, &QPushButton::clicked, this, &TFrmNewTavixIt::btnBalanceClick);
    connect(ui_->btnSummary, &QPushButton::clicked, this, &TFrmNewTavixIt::btnSummaryClick);
    connect(ui_->btnSummary2, &QPushButton::clicked, this, &TFrmNewTavixIt::btnSummary2Click);
    connect(ui_->btnBuilder, &QPushButton::clicked, this, &TFrmNewTavixIt::btnBuilderClick);
    connect(ui_->btnDone, &QPushButton::clicked, this, &TFrmNewTavixIt::btnDoneClick);
}

void TFrmNewTavixIt::applyBackground() {
    // The panels below are styled once from the setting at opening, while the installed screen
    // background reads g_.Background again through its lambda, so the globals must outlive the
    // dialog.
    const int kind = g_.Background;
    InstallScreenBackground(this, [&g = g_] { return static_cast<int>(g.Background); });
    struct PanelLook {
        QFrame* panel;
        QLabel* picture;
        QColor colour;
    };
    const PanelLook panels[] = {
        {ui_->CDS_Panel, ui_->CDS_Image, kSummaryPanelColour},
        {ui_->MP_Panel, ui_->MP_Image, kNormalPanelColour},
        {ui_->FPP_Panel, ui_->FPP_Image, kAccelPanelColour},
        {ui_->PledgePanel, ui_->PledgePanel_Image, kAccelPanelColour},
    };
    for (const PanelLook& look : panels) {
        QColor text = Qt::white;
        // With a background, each panel's picture is painted as a shade of the panel colour and
        // lowered behind the labels; without one, the picture is hidden and the plain colour
        // shows, grey with black text for the summary panel.
        if (kind != 0) {
            QImage shade(look.picture->size(), QImage::Format_RGB32);
            PaintShade(false, shade, look.colour);
            look.picture->setPixmap(QPixmap::fromImage(shade));
            look.picture->lower();
            FillWith(look.panel, look.colour);
        } else {
            look.picture->hide();
            const bool summary = look.panel == ui_->CDS_Panel;
            FillWith(look.panel, summary ? kSummaryPanelGrey : look.colour);
            text = summary ? QColor(Qt::black) : QColor(Qt::white);
        }
        for (QLabel* label : look.panel->findChildren<QLabel*>()) {
            SetTextColour(label, text);
        }
    }
    // The two sunken date and month fields read like entry fields.
    for (QLabel* field : {ui_->FutureDate, ui_->FutureMonths}) {
        FillWith(field, Qt::white);
        SetTextColour(field, Qt::black);
    }
    // Each option button stands on the panel's picture itself (it fills no square of its
    // own) and takes the picture's colour at its centre for the parts the style draws with it.
    for (QRadioButton* option : {ui_->RButton1, ui_->RButton2, ui_->RButton3}) {
        QColor behind = kAccelPanelColour;
        if (kind != 0) {
            const QPixmap pixmap = ui_->PledgePanel_Image->pixmap();
            const QImage picture = pixmap.toImage();
            const QPointF centre(option->geometry().center() - ui_->PledgePanel_Image->pos());
            // The option's centre is in logical pixels relative to the picture; scaling by the
            // pixmap's device pixel ratio finds the real pixel, e.g. centre (10, 12) at ratio 2
            // reads pixel (20, 24).
            const QPoint at = (centre * pixmap.devicePixelRatio()).toPoint();
            // A point outside the image keeps the plain accelerated colour.
            if (picture.valid(at)) {
                behind = picture.pixelColor(at);
            }
        }
        // The sampled colour is set as the Window role, but filling is switched off again so the
        // button paints no square of it.
        option->setBackgroundRole(QPalette::Window);
        FillWith(option, behind);
        option->setAutoFillBackground(false);
    }
    // These three labels sit on the screen background rather than on a panel: white over a drawn
    // background, the palette's normal text colour otherwise.
    for (QLabel* label : {ui_->lblStrategy, ui_->lblEventsLine, ui_->lblPromoWarnings}) {
        SetTextColour(label, kind != 0 ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    }
}

void TFrmNewTavixIt::markUnavailableReports() {
    // Payment and balance both depend on the one pmtBalReport call; enabling is done by
    // enableControls, this only adds the hint.
    const std::pair<QPushButton*, bool> buttons[] = {
        {ui_->btnProfile, bool(reports_.wealthBuilder)},
        {ui_->btnPayment, bool(reports_.pmtBalReport)},
        {ui_->btnBalance, bool(reports_.pmtBalReport)},
        {ui_->btnSummary, bool(reports_.summaryReport)},
        {ui_->btnSummary2, bool(reports_.summaryReport2)},
        {ui_->btnBuilder, bool(reports_.reportBuilder)},
    };
    for (const auto& [button, connected] : buttons) {
        if (!connected) {
            button->setToolTip(button->toolTip() + kNotAvailable);
        }
    }
}

// --- what the screen shows --------------------------------------------------------------

void TFrmNewTavixIt::refreshPanels() {
    // Also called mid-run by showProgress and pump, so it only copies texts and leaves the enabled
    // state and the other controls alone.
    const quenta::NormalPanelTexts& n = model_.normalPanel();
    ui_->MP_DebtFreeDate->setText(Q(n.DebtFreeDate));
    ui_->MP_MonthsRequired->setText(Q(n.MonthsRequired));
    ui_->MP_InterestPaid->setText(Q(n.InterestPaid));
    ui_->MP_MoneyPaid->setText(Q(n.MoneyPaid));
    ui_->MP_Yr->setText(Q(n.Yr));
    ui_->MP_Mo->setText(Q(n.Mo));
    const quenta::AccelPanelTexts& a = model_.accelPanel();
    ui_->FPP_DebtFreeDate->setText(Q(a.DebtFreeDate));
    ui_->FPP_MonthsRequired->setText(Q(a.MonthsRequired));
    ui_->FPP_InterestPaid->setText(Q(a.InterestPaid));
    ui_->FPP_MoneyPaid->setText(Q(a.MoneyPaid));
    ui_->FPP_MoneySaved->setText(Q(a.MoneySaved));
    ui_->FPP_YrSaved->setText(Q(a.YrSaved));
    ui_->FPP_MoSaved->setText(Q(a.MoSaved));
    const quenta::DebtSummaryTexts& s = model_.summaryTexts();
    ui_->CDS_NoOfDebts->setText(Q(s.NoOfDebts));
    ui_->CDS_StartMonth->setText(Q(s.StartMonth));
    ui_->CDS_Plan->setText(Q(s.Plan));
    ui_->CDS_Strategy->setText(Q(s.Strategy));
    ui_->CDS_Balance->setText(Q(s.Balance));
    ui_->CDS_Payments->setText(Q(s.Payments));
    ui_->CDS_PledgeMoney->setText(Q(s.PledgeMoney));
    ui_->CDS_PmtsPlusPledge->setText(Q(s.PmtsPlusPledge));
}

void TFrmNewTavixIt::refreshChart() {
    namespace chart = platform::chart;
    chart::ChartData data;
    data.kind = chart::ChartKind::Bar;
    // An empty model title leaves the chart's title list empty instead of holding one blank line.
    if (!model_.chartTitle().empty()) {
        data.title = QStringList{Q(model_.chartTitle())};
    }
    data.titleBold = true;
    data.showMarks = true;
    data.showLegend = false;
    data.markFormat = QStringLiteral("#,##0");
    data.leftAxisFormat = QStringLiteral("#,##0");
    data.background = kChartBackground;
    data.gradient = g_.Background != 0;
    data.gradientStart = kChartBackground;
    data.gradientEnd = Qt::white;
    for (const quenta::ChartBar& bar : model_.chartBars()) {
        data.points.push_back({Q(bar.label), static_cast<double>(bar.value), QColor(bar.colour)});
    }
    // Axes are drawn only when there is at least one bar.
    data.showAxes = !data.points.empty();
    const chart::ChartData& shown = ui_->Chart1->chartData();
    // pump calls this between runs, so the chart is replaced only when its title, gradient or bars
    // differ from what is already shown, which spares a redraw of an unchanged chart.
    const bool same =
        shown.title == data.title && shown.gradient == data.gradient &&
        shown.points.size() == data.points.size() &&
        std::equal(shown.points.begin(), shown.points.end(), data.points.begin(),
                   [](const chart::ChartPoint& x, const chart::ChartPoint& y) {
                       return x.label == y.label && x.value == y.value && x.color == y.color;
                   });
    if (!same) {
        ui_->Chart1->setChartData(data);
    }
}

void TFrmNewTavixIt::refresh() {
    refreshPanels();
    // The label is rebuilt from the model's caption on every refresh, so the access key has to be
    // added again each time.
    ui_->RB1Label1->setText(WithAccessKey(Q(model_.originalPledgeCaption()), QLatin1Char('u')));
    ui_->RButton1->setAccessibleName(WithoutAccessKey(ui_->RB1Label1->text()));
    ui_->AltPledgeBtn->setText(Q(model_.altPledgeCaption()));
    nameAltPledgeButton();
    ui_->FutureDate->setText(Q(model_.futureDate()));
    ui_->FutureMonths->setText(Q(model_.futureMonths()));
    ui_->FutureMonthsLabel->setText(Q(model_.futureMonthsLabel()));
    {
        // Without the blocker, setRange or setValue would emit valueChanged, call
        // MonthCounterClick and so refresh again from inside refresh.
        const QSignalBlocker block(ui_->MonthCounter);
        const quenta::MonthCounterRange& range = model_.monthCounter();
        ui_->MonthCounter->setRange(range.minimum, range.maximum);
        ui_->MonthCounter->setValue(range.position);
    }
    QRadioButton* options[] = {ui_->RButton1, ui_->RButton2, ui_->RButton3};
    // A model choice outside 1..3 is clamped before indexing, e.g. 0 checks the first option and 5
    // the third.
    const int choice = std::clamp(model_.pledgeChoice(), 1, 3);
    options[choice - 1]->setChecked(true);
    {
        const QSignalBlocker block(ui_->cboxStrategy);
        // Blocked for the same reason as the month counter; a strategy number above 6 is shown as
        // index 6.
        ui_->cboxStrategy->setCurrentIndex(std::min<int>(model_.currentStrategy(), 6));
    }
    refreshChart();
    refreshEventLines();
    // Runs last so the enabled state follows the model as it stands after the texts above.
    enableControls();
}

void TFrmNewTavixIt::refreshEventLines() {
    const QString line = Q(model_.eventsLine());
    QStringList warnings;
    for (const std::string& sentence : model_.promoWarnings()) {
        warnings << Q(sentence);
    }
    QLabel* lineLabel = ui_->lblEventsLine;
    QLabel* warningLabel = ui_->lblPromoWarnings;
    lineLabel->setText(line);
    lineLabel->setVisible(!line.isEmpty());
    warningLabel->setText(warnings.join(QLatin1Char('\n')));
    warningLabel->setVisible(!warnings.isEmpty());
    // Lines are stacked below the fixed client area; e.g. a 16-pixel events line spans rows 454 to
    // 469, height becomes 472, and with no warnings the final 4 pixels give a window 476 high.
    int height = kClientHeight;
    if (!line.isEmpty()) {
        lineLabel->setGeometry(6, height, kClientWidth - 12, lineLabel->sizeHint().height());
        height = lineLabel->geometry().bottom() + 3;
    }
    if (!warnings.isEmpty()) {
        const int width = kClientWidth - 12;
        // The warnings are wrapped to the label's width, so their height is asked for at that
        // width.
        warningLabel->setGeometry(6, height, width, warningLabel->heightForWidth(width));
        height = warningLabel->geometry().bottom() + 3;
    }
    // The extra margin is added only when at least one line is shown; with neither, the window
    // returns to exactly kClientHeight.
    if (height != kClientHeight) {
        height += 4;
    }
    // Resized only on a change, since refresh calls this after every command.
    if (size() != QSize(kClientWidth, height)) {
        setFixedSize(kClientWidth, height);
    }
}

void TFrmNewTavixIt::enableControls() {
    // Anything other than Idle disables the options, the strategy and the report buttons together.
    const bool idle = activity_ == Activity::Idle;
    const bool choices = idle && model_.choicesEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->RButton1, ui_->RButton2, ui_->RButton3, ui_->RB1Label1, ui_->RB2Label1,
             ui_->RB3Label1, ui_->AltPledgeBtn, ui_->MonthCounter, ui_->cboxStrategy, ui_->btnTime,
             ui_->btnInterest}) {
        w->setEnabled(choices);
    }
    // Recalculate needs everything the other choices need plus the model's own permission for it.
    ui_->btnPledgeCalc->setEnabled(choices && model_.recalculateEnabled());
    const bool reports = idle && model_.reportsEnabled();
    // A report button needs an idle screen, the model's consent and a non-empty library call; the
    // builder needs only the first and last.
    ui_->btnProfile->setEnabled(reports && bool(reports_.wealthBuilder));
    ui_->btnPayment->setEnabled(reports && bool(reports_.pmtBalReport));
    ui_->btnBalance->setEnabled(reports && bool(reports_.pmtBalReport));
    ui_->btnSummary->setEnabled(reports && bool(reports_.summaryReport));
    ui_->btnSummary2->setEnabled(reports && bool(reports_.summaryReport2));
    ui_->btnBuilder->setEnabled(idle && bool(reports_.reportBuilder));
    // While a run goes on, "Go Back" aborts it; only a report call shuts it off.
    ui_->btnDone->setEnabled(activity_ != Activity::Printing);
}

// --- set-up and runs ----------------------------------------------------------------------

quenta::ReductionModel::Observers TFrmNewTavixIt::observers() {
    quenta::ReductionModel::Observers o;
    // Both progress callbacks share this one lambda, which ignores the progress values and answers
    // false each time.
    o.normalProgress = [this](const quenta::PayoffProgress&) {
        showProgress();
        return false;
    };
    o.accelProgress = o.normalProgress;
    // The model calls this between its runs; it is where queued user input, including Go Back, is
    // handled.
    o.pump = [this] { pump(); };
    return o;
}

void TFrmNewTavixIt::showProgress() {
    // Inside a run only painting happens; clicks wait for the pump between runs.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Throttles repainting, e.g. with callbacks every 10 ms only about every fourth repaints;
    // lastProgressPaint_ starts at 0, so the first callback always paints.
    if (now - lastProgressPaint_ < kProgressPaintMs) {
        return;
    }
    lastProgressPaint_ = now;
    refreshPanels();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmNewTavixIt::pump() {
    refreshPanels();
    refreshChart();
    // Unlike showProgress, this takes user input as well, which is how a Go Back click can set
    // abortPending_ while the model is still working.
    QCoreApplication::processEvents();
    if (abortPending_) {
        // The flag is cleared before the model is told, so each request reaches the model once.
        abortPending_ = false;
        model_.requestAbort();
        refreshPanels();
    }
}

void TFrmNewTavixIt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (setUpDone_) {
        return; // a dialog of the program closing over the screen sets up nothing again
    }
    if (const QScreen* s = screen()) {
        // Centres the window on the usable area of its screen before the set-up starts.
        move(s->availableGeometry().center() - rect().center());
    }
    // Queued so the window is shown and painted before the long set-up blocks in FormActivate.
    QMetaObject::invokeMethod(this, &TFrmNewTavixIt::FormActivate, Qt::QueuedConnection);
}

void TFrmNewTavixIt::FormActivate() {
    if (setUpDone_) {
        return;
    }
    // Set before anything runs, so a show or a second call during the processEvents calls below
    // cannot start the set-up again.
    setUpDone_ = true;
    const QString file = Q(g_.StatusFileText);
    setWindowTitle(file.isEmpty() ? QStringLiteral("Debt Reduction")
                                  : QStringLiteral("Debt Reduction (") + file + QLatin1Char(')'));
    activity_ = Activity::SettingUp;
    enableControls();
    // Lets the disabled controls and the new title paint before model_.setUp holds the event loop.
    QCoreApplication::processEvents();
    model_.setUp(observers());
    finishActivity();
    // The keyboard starts on the pledge options (or on "Go Back" when there is no choice).
    QRadioButton* options[] = {ui_->RButton1, ui_->RButton2, ui_->RButton3};
    QWidget* first = options[std::clamp(model_.pledgeChoice(), 1, 3) - 1];
    (first->isEnabled() ? first : ui_->btnDone)->setFocus();
}

void TFrmNewTavixIt::finishActivity() {
    // Input still queued from the run is taken while the screen is still busy, as its
    // controls show it: idle with the controls not yet enabled, a click would be lost.
    QCoreApplication::processEvents();
    activity_ = Activity::Idle;
    // A request left over from a run that ended on its own must not abort the next one.
    abortPending_ = false;
    refresh();
    // The model's refusal, if it has one, is shown only after the screen is idle and refreshed.
    showNeverEnding();
    // Set when a close was asked for during set-up or by the close box while a run went on; the
    // screen closes now that the run is over.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        requestClose();
    }
}

void TFrmNewTavixIt::showNeverEnding() {
    // A warning appears only when refusal() holds a text; otherwise nothing is shown.
    if (const auto why = model_.refusal()) {
        platform::Dialogs().messageBox(platform::MessageKind::Warning, Q(*why), platform::ButtonOk);
    }
}

// --- pledge options and strategy ---------------------------------------------------------

void TFrmNewTavixIt::RButton1Click() {
    // Each option slot passes its 1-based number; refresh then checks whichever option the model
    // reports.
    model_.clickOption(1);
    refresh();
}

void TFrmNewTavixIt::RButton2Click() {
    model_.clickOption(2);
    refresh();
}

void TFrmNewTavixIt::RButton3Click() {
    model_.clickOption(3);
    refresh();
}

bool TFrmNewTavixIt::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on an enabled option label acts as a click on its option; the event is
    // still passed on, not consumed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && label->isEnabled()) {
            if (label == ui_->RB1Label1) {
                RButton1Click();
            } else if (label == ui_->RB2Label1) {
                RButton2Click();
            } else if (label == ui_->RB3Label1) {
                RButton3Click();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmNewTavixIt::AltPledgeBtnClick() {
    // The current amount is handed to AskPledgeMoney to edit in place; the model changes only when
    // the dialog returns true.
    std::int64_t amount = model_.altPledge();
    if (AskPledgeMoney(amount, Q(g_.CurrencySymbol))) {
        // Amounts above the 32-bit range are capped, e.g. 3,000,000,000 becomes 2,147,483,647.
        model_.changeAltPledge(static_cast<std::int32_t>(
            std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max())));
    }
    // Runs on a cancel too, and the keyboard returns to the option in use rather than to the
    // amount button.
    refresh();
    QRadioButton* options[] = {ui_->RButton1, ui_->RButton2, ui_->RButton3};
    options[std::clamp(model_.pledgeChoice(), 1, 3) - 1]->setFocus();
}

void TFrmNewTavixIt::MonthCounterClick(int position) {
    // Reached only on the user's changes, as refresh blocks the spin box's signals while it sets
    // it.
    model_.clickMonthCounter(position);
    refresh();
}

void TFrmNewTavixIt::cboxStrategyChange(int index) {
    // The combo reports -1 when it has no current item; that is ignored.
    if (index < 0) {
        return;
    }
    model_.changeStrategy(static_cast<std::uint8_t>(index));
    refresh();
}

void TFrmNewTavixIt::btnPledgeCalcClick() {
    // Option 3 runs as a search, the only activity that Go Back can abort; the other options run
    // as a plain computation.
    activity_ = model_.pledgeChoice() == 3 ? Activity::Searching : Activity::Computing;
    enableControls();
    // Lets the disabled controls paint before recalculate holds the event loop.
    QCoreApplication::processEvents();
    model_.recalculate(observers());
    finishActivity();
    // Recalculate is done with until the plan changes: the keyboard stays on the option in use.
    if (!isVisible()) {
        return;
    }
    QRadioButton* options[] = {ui_->RButton1, ui_->RButton2, ui_->RButton3};
    options[std::clamp(model_.pledgeChoice(), 1, 3) - 1]->setFocus();
}

void TFrmNewTavixIt::btnAbortCalcClick(bool thenClose) {
    // A close request, once made, is kept even when this call itself asks for none.
    closeAfterRun_ = closeAfterRun_ || thenClose;
    // Only a search can be aborted, and only once: a second press while one is pending or already
    // taken changes nothing more.
    if (activity_ != Activity::Searching || abortPending_ || model_.abortRequested()) {
        return;
    }
    platform::Dialogs().warningSound();
    // The model takes the request at its next pump, between two trials of the search.
    abortPending_ = true;
}

// --- chart --------------------------------------------------------------------------------

void TFrmNewTavixIt::btnTimeClick() {
    // The model switches what the chart shows and refresh redraws it; focus goes to the chart it
    // changed.
    model_.showTime();
    refresh();
    ui_->Chart1->setFocus();
}

void TFrmNewTavixIt::btnInterestClick() {
    model_.showInterest();
    refresh();
    ui_->Chart1->setFocus();
}

// --- reports ------------------------------------------------------------------------------

void TFrmNewTavixIt::runLibraryCall(QPushButton* button, const std::function<void()>& call) {
    // The pending events are processed first so the wait cursor shows before the screen turns
    // busy.
    button->setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Printing disables every control, "Go Back" included, until the call returns.
    activity_ = Activity::Printing;
    enableControls();
    QCoreApplication::processEvents();
    call();
    QCoreApplication::processEvents();
    button->unsetCursor();
    // Idle is set before refresh, so the controls it enables again follow the model.
    activity_ = Activity::Idle;
    QCoreApplication::processEvents();
    refresh();
    button->setFocus();
}

void TFrmNewTavixIt::printReport(quenta::PlanReport report, QPushButton* button,
                                 const std::function<void()>& call) {
    // Nothing happens when the call is empty or ClientInfoBeforePrint returns false.
    if (!call || !ClientInfoBeforePrint(g_)) {
        return;
    }
    // Copied before the run, so the same folder is both written and cleared afterwards.
    const std::filesystem::path folder = g_.ExchangeFolder;
    runLibraryCall(button, [&] {
        bool ok = true;
        try {
            // The override cursor is restored on both the success and the failure path, so an
            // error does not leave it stuck.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            quenta::WritePlanReportFiles(report, folder, model_, g_.Client, g_.WealthRate);
            QApplication::restoreOverrideCursor();
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            platform::Dialogs().messageBox(
                platform::MessageKind::Error,
                QStringLiteral("The report files could not be written.\n\n") + Q(e.what()),
                platform::ButtonOk);
            ok = false;
        }
        // The library is called only when every report file was written.
        if (ok) {
            call();
        }
        // The exchange folder is cleared after each attempt, whether the report ran or failed.
        try {
            quenta::ClearExchangeFolder(folder);
        } catch (const std::exception&) {
            // Left-over files are replaced by the next report; nothing the user can act on.
        }
    });
}

void TFrmNewTavixIt::btnProfileClick() {
    // An empty library call is passed on as an empty function, so printReport returns at once; the
    // lambda refers to the member itself, which lives as long as the screen.
    const auto& call = reports_.wealthBuilder;
    printReport(quenta::PlanReport::Profile, ui_->btnProfile,
                call ? std::function<void()>([&] { call(g_.CurrencySymbol, g_.WealthRate); })
                     : std::function<void()>());
}

void TFrmNewTavixIt::btnPaymentClick() {
    // The payment and balance buttons share one library call and differ only in its argument and
    // the report files written.
    const auto& call = reports_.pmtBalReport;
    printReport(quenta::PlanReport::PaymentSchedule, ui_->btnPayment,
                call ? std::function<void()>([&] { call(0); }) : std::function<void()>());
}

void TFrmNewTavixIt::btnBalanceClick() {
    const auto& call = reports_.pmtBalReport;
    printReport(quenta::PlanReport::BalanceReport, ui_->btnBalance,
                call ? std::function<void()>([&] { call(1); }) : std::function<void()>());
}

void TFrmNewTavixIt::btnSummaryClick() {
    printReport(quenta::PlanReport::PayoffSummary1, ui_->btnSummary, reports_.summaryReport);
}

void TFrmNewTavixIt::btnSummary2Click() {
    printReport(quenta::PlanReport::PayoffSummary2, ui_->btnSummary2, reports_.summaryReport2);
}

void TFrmNewTavixIt::btnBuilderClick() {
    // The builder bypasses printReport: there is no client information check and no report files
    // are written or cleared.
    if (!reports_.reportBuilder) {
        return;
    }
    runLibraryCall(ui_->btnBuilder, [this] { reports_.reportBuilder(g_.CurrencySymbol); });
}

// --- closing ------------------------------------------------------------------------------

void TFrmNewTavixIt::btnDoneClick() {
    // While busy, "Go Back" becomes an abort, and it closes the screen afterwards only when
    // pressed during set-up.
    if (busy()) {
        btnAbortCalcClick(activity_ == Activity::SettingUp);
        return;
    }
    requestClose();
}

void TFrmNewTavixIt::reject() {
    // Esc follows the same rule as "Go Back".
    if (busy()) {
        btnAbortCalcClick(activity_ == Activity::SettingUp);
        return;
    }
    requestClose();
}

void TFrmNewTavixIt::closeEvent(QCloseEvent* event) {
    // Always ignored: a close is done through requestClose and done(), and during any run the
    // close box asks for an abort and a close once it ends.
    event->ignore();
    if (busy()) {
        btnAbortCalcClick(true);
        return;
    }
    requestClose();
}

void TFrmNewTavixIt::requestClose() {
    if (FormCloseQuery()) {
        // Every confirmed close, Esc included, ends as Accepted; whether the plan is updated is
        // told by updateMainScreen_ instead.
        done(QDialog::Accepted);
    }
}

bool TFrmNewTavixIt::FormCloseQuery() {
    // Cleared on each query, so a Yes never remains from an earlier question that was cancelled.
    updateMainScreen_ = false;
    const quenta::ClosingQuestion question = model_.closingQuestion();
    // Without changes the screen closes with no question and no update.
    if (question.changes == 0) {
        return true;
    }
    auto& dialogs = platform::Dialogs();
    dialogs.warningSound();
    switch (dialogs.messageBox(platform::MessageKind::Confirmation, Q(question.text),
                               platform::ButtonYes | platform::ButtonNo | platform::ButtonCancel)) {
    case platform::ButtonYes:
        updateMainScreen_ = true;
        return true;
    case platform::ButtonNo:
        return true;
    default:
        // Cancel, or any other answer, keeps the screen open.
        return false;
    }
}

void OpenDebtReduction(quenta::PlanRecord& plan, quenta::Globals& g,
                       const DebtReductionReports& reports) {
    // The screen lives on the stack and exec blocks until it closes; the active window, if any, is
    // its parent.
    TFrmNewTavixIt screen(plan, g, reports, QApplication::activeWindow());
    screen.exec();
    if (screen.updateMainScreen()) {
        // The pledge on show is converted with DoubleToReal6 before it is written into the plan.
        plan.setPledge(quenta::DoubleToReal6(screen.model().currentPledge()));
        plan.setStrategy(screen.model().currentStrategy());
    }
}
