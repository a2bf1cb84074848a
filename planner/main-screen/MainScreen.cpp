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

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("Quenta Pro - Main Screen");
constexpr int kTopHeight = 56;
constexpr int kMiddleHeight = 356;
constexpr int kFirstYear = 1990;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QLabel* Caption(const QString& text, QWidget* parent, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QFrame* Panel(QWidget* parent, const QRect& geometry, QFrame::Shadow shadow = QFrame::Raised) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

TMainForm::TMainForm(PlannerContext& context, QWidget* parent)
    : QMainWindow(parent), ctx_(context) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    central->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(central);
    buildMenus();
    buildTopPanel(central);
    buildMiddlePanel(central);
    buildStatusBar(central);
    creditorDialog_ = new TCreditorInfo(this);
    interestDialog_ = new TSetInterest(ctx_, this);
    csvTransfer_ = new CsvTransfer(*this, *gridText_, menuTools);
    connectPreferenceMenus();

    quenta::Globals& g = ctx_.g;
    g.OnModifiedChanged = [this](bool modified) { setModifiedPanel(modified); };

    // Creation: preferences and paths, the year list, the kinds, the start year.
    applyStartPreferences();
    runFileStep([&] { quenta::LoadPaths(g, ctx_.dataFolder); });
    if (g.CurrentDir.empty()) {
        g.CurrentDir = ctx_.dataFolder.string();
    }
    LoadWebAddresses(g.PathsIniName);
    for (int year = kFirstYear; year <= quenta::CurrentYear() + 5; ++year) {
        cboxStartYear->addItem(QString::number(year));
    }
    g.Creditors.CreditorKind.fill(0);
    FixStartYear();
    setWindowTitle(kCaption);

    DisablePlanButtons();
    quenta::ResetPlanState(g);
    ShowPlanSettings();
    g.PlanFileName.clear();
    ShowFileName();
    quenta::ClearModified(g);
    quenta::InitPlanRecord(g.PlanBuffer);
    ShowTotals();
    selectRowQuietly(0);

    setFixedSize(sizeHint());
}

TMainForm::~TMainForm() {
    ctx_.g.OnModifiedChanged = nullptr;
    try {
        quenta::SavePaths(ctx_.g);
    } catch (const std::exception&) {
        // The program is ending; the folder is remembered next time it can be written.
    }
}

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    const auto add = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    menuNew = add(file, QStringLiteral("&New"), "menuNew");
    menuOpen = add(file, QStringLiteral("&Open..."), "menuOpen");
    file->addSeparator();
    menuClientInfo = add(file, QStringLiteral("Client Information..."), "menuClientInfo");
    file->addSeparator();
    menuPrintWorksheet = add(file, QStringLiteral("Print Worksheet..."), "menuPrintWorksheet");
    menuPrintBudget = add(file, QStringLiteral("Print 10-20-70 Budget..."), "menuPrintBudget");
    file->addSeparator();
    menuSave = add(file, QStringLiteral("&Save"), "menuSave");
    menuSaveAs = add(file, QStringLiteral("Save &As..."), "menuSaveAs");
    file->addSeparator();
    menuDelete = add(file, QStringLiteral("&Delete"), "menuDelete");
    file->addSeparator();
    menuExit = add(file, QStringLiteral("E&xit"), "menuExit");
    menuExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(menuNew, &QAction::triggered, this, &TMainForm::NewPlan);
    connect(menuOpen, &QAction::triggered, this, &TMainForm::OpenPlan);
    connect(menuPrintWorksheet, &QAction::triggered, this, &TMainForm::menuPrintWorksheetClick);
    connect(menuPrintBudget, &QAction::triggered, this, &TMainForm::menuPrintBudgetClick);
    connect(menuSave, &QAction::triggered, this, &TMainForm::SavePlan);
    connect(menuSaveAs, &QAction::triggered, this, &TMainForm::SavePlanAs);
    connect(menuDelete, &QAction::triggered, this, &TMainForm::DeletePlanFile);
    connect(menuExit, &QAction::triggered, this, &QWidget::close);
    connect(menuClientInfo, &QAction::triggered, this, &TMainForm::menuClientInfoClick);

    struct CalculatorItem {
        const char* caption;
        const char* name;
        int calculator;
    };
    const CalculatorItem loans[] = {
        {"Calculate Loan Payment...", "menuLoanPayment", 1},
        {"Calculate Price Range...", "menuPriceRange", 2},
        {"Calculate Remaining Balance...", "menuRemainingBalance", 3},
    };
    const CalculatorItem investments[] = {
        {"Future Value of Lump Sum...", "menuFutureLumpSum", 4},
        {"Future Value of Regular Deposits...", "menuFutureDeposits", 5},
        {"Lump Sum Required for Future Value...", "menuLumpSumRequired", 6},
        {"Regular Deposits Required for Future Value...", "menuDepositsRequired", 7},
    };
    QMenu* loansMenu = bar->addMenu(QStringLiteral("Loans"));
    loansMenu->setObjectName(QStringLiteral("menuLoans"));
    for (const CalculatorItem& item : loans) {
        QAction* a = add(loansMenu, QString::fromLatin1(item.caption), item.name);
        const int n = item.calculator;
        connect(a, &QAction::triggered, this, [this, n] { menuCalculatorClick(n); });
    }
    QMenu* investmentsMenu = bar->addMenu(QStringLiteral("Investments"));
    investmentsMenu->setObjectName(QStringLiteral("menuInvestments"));
    for (const CalculatorItem& item : investments) {
        QAction* a = add(investmentsMenu, QString::fromLatin1(item.caption), item.name);
        const int n = item.calculator;
        connect(a, &QAction::triggered, this, [this, n] { menuCalculatorClick(n); });
    }

    QMenu* prefs = bar->addMenu(QStringLiteral("Preferences"));
    prefs->setObjectName(QStringLiteral("menuPreferences"));
    QMenu* background = prefs->addMenu(QStringLiteral("Choose Background"));
    background->setObjectName(QStringLiteral("menuBackground"));
    backgroundGroup_ = new QActionGroup(this);
    backgroundGroup_->setExclusive(true);
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 0}) {
        QAction* a =
            add(background, BackgroundName(kind), ("menu" + S(BackgroundName(kind))).c_str());
        a->setCheckable(true);
        a->setData(kind);
        backgroundGroup_->addAction(a);
    }
    QMenu* currency = prefs->addMenu(QStringLiteral("Currency Symbol"));
    currency->setObjectName(QStringLiteral("menuCurrency"));
    menuDollarSign = add(currency, QStringLiteral("$  Dollar Sign"), "menuDollarSign");
    menuPoundSign = add(currency, QStringLiteral("\u00A3  Pound Sign"), "menuPoundSign");
    menuDollarSign->setCheckable(true);
    menuPoundSign->setCheckable(true);
    menuViewClientInfo =
        add(prefs, QStringLiteral("Always View Client Info on Print"), "menuViewClientInfo");
    menuViewClientInfo->setCheckable(true);
    prefs->addSeparator();
    menuReportBuilder = add(prefs, QStringLiteral("Report Builder ..."), "menuReportBuilder");
    menuSetInterest = add(prefs, QStringLiteral("Set Interest Rate..."), "menuSetInterest");
    connect(menuReportBuilder, &QAction::triggered, this, &TMainForm::menuReportBuilderClick);

    menuTools = bar->addMenu(QStringLiteral("&Tools"));
    menuTools->setObjectName(QStringLiteral("menuTools"));
    menuCompareStrategies =
        add(menuTools, QStringLiteral("Compare Strategies..."), "menuCompareStrategies");
    connect(menuCompareStrategies, &QAction::triggered, this,
            &TMainForm::menuCompareStrategiesClick);
    connect(menuTools, &QMenu::aboutToShow, this,
            [this] { menuCompareStrategies->setEnabled(ctx_.g.CreditorCount > 0); });
    menuTools->addSeparator();

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    menuOnlineHelp = add(help, QStringLiteral("Online Help"), "menuOnlineHelp");
    menuFaq = add(help, QStringLiteral("Frequently Asked Questions"), "menuFaq");
    menuFacebook = add(help, QStringLiteral("Visit Facebook Page"), "menuFacebook");
    help->addSeparator();
    menuAbout = add(help, QStringLiteral("About..."), "menuAbout");
}

void TMainForm::buildTopPanel(QWidget* parent) {
    QFrame* top = Panel(parent, QRect(0, 0, kClientWidth, kTopHeight));
    top->setObjectName(QStringLiteral("TopPanel"));

    QLabel* monthCaption = Caption(QStringLiteral("Start Month "), top, 10, 6, 150);
    cboxStartMonth = new QComboBox(top);
    monthCaption->setBuddy(cboxStartMonth);
    cboxStartMonth->setObjectName(QStringLiteral("cboxStartMonth"));
    cboxStartMonth->setGeometry(10, 24, 64, 24);
    cboxStartMonth->setToolTip(QStringLiteral("Month you start your repayment plan"));
    for (const char* m : kMonths) {
        cboxStartMonth->addItem(QString::fromLatin1(m));
    }
    cboxStartYear = new QComboBox(top);
    cboxStartYear->setObjectName(QStringLiteral("cboxStartYear"));
    cboxStartYear->setGeometry(78, 24, 74, 24);
    cboxStartYear->setToolTip(QStringLiteral("Year you start your repayment plan"));
    cboxStartYear->setMaxVisibleItems(7);
    cboxStartYear->setAccessibleName(QStringLiteral("Start Year"));
    // Seven lines and a scroll bar: the program's style otherwise drops the whole list down
    // around the current year, taller than the window.
    cboxStartYear->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));

    QLabel* strategyCaption = Caption(QStringLiteral("Payoff Strategy "), top, 166, 6, 180);
    cboxStrategy = new QComboBox(top);
    strategyCaption->setBuddy(cboxStrategy);
    cboxStrategy->setObjectName(QStringLiteral("cboxStrategy"));
    cboxStrategy->setGeometry(166, 24, 180, 24);
    for (const StrategyText& s : kStrategyTexts) {
        cboxStrategy->addItem(QString::fromLatin1(s.name));
    }
    cboxStrategy->setToolTip(QString::fromLatin1(kStrategyTexts[0].hint));

    Caption(QStringLiteral("Pledge Money "), top, 360, 6, 110);
    btnPledgeMoney = new QPushButton(top);
    btnPledgeMoney->setObjectName(QStringLiteral("btnPledgeMoney"));
    btnPledgeMoney->setGeometry(360, 23, 110, 26);
    btnPledgeMoney->setToolTip(QStringLiteral("Click to change Pledge Money amount"));

    QLabel* planCaption = Caption(QStringLiteral("Repayment Plan "), top, 484, 6, 138);
    cboxPlan = new QComboBox(top);
    planCaption->setBuddy(cboxPlan);
    cboxPlan->setObjectName(QStringLiteral("cboxPlan"));
    cboxPlan->setGeometry(484, 24, 138, 24);
    cboxPlan->addItem(QStringLiteral("Immediate"));
    cboxPlan->addItem(QStringLiteral("Deferred"));
    cboxPlan->setToolTip(QStringLiteral("Pledge Money used immediately"));

    connect(cboxStartMonth, &QComboBox::activated, this, &TMainForm::cboxStartMonthChange);
    connect(cboxStartYear, &QComboBox::activated, this, &TMainForm::cboxStartYearChange);
    connect(cboxStrategy, &QComboBox::activated, this, &TMainForm::cboxStrategyChange);
    connect(cboxPlan, &QComboBox::activated, this, &TMainForm::cboxPlanChange);
    connect(btnPledgeMoney, &QPushButton::clicked, this, &TMainForm::btnPledgeMoneyClick);
}

void TMainForm::buildMiddlePanel(QWidget* parent) {
    auto* middle = new QFrame(parent);
    middle->setObjectName(QStringLiteral("MiddlePanel"));
    middle->setGeometry(0, kTopHeight, kClientWidth, kMiddleHeight);
    middle->setAutoFillBackground(true);

    imgBackground = new QLabel(middle);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    imgBackground->setGeometry(0, 0, kClientWidth, kMiddleHeight);
    imgBackground->hide();

    const int gridLeft = 12;
    struct Header {
        const char* text;
        int width;
    };
    const Header headers[] = {
        {"Creditor Name", 165}, {"APR", 41}, {"Current Balance", 102}, {"Monthly Pmt", 102}};
    int x = gridLeft;
    for (const Header& h : headers) {
        QFrame* panel = Panel(middle, QRect(x, 10, h.width, 20));
        auto* label = new QLabel(QString::fromLatin1(h.text), panel);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, h.width, 20);
        x += h.width;
    }

    sgridCreditorInfo = new CreditorGrid(middle);
    sgridCreditorInfo->setObjectName(QStringLiteral("sgridCreditorInfo"));
    sgridCreditorInfo->setAccessibleName(QStringLiteral("Creditors"));
    sgridCreditorInfo->setGeometry(gridLeft, 30, 436,
                                   10 * 20 + 2 * sgridCreditorInfo->frameWidth());
    gridText_ = std::make_unique<CreditorGridText>(*sgridCreditorInfo);
    connect(sgridCreditorInfo, &QTableWidget::currentCellChanged, this,
            &TMainForm::sgridCreditorInfoSelectCell);
    connect(sgridCreditorInfo, &QTableWidget::cellPressed, this,
            &TMainForm::sgridCreditorInfoPressed);
    sgridCreditorInfo->viewport()->installEventFilter(this);

    TotalBar = Panel(middle, QRect(gridLeft, 236, 436, 24));
    TotalBar->setObjectName(QStringLiteral("TotalBar"));
    lblTotalCount = new QLabel(TotalBar);
    lblTotalCount->setObjectName(QStringLiteral("lblTotalCount"));
    lblTotalCount->setGeometry(2, 2, 22, 20);
    lblTotalCount->setAlignment(Qt::AlignCenter);
    auto* totals = new QLabel(QStringLiteral("Totals"), TotalBar);
    totals->setObjectName(QStringLiteral("lblTotals"));
    totals->setGeometry(28, 2, 120, 20);
    QFont bold = totals->font();
    bold.setBold(true);
    totals->setFont(bold);
    lblTotalBalance = new QLabel(TotalBar);
    lblTotalBalance->setObjectName(QStringLiteral("lblTotalBalance"));
    lblTotalBalance->setGeometry(166 + 41, 2, 102, 20);
    lblTotalPayment = new QLabel(TotalBar);
    lblTotalPayment->setObjectName(QStringLiteral("lblTotalPayment"));
    lblTotalPayment->setGeometry(166 + 41 + 102, 2, 102, 20);
    for (QLabel* l : {lblTotalBalance, lblTotalPayment}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(bold);
    }

    // The command buttons at the right, with "Start Here" pointing at Add.
    const int buttonsLeft = 474;
    lblStartHere = new QLabel(QStringLiteral("Start Here"), middle);
    lblStartHere->setObjectName(QStringLiteral("lblStartHere"));
    lblStartHere->setAlignment(Qt::AlignCenter);
    lblStartHere->setFont(bold);
    lblStartHere->setGeometry(buttonsLeft, 6, 120, 18);
    lblStartHere->setCursor(Qt::PointingHandCursor);
    lblStartHere->setToolTip(QStringLiteral("Adds a new record"));
    imgStartHere = new QLabel(middle);
    imgStartHere->setObjectName(QStringLiteral("imgStartHere"));
    imgStartHere->setPixmap(platform::ScreenPixmap(StartHereArrow(), kStartHereArrowSize, this));
    imgStartHere->setAlignment(Qt::AlignCenter);
    imgStartHere->setGeometry(buttonsLeft, 24, 120, 22);
    imgStartHere->setCursor(Qt::PointingHandCursor);
    for (QLabel* l : {lblStartHere, imgStartHere}) {
        l->installEventFilter(this);
    }

    struct ButtonDef {
        const char* caption;
        const char* name;
        const char* hint;
        QPushButton** button;
        void (TMainForm::*slot)();
    };
    const ButtonDef buttons[] = {
        {"Add...", "btnAdd", "Adds a new record", &btnAdd, &TMainForm::btnAddClick},
        {"Edit...", "btnEdit", "Changes the highlited record", &btnEdit, &TMainForm::btnEditClick},
        {"Delete", "btnDelete", "Deletes the highlighted record", &btnDelete,
         &TMainForm::btnDeleteClick},
        {"Sort", "btnSort", "Sorts records by Payoff Strategy", &btnSort, &TMainForm::btnSortClick},
        {"Move Up", "btnMoveUp", "Moves the highlighted record up one row", &btnMoveUp,
         &TMainForm::btnMoveUpClick},
        {"Move Dn", "btnMoveDn", "Moves the highlighted record down one row", &btnMoveDn,
         &TMainForm::btnMoveDnClick},
    };
    int y = 50;
    for (const ButtonDef& def : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(def.caption), middle);
        b->setObjectName(QString::fromLatin1(def.name));
        b->setToolTip(QString::fromLatin1(def.hint));
        b->setGeometry(buttonsLeft + 10, y, 100, 27);
        connect(b, &QPushButton::clicked, this, def.slot);
        *def.button = b;
        y += 35;
    }

    // The two ways into the plan.
    struct BigButton {
        const char* text;
        const char* caption;
        const char* name;
        QPushButton** button;
        void (TMainForm::*slot)();
        int left;
    };
    const BigButton big[] = {
        {"Explore \u201Cwhat-if\u201D payment scenarios for your client\u2019s debts.",
         "Debt Analysis", "IndividualBtn", &IndividualBtn, &TMainForm::IndividualBtnClick, 12},
        {"Create a customized debt-free plan for your client.", "Debt Reduction", "MultipleBtn",
         &MultipleBtn, &TMainForm::MultipleBtnClick, 322},
    };
    for (const BigButton& def : big) {
        QFrame* frame = Panel(middle, QRect(def.left, 272, 298, 74));
        frame->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("Panel"));
        auto* text = new QLabel(QString::fromUtf8(def.text), frame);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(8, 4, 282, 30);
        auto* b = new QPushButton(QString::fromLatin1(def.caption), frame);
        b->setObjectName(QString::fromLatin1(def.name));
        b->setGeometry(79, 38, 140, 28);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, def.slot);
        *def.button = b;
    }
}

void TMainForm::buildStatusBar(QWidget* parent) {
    const int top = kTopHeight + kMiddleHeight;
    const int height = kClientHeight - top;
    QFrame* bar = Panel(parent, QRect(0, top, kClientWidth, height));
    bar->setObjectName(QStringLiteral("StatusBar"));
    auto* file = new QLabel(QStringLiteral(" File:"), bar);
    file->setObjectName(QStringLiteral("lblFile"));
    file->setGeometry(4, 2, 36, height - 4);
    pnlFileName = new QLabel(bar);
    pnlFileName->setObjectName(QStringLiteral("pnlFileName"));
    pnlFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlFileName->setGeometry(42, 2, 474, height - 4);
    pnlModified = new QLabel(bar);
    pnlModified->setObjectName(QStringLiteral("pnlModified"));
    pnlModified->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlModified->setAlignment(Qt::AlignCenter);
    pnlModified->setGeometry(520, 2, kClientWidth - 524, height - 4);
}

void TMainForm::applyStartPreferences() {
    quenta::Globals& g = ctx_.g;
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
    cboxStartMonth->setCurrentIndex(g.StartMonth >= 1 && g.StartMonth <= 12 ? g.StartMonth - 1
                                                                            : -1);
    cboxStartYear->setCurrentIndex(cboxStartYear->findText(QString::number(g.StartYear)));
    cboxStrategy->setCurrentIndex(g.Strategy < kStrategyTexts.size() ? g.Strategy : -1);
    setStrategyHint();
    setPledgeCaption();
    cboxPlan->setCurrentIndex(g.RepayPlan <= 1 ? g.RepayPlan : -1);
    setPlanHint();
}

void TMainForm::FixStartYear() {
    quenta::Globals& g = ctx_.g;
    const int year = g.StartYear == 0 ? quenta::CurrentYear() : g.StartYear;
    int index = cboxStartYear->findText(QString::number(year).left(4));
    if (index < 0) {
        index = 5; // 1995
    }
    cboxStartYear->setCurrentIndex(index);
    g.StartYear = cboxStartYear->itemText(index).toInt();
}

void TMainForm::ShowTotals() {
    const quenta::Globals& g = ctx_.g;
    const QString symbol = Q(g.CurrencySymbol);
    const int n = std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors);
    if (n == 0) {
        lblTotalCount->setText(QStringLiteral("0"));
        lblTotalBalance->setText(symbol + QStringLiteral("0.00 "));
        lblTotalPayment->setText(symbol + QStringLiteral("0.00 "));
        return;
    }
    double balance = 0;
    double payment = 0;
    for (int i = 0; i < n; ++i) {
        sgridCreditorInfo->setText(0, i, QLatin1Char(' ') + QString::number(i + 1));
        balance += g.Creditors.CreditorBalance[i];
        payment += g.Creditors.CreditorPayment[i];
    }
    lblTotalCount->setText(QString::number(n));
    lblTotalBalance->setText(symbol + Q(quenta::MoneyText(balance)) + QLatin1Char(' '));
    lblTotalPayment->setText(symbol + Q(quenta::MoneyText(payment)) + QLatin1Char(' '));
}

void TMainForm::ShowFileName() {
    quenta::Globals& g = ctx_.g;
    const std::string name = std::filesystem::path(g.PlanFileName).filename().string();
    g.StatusFileText = " " + name + " ";
    pnlFileName->setText(Q(g.StatusFileText));
}

void TMainForm::EnablePlanButtons() {
    for (QAction* a : {menuSave, menuSaveAs}) {
        a->setEnabled(true);
    }
    IndividualBtn->setEnabled(true);
    MultipleBtn->setEnabled(true);
}

void TMainForm::DisablePlanButtons() {
    for (QAction* a : {menuSave, menuSaveAs}) {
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
    btnPledgeMoney->setText(
        Q(quenta::CurrencyIntText(g.CurrencySymbol, WholeAmount(g.PledgeMoney))));
    // The caption is only the amount: a screen reader says what it is.
    btnPledgeMoney->setAccessibleName(QStringLiteral("Pledge Money ") + btnPledgeMoney->text());
}

void TMainForm::setStrategyHint() {
    const int index = cboxStrategy->currentIndex();
    if (index >= 0) {
        cboxStrategy->setToolTip(QString::fromLatin1(kStrategyTexts[index].hint));
    }
}

void TMainForm::setPlanHint() {
    cboxPlan->setToolTip(cboxPlan->currentIndex() == 1
                             ? QStringLiteral("Pledge Money use deferred by one month")
                             : QStringLiteral("Pledge Money used immediately"));
}

void TMainForm::cboxStartMonthChange(int index) {
    ctx_.g.StartMonth = index + 1;
    quenta::MarkModified(ctx_.g);
}

void TMainForm::cboxStartYearChange(int index) {
    ctx_.g.StartYear = cboxStartYear->itemText(index).left(4).toInt();
    quenta::MarkModified(ctx_.g);
}

void TMainForm::cboxStrategyChange(int index) {
    quenta::MarkModified(ctx_.g);
    ctx_.g.Strategy = static_cast<std::uint8_t>(index);
    if (index != static_cast<int>(quenta::PayoffStrategy::Custom)) {
        runSortRoundTrip();
    }
    setStrategyHint();
}

void TMainForm::cboxPlanChange(int index) {
    quenta::MarkModified(ctx_.g);
    ctx_.g.RepayPlan = index == 1 ? 1 : 0;
    setPlanHint();
}

void TMainForm::btnPledgeMoneyClick() {
    quenta::Globals& g = ctx_.g;
    quenta::MarkModified(g);
    std::int64_t amount = WholeAmount(g.PledgeMoney);
    if (AskPledgeMoney(amount, Q(g.CurrencySymbol))) {
        g.PledgeMoney = static_cast<double>(amount);
    }
    setPledgeCaption();
}
