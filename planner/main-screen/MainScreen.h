#pragma once
#include "planner/program/PlannerContext.h"
#include "planner/program/ScreenHooks.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class CreditorGrid;
class CreditorGridText;
class CaseloadWindow;
class CsvTransfer;
class TCreditorInfo;
class TSetInterest;

namespace Ui {
class TMainForm;
}

// The main screen: plan settings, the creditor table, its commands, the totals, the two
// buttons to the plan's screens, the status bar and the menus.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 434;

    explicit TMainForm(PlannerContext& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    quenta::Globals& globals() { return ctx_.g; }
    ScreenHooks& hooks() { return hooks_; }
    TCreditorInfo* creditorDialog() const { return creditorDialog_; }

    // Screen operations.
    void ShowPlanSettings();
    void FixStartYear();
    void ShowTotals();
    void ShowFileName();
    void EnablePlanButtons();
    void DisablePlanButtons();
    // The count of the plan's events beside the totals (hidden without events).
    void ShowEventCount();
    // After rows came in from outside the creditor dialog (an import): totals, plan buttons,
    // the last row selected, the plan marked modified.
    void CreditorsImported();

    // File commands.
    enum class SaveAnswer { Cancel, Saved, NotSaved, Discard, NoQuestion };
    void NewPlan();
    void OpenPlan();
    bool SavePlan();
    bool SavePlanAs();
    void DeletePlanFile();
    SaveAnswer QuerySaveChanges(bool withSound);
    // Opens a plan named outside the program (command line, file manager, a later start):
    // Open without its dialog, with the same question, checks and messages.
    void OpenPlanFile(const QString& path);
    // The same, once no dialog or screen is open over the main screen.
    void OpenPlanFileWhenFree(const QString& path);

    // The selected grid row.
    int selectedRow() const;

    // Preferences.
    void ApplyBackgroundMenu();
    void UseDollarSign();
    void UsePoundSign();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void cboxStartMonthChange(int index);
    void cboxStartYearChange(int index);
    void cboxStrategyChange(int index);
    void cboxPlanChange(int index);
    void btnPledgeMoneyClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSortClick();
    void btnMoveUpClick();
    void btnMoveDnClick();
    void sgridCreditorInfoSelectCell(int row, int column, int previousRow, int previousColumn);
    void sgridCreditorInfoPressed(int row, int column);
    void IndividualBtnClick();
    void MultipleBtnClick();
    void menuClientInfoClick();
    void menuPrintWorksheetClick();
    void menuPrintBudgetClick();
    void menuReportBuilderClick();
    void menuCalculatorClick(int calculator);
    void menuCompareStrategiesClick();
    void menuEventsClick();
    void menuReviewProgressClick();
    void menuReviewHistoryClick();
    void menuBackgroundClick(int kind);
    void menuDollarSignClick();
    void menuPoundSignClick();
    void menuViewClientInfoClick();
    void menuSetInterestClick();
    void menuOnlineHelpClick();
    void menuFaqClick();
    void menuFacebookClick();
    void menuAboutClick();
    void menuCaseloadClick();

private:
    // What the form file cannot hold: the lists and pictures made at run time, the action data
    // and the connections.
    void setUpMenus();
    void setUpControls();
    void setModifiedPanel(bool modified);
    void selectRowQuietly(int row);
    void clearUsedRows();
    void storeEntryInRow(int row);
    void swapRows(int a, int b);
    void afterTableChange();
    void applyStartPreferences();
    void setPledgeCaption();
    void namePledgeButton();
    void setStrategyHint();
    void setPlanHint();
    void markModifiedIfClientInfoChanged();
    void runSortRoundTrip();
    // Takes over a pledge and strategy that a plan screen put into PlanBuffer.
    void applyReturnedPlan();
    // Runs a command step that reads or writes files; a failure is shown in the error box.
    bool runFileStep(const std::function<void()>& step);
    void rememberPlanFolder(const QString& filePath);
    void openChosenPlan(const QString& path);
    // Asks for a file name and saves the plan there; `title` and `proposal` describe the save
    // dialog. A plan with events goes into an extended plan file unless the user chooses to
    // save it without them.
    bool saveUnderNewName(const QString& title, const QString& proposal);
    // Writes the plan (and its events, for an extended plan file) to PlanFileName.
    bool writePlan();
    void openPendingPlan();
    void setUpCaseloadMenu();
    void openPlanFromCaseload(const QString& path);
    void connectPreferenceMenus();
    void setCurrencySymbol(std::string_view symbol);
    // Writes the preferences file; a failure is shown (the choice holds for this run).
    void savePreferences();

    std::unique_ptr<Ui::TMainForm> ui;
    PlannerContext& ctx_;
    ScreenHooks hooks_;
    bool adjustingSelection_ = false;
    bool correctedDuringPress_ = false;
    QString pendingPlan_;
    bool openingPendingPlan_ = false;

    QComboBox* cboxStartMonth = nullptr;
    QComboBox* cboxStartYear = nullptr;
    QComboBox* cboxStrategy = nullptr;
    QPushButton* btnPledgeMoney = nullptr;
    QComboBox* cboxPlan = nullptr;
    CreditorGrid* sgridCreditorInfo = nullptr;
    std::unique_ptr<CreditorGridText> gridText_;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSort = nullptr;
    QPushButton* btnMoveUp = nullptr;
    QPushButton* btnMoveDn = nullptr;
    QLabel* lblStartHere = nullptr;
    QLabel* imgStartHere = nullptr;
    QFrame* TotalBar = nullptr;
    QLabel* lblTotalCount = nullptr;
    QLabel* lblTotalBalance = nullptr;
    QLabel* lblTotalPayment = nullptr;
    QPushButton* IndividualBtn = nullptr;
    QPushButton* MultipleBtn = nullptr;
    QPushButton* btnEvents = nullptr;
    QLabel* imgBackground = nullptr;
    QLabel* pnlFileName = nullptr;
    QLabel* pnlModified = nullptr;

    QAction* menuNew = nullptr;
    QAction* menuOpen = nullptr;
    QAction* menuClientInfo = nullptr;
    QAction* menuPrintWorksheet = nullptr;
    QAction* menuPrintBudget = nullptr;
    QAction* menuSave = nullptr;
    QAction* menuSaveAs = nullptr;
    QAction* menuDelete = nullptr;
    QAction* menuExit = nullptr;
    QActionGroup* backgroundGroup_ = nullptr;
    QAction* menuDollarSign = nullptr;
    QAction* menuPoundSign = nullptr;
    QAction* menuViewClientInfo = nullptr;
    QAction* menuReportBuilder = nullptr;
    QAction* menuSetInterest = nullptr;
    QMenu* menuTools = nullptr;
    QAction* menuCompareStrategies = nullptr;
    QMenu* menuPlan = nullptr;
    QAction* menuEvents = nullptr;
    QAction* menuReviewProgress = nullptr;
    QAction* menuReviewHistory = nullptr;
    QAction* menuOnlineHelp = nullptr;
    QAction* menuFaq = nullptr;
    QAction* menuFacebook = nullptr;
    QAction* menuAbout = nullptr;
    QAction* menuCaseload = nullptr;

    TCreditorInfo* creditorDialog_ = nullptr;
    TSetInterest* interestDialog_ = nullptr;
    CsvTransfer* csvTransfer_ = nullptr;
    CaseloadWindow* caseloadWindow_ = nullptr;
};
