/*
 * Runs the planner's main window: it wires up the form's widgets and menus, shows the plan held in
 * ctx_.g, and writes the user's changes back to it. The constructor takes widget pointers from the
 * generated form and connects menus and controls. It then creates the creditor and interest
 * dialogs and the CSV commands, loads preferences and paths, and starts an empty plan. The Show
 * methods copy plan state into the controls. Change handlers store the new value and mark the plan
 * modified, and the plan's OnModifiedChanged hook updates the Modified panel. The destructor
 * unhooks that callback and saves the remembered paths.
 */
#include "planner/main-screen/MainScreen.h"

#include "core/files/AppPaths.h"
#include "core/plan/MoneyText.h"
#include "core/plan/StrategyText.h"
#include "planner/dialogs/CreditorDialog.h"
#include "planner/dialogs/InterestRateDialog.h"
#include "planner/dialogs/PledgeEntry.h"
#include "planner/main-screen/CreditorGrid.h"
#include "planner/main-screen/CsvTransfer.h"
#include "planner/program/HelpLinks.h"
#include "planner/program/ProgramLook.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "platform/DrawnIcon.h"
#include "ui_MainScreen.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <utility>

namespace {

// This is the first year in the start-year list, which runs to five years past the current one.
constexpr int kFirstYear = 1990;
// The creditor grid shows ten whole rows inside its frame; the frame's width is the style's,
// so the grid's height is the one size the form file cannot fix.
constexpr int kVisibleRows = 10;
// This must match the row height CreditorGrid sets for itself.
constexpr int kRowHeight = 20;

} // namespace

TMainForm::TMainForm(PlannerContext& context, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TMainForm>()), ctx_(context) {
    setObjectName(QStringLiteral("MainForm")); // before the form, which names it only when unnamed
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    ui->setupUi(this);

    cboxStartMonth = ui->cboxStartMonth;
    cboxStartYear = ui->cboxStartYear;
    cboxStrategy = ui->cboxStrategy;
    btnPledgeMoney = ui->btnPledgeMoney;
    cboxPlan = ui->cboxPlan;
    sgridCreditorInfo = ui->sgridCreditorInfo;
    btnAdd = ui->btnAdd;
    btnEdit = ui->btnEdit;
    btnDelete = ui->btnDelete;
    btnSort = ui->btnSort;
    btnMoveUp = ui->btnMoveUp;
    btnMoveDn = ui->btnMoveDn;
    lblStartHere = ui->lblStartHere;
    imgStartHere = ui->imgStartHere;
    TotalBar = ui->TotalBar;
    lblTotalCount = ui->lblTotalCount;
    lblTotalBalance = ui->lblTotalBalance;
    lblTotalPayment = ui->lblTotalPayment;
    IndividualBtn = ui->IndividualBtn;
    MultipleBtn = ui->MultipleBtn;
    btnEvents = ui->btnEvents;
    imgBackground = ui->imgBackground;
    pnlFileName = ui->pnlFileName;
    pnlModified = ui->pnlModified;

    menuNew = ui->menuNew;
    menuOpen = ui->menuOpen;
    menuClientInfo = ui->menuClientInfo;
    menuPrintWorksheet = ui->menuPrintWorksheet;
    menuPrintBudget = ui->menuPrintBudget;
    menuSave = ui->menuSave;
    menuSaveAs = ui->menuSaveAs;
    menuDelete = ui->menuDelete;
    menuExit = ui->menuExit;
    menuDollarSign = ui->menuDollarSign;
    menuPoundSign = ui->menuPoundSign;
    menuViewClientInfo = ui->menuViewClientInfo;
    menuReportBuilder = ui->menuReportBuilder;
    menuSetInterest = ui->menuSetInterest;
    menuTools = ui->menuTools;
    menuCompareStrategies = ui->menuCompareStrategies;
    menuPlan = ui->menuPlan;
    menuEvents = ui->menuEvents;
    menuReviewProgress = ui->menuReviewProgress;
    menuReviewHistory = ui->menuReviewHistory;
    menuOnlineHelp = ui->menuOnlineHelp;
    menuFaq = ui->menuFaq;
    menuFacebook = ui->menuFacebook;
    menuAbout = ui->menuAbout;

    setUpMenus();
    setUpControls();
    // Both dialogs have the form as parent, which owns them.
    creditorDialog_ = new TCreditorInfo(this);
    interestDialog_ = new TSetInterest(ctx_, this);
    // setUpControls must run before this line: it creates gridText_, which the transfer keeps by
    // reference.
    csvTransfer_ = new CsvTransfer(*this, *gridText_, menuTools);
    connectPreferenceMenus();

    quenta::Globals& g = ctx_.g;
    // The hook is set before the reset below, so every change of the modified state from here on
    // reaches the panel.
    g.OnModifiedChanged = [this](bool modified) { setModifiedPanel(modified); };

    // Creation: preferences and paths, the year list, the kinds, the start year.
    applyStartPreferences();
    runFileStep([&] { quenta::LoadPaths(g, ctx_.dataFolder); });
    // Without a remembered folder, the file dialogs start in the data folder.
    if (g.CurrentDir.empty()) {
        g.CurrentDir = ctx_.dataFolder.string();
    }
    LoadWebAddresses(g.PathsIniName);
    // The list must be filled before FixStartYear, which looks the year up in it.
    for (int year = kFirstYear; year <= quenta::CurrentYear() + 5; ++year) {
        cboxStartYear->addItem(QString::number(year));
    }
    g.Creditors.CreditorKind.fill(0);
    FixStartYear();

    // Plan commands start disabled; EnablePlanButtons turns the same set back on.
    DisablePlanButtons();
    quenta::ResetPlanState(g);
    ShowPlanSettings();
    g.PlanFileName.clear();
    ShowFileName();
    quenta::ClearModified(g);
    quenta::InitPlanRecord(g.PlanBuffer);
    ShowTotals();
    selectRowQuietly(0);

    // The form is fixed to its size hint only after setUpControls has given the grid its final
    // height.
    setFixedSize(sizeHint());
}

TMainForm::~TMainForm() {
    // The callback captures this, so it is cleared first to keep anything from reaching the panel
    // while the form is destroyed.
    ctx_.g.OnModifiedChanged = nullptr;
    try {
        quenta::SavePaths(ctx_.g);
    } catch (const std::exception&) {
        // The program is ending; the folder is remembered next time it can be written.
    }
}

void TMainForm::setUpMenus() {
    connect(menuNew, &QAction::triggered, this, &TMainForm::NewPlan);
    connect(menuOpen, &QAction::triggered, this, &TMainForm::OpenPlan);
    connect(menuPrintWorksheet, &QAction::triggered, this, &TMainForm::menuPrintWorksheetClick);
    connect(menuPrintBudget, &QAction::triggered, this, &TMainForm::menuPrintBudgetClick);
    connect(menuSave, &QAction::triggered, this, &TMainForm::SavePlan);
    connect(menuSaveAs, &QAction::triggered, this, &TMainForm::SavePlanAs);
    connect(menuDelete, &QAction::triggered, this, &TMainForm::DeletePlanFile);
    connect(menuExit, &QAction::triggered, this, &QWidget::close);
    connect(menuClientInfo, &QAction::triggered, this, &TMainForm::menuClientInfoClick);

    // The calculator each item of Loans and Investments opens.
    const std::pair<QAction*, int> calculators[] = {
        {ui->menuLoanPayment, 1},      {ui->menuPriceRange, 2},     {ui->menuRemainingBalance, 3},
        {ui->menuFutureLumpSum, 4},    {ui->menuFutureDeposits, 5}, {ui->menuLumpSumRequired, 6},
        {ui->menuDepositsRequired, 7},
    };
    for (const auto& [action, calculator] : calculators) {
        // The number is copied into each lambda, so each item opens its own calculator, numbered 1
        // to 7.
        const int n = calculator;
        connect(action, &QAction::triggered, this, [this, n] { menuCalculatorClick(n); });
    }

    // The background kind of each item of Choose Background (its caption is BackgroundName(kind)).
    backgroundGroup_ = new QActionGroup(this);
    backgroundGroup_->setExclusive(true);
    const std::pair<QAction*, int> backgrounds[] = {
        {ui->menuDenim, 1}, {ui->menuMint, 2},   {ui->menuSlate, 3}, {ui->menuCoffee, 4},
        {ui->menuDusk, 5},  {ui->menuForest, 6}, {ui->menuPlum, 7},  {ui->menuNone, 0},
    };
    for (const auto& [action, kind] : backgrounds) {
        action->setData(kind);
        backgroundGroup_->addAction(action);
    }
    connect(menuReportBuilder, &QAction::triggered, this, &TMainForm::menuReportBuilderClick);

    setUpCaseloadMenu();
    connect(menuCompareStrategies, &QAction::triggered, this,
            &TMainForm::menuCompareStrategiesClick);
    // Enabled states are set as each menu opens, from the creditor count at that moment, so
    // changes elsewhere never have to update them.
    connect(menuTools, &QMenu::aboutToShow, this,
            [this] { menuCompareStrategies->setEnabled(ctx_.g.CreditorCount > 0); });
    connect(menuEvents, &QAction::triggered, this, &TMainForm::menuEventsClick);
    connect(menuPlan, &QMenu::aboutToShow, this,
            [this] { menuEvents->setEnabled(ctx_.g.CreditorCount > 0); });

    // Follow-up visits.
    connect(menuReviewProgress, &QAction::triggered, this, &TMainForm::menuReviewProgressClick);
    connect(menuReviewHistory, &QAction::triggered, this, &TMainForm::menuReviewHistoryClick);
    // This is a second aboutToShow handler on the same menu, and both run. Review History needs at
    // least one recorded review, and Review Progress needs at least one creditor.
    connect(menuPlan, &QMenu::aboutToShow, this, [this] {
        menuReviewProgress->setEnabled(ctx_.g.CreditorCount > 0);
        menuReviewHistory->setEnabled(!ctx_.g.Reviews.empty());
    });
}

void TMainForm::setUpControls() {
    // The combo index equals the strategy number, the same index that ShowPlanSettings and
    // setStrategyHint use into kStrategyTexts.
    for (const StrategyText& s : kStrategyTexts) {
        cboxStrategy->addItem(QString::fromLatin1(s.name));
    }
    cboxStrategy->setToolTip(QString::fromLatin1(kStrategyTexts[0].hint));
    // activated fires only on a user's choice, not on setCurrentIndex, so ShowPlanSettings never
    // marks the plan modified.
    connect(cboxStartMonth, &QComboBox::activated, this, &TMainForm::cboxStartMonthChange);
    connect(cboxStartYear, &QComboBox::activated, this, &TMainForm::cboxStartYearChange);
    connect(cboxStrategy, &QComboBox::activated, this, &TMainForm::cboxStrategyChange);
    connect(cboxPlan, &QComboBox::activated, this, &TMainForm::cboxPlanChange);
    connect(btnPledgeMoney, &QPushButton::clicked, this, &TMainForm::btnPledgeMoneyClick);

    // The height is ten rows of 20 pixels plus the top and bottom frame; with a one-pixel frame,
    // 200 + 2 = 202.
    sgridCreditorInfo->resize(sgridCreditorInfo->width(),
                              kVisibleRows * kRowHeight + 2 * sgridCreditorInfo->frameWidth());
    gridText_ = std::make_unique<CreditorGridText>(*sgridCreditorInfo);
    connect(sgridCreditorInfo, &QTableWidget::currentCellChanged, this,
            &TMainForm::sgridCreditorInfoSelectCell);
    connect(sgridCreditorInfo, &QTableWidget::cellPressed, this,
            &TMainForm::sgridCreditorInfoPressed);
    // Events on the grid's viewport and on the two Start Here labels pass through this form's
    // eventFilter.
    sgridCreditorInfo->viewport()->installEventFilter(this);

    // "Start Here" and its arrow, pointing at Add, work as Add.
    imgStartHere->setPixmap(platform::ScreenPixmap(StartHereArrow(), kStartHereArrowSize, this));
    for (QLabel* l : {lblStartHere, imgStartHere}) {
        l->installEventFilter(this);
    }

    connect(btnAdd, &QPushButton::clicked, this, &TMainForm::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TMainForm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TMainForm::btnDeleteClick);
    connect(btnSort, &QPushButton::clicked, this, &TMainForm::btnSortClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TMainForm::btnMoveUpClick);
    connect(btnMoveDn, &QPushButton::clicked, this, &TMainForm::btnMoveDnClick);
    connect(IndividualBtn, &QPushButton::clicked, this, &TMainForm::IndividualBtnClick);
    connect(MultipleBtn, &QPushButton::clicked, this, &TMainForm::MultipleBtnClick);
    connect(btnEvents, &QPushButton::clicked, this, &TMainForm::menuEventsClick);
    btnEvents->setAccessibleDescription(QStringLiteral("Opens the plan's events"));
}

void TMainForm::applyStartPreferences() {
    quenta::Globals& g = ctx_.g;
    // 24 is used when there is no primary screen to ask.
    int depth = 24;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        depth = screen->depth();
    }
    const quenta::AppliedPreferences applied = quenta::ApplyPreferences(ctx_.prefs, depth);
    g.Background = applied.background;
    ApplyBackgroundMenu();
    if (applied.poundSign) {
        UsePoundSign();
    } else {
        UseDollarSign();
    }
    g.ViewClientInfoOnPrint = applied.viewClientInfoOnPrint;
    menuViewClientInfo->setChecked(applied.viewClientInfoOnPrint);
}

void TMainForm::ShowPlanSettings() {
    const quenta::Globals& g = ctx_.g;
    // StartMonth 1 to 12 maps to index 0 to 11; any other value shows no selection (-1) rather
    // than a wrong one.
    cboxStartMonth->setCurrentIndex(g.StartMonth >= 1 && g.StartMonth <= 12 ? g.StartMonth - 1
                                                                            : -1);
    // A year not in the list also gives -1, which shows no selection.
    cboxStartYear->setCurrentIndex(cboxStartYear->findText(QString::number(g.StartYear)));
    cboxStrategy->setCurrentIndex(g.Strategy < kStrategyTexts.size() ? g.Strategy : -1);
    setStrategyHint();
    setPledgeCaption();
    cboxPlan->setCurrentIndex(g.RepayPlan <= 1 ? g.RepayPlan : -1);
    setPlanHint();
}

void TMainForm::FixStartYear() {
    quenta::Globals& g = ctx_.g;
    // A StartYear of 0 means no year has been set yet, so the current year is used.
    const int year = g.StartYear == 0 ? quenta::CurrentYear() : g.StartYear;
    int index = cboxStartYear->findText(QString::number(year).left(4));
    if (index < 0) {
        index = 5; // 1995
    }
    // The plan takes the year actually shown, so an unknown year such as 1985 is stored as 1995.
    cboxStartYear->setCurrentIndex(index);
    g.StartYear = cboxStartYear->itemText(index).toInt();
}

void TMainForm::ShowTotals() {
    const quenta::Globals& g = ctx_.g;
    const QString symbol = Q(g.CurrencySymbol);
    // The count is clamped to the grid's rows before it indexes the creditor arrays.
    const int n = std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors);
    ShowEventCount();
    if (n == 0) {
        lblTotalCount->setText(QStringLiteral("0"));
        // With no creditors, the number column of the grid is left as it is.
        lblTotalBalance->setText(symbol + QStringLiteral("0.00 "));
        lblTotalPayment->setText(symbol + QStringLiteral("0.00 "));
        return;
    }
    double balance = 0;
    double payment = 0;
    for (int i = 0; i < n; ++i) {
        // Column 0 numbers the rows, e.g. row 0 shows " 1".
        sgridCreditorInfo->setText(0, i, QLatin1Char(' ') + QString::number(i + 1));
        balance += g.Creditors.CreditorBalance[i];
        payment += g.Creditors.CreditorPayment[i];
    }
    lblTotalCount->setText(QString::number(n));
    lblTotalBalance->setText(symbol + Q(quenta::MoneyText(balance)) + QLatin1Char(' '));
    lblTotalPayment->setText(symbol + Q(quenta::MoneyText(payment)) + QLatin1Char(' '));
}

void TMainForm::ShowEventCount() {
    const std::size_t n = ctx_.g.Events.size();
    // For example, 0 events hides the button, 1 shows "1 event", and 3 shows "3 events".
    btnEvents->setText(n == 0   ? QString()
                       : n == 1 ? QStringLiteral("1 event")
                                : QString::number(n) + QStringLiteral(" events"));
    btnEvents->setVisible(n > 0);
}

void TMainForm::ShowFileName() {
    quenta::Globals& g = ctx_.g;
    // Only the file's name is shown; an unsaved plan shows just two blanks.
    const std::string name = std::filesystem::path(g.PlanFileName).filename().string();
    // The padded text is also kept in StatusFileText.
    g.StatusFileText = " " + name + " ";
    pnlFileName->setText(Q(g.StatusFileText));
}

void TMainForm::EnablePlanButtons() {
    for (QAction* a : {menuSave, menuSaveAs, menuEvents}) {
        a->setEnabled(true);
    }
    IndividualBtn->setEnabled(true);
    MultipleBtn->setEnabled(true);
}

void TMainForm::DisablePlanButtons() {
    for (QAction* a : {menuSave, menuSaveAs, menuEvents}) {
        a->setEnabled(false);
    }
    IndividualBtn->setEnabled(false);
    MultipleBtn->setEnabled(false);
}

void TMainForm::setModifiedPanel(bool modified) {
    pnlModified->setText(modified ? QStringLiteral("Modified") : QString());
}

void TMainForm::setPledgeCaption() {
    const quenta::Globals& g = ctx_.g;
    // The pledge is shown cut to whole units, the same way AskPledgeMoney offers it.
    btnPledgeMoney->setText(
        Q(quenta::CurrencyIntText(g.CurrencySymbol, WholeAmount(g.PledgeMoney))));
    // This must come after setText, since the accessible name is built from the caption.
    namePledgeButton();
}

void TMainForm::namePledgeButton() {
    // The caption is only the amount: a screen reader says what it is.
    btnPledgeMoney->setAccessibleName(QStringLiteral("Pledge Money ") + btnPledgeMoney->text());
}

void TMainForm::setStrategyHint() {
    const int index = cboxStrategy->currentIndex();
    if (index >= 0) {
        // An index of -1 (no strategy) leaves the previous tooltip in place.
        cboxStrategy->setToolTip(QString::fromLatin1(kStrategyTexts[index].hint));
    }
}

void TMainForm::setPlanHint() {
    // Index 1 is the deferred plan; any other index, including none, gets the immediate-use hint.
    cboxPlan->setToolTip(cboxPlan->currentIndex() == 1
                             ? QStringLiteral("Pledge Money use deferred by one month")
                             : QStringLiteral("Pledge Money used immediately"));
}

void TMainForm::cboxStartMonthChange(int index) {
    // Index 0 to 11 becomes month 1 to 12.
    ctx_.g.StartMonth = index + 1;
    quenta::MarkModified(ctx_.g);
}

void TMainForm::cboxStartYearChange(int index) {
    // The year is read from the item's text, not worked out from the index.
    ctx_.g.StartYear = cboxStartYear->itemText(index).left(4).toInt();
    quenta::MarkModified(ctx_.g);
}

void TMainForm::cboxStrategyChange(int index) {
    quenta::MarkModified(ctx_.g);
    ctx_.g.Strategy = static_cast<std::uint8_t>(index);
    // Every strategy except Custom runs runSortRoundTrip; Custom skips it.
    if (index != static_cast<int>(quenta::PayoffStrategy::Custom)) {
        runSortRoundTrip();
    }
    setStrategyHint();
}

void TMainForm::cboxPlanChange(int index) {
    quenta::MarkModified(ctx_.g);
    // Any index other than 1 is stored as 0, so RepayPlan holds only 0 or 1.
    ctx_.g.RepayPlan = index == 1 ? 1 : 0;
    setPlanHint();
}

void TMainForm::btnPledgeMoneyClick() {
    quenta::Globals& g = ctx_.g;
    quenta::MarkModified(g);
    // The question starts from the current pledge cut to whole units. On Cancel, PledgeMoney is
    // untouched and the caption is redrawn from it.
    std::int64_t amount = WholeAmount(g.PledgeMoney);
    if (AskPledgeMoney(amount, Q(g.CurrencySymbol))) {
        g.PledgeMoney = static_cast<double>(amount);
    }
    setPledgeCaption();
}
