// The main screen's creditor table commands, the grid's selection rule and the two buttons
// that open the plan's screens.
#include "core/payoff/PayoffMath.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanEventsEditor.h"
#include "core/plan/Real6.h"
#include "planner/dialogs/CreditorDialog.h"
#include "planner/dialogs/PlanEventsDialog.h"
#include "planner/main-screen/CreditorGrid.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/QtText.h"
#include "planner/screens/CompareStrategiesScreen.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Clamps the count to 0..kMaxCreditors so it can index the creditor arrays; the commands below
// size their loops and checks by it.
int UsedRows(const quenta::Globals& g) {
    return std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors);
}

std::vector<std::string> CreditorNames(const quenta::Globals& g) {
    const int n = UsedRows(g);
    // The names of the used rows only, in row order.
    return {g.Creditors.CreditorName.begin(), g.Creditors.CreditorName.begin() + n};
}

// The creditor dialog's check of a name against the plan's events, for row `row` (-1: Add).
std::function<std::optional<QString>(const QString&)> NameCheck(const quenta::Globals& g, int row) {
    // Captures g by reference, so the globals must outlive the dialog's use of the check; the
    // names are taken at each call and so reflect the table as it is then. An empty result accepts
    // the name; otherwise it carries the fault text.
    return [&g, row](const QString& name) -> std::optional<QString> {
        if (const auto why =
                quenta::CreditorNameEventFault(CreditorNames(g), row, S(name), g.Events)) {
            return Q(*why);
        }
        return std::nullopt;
    };
}

} // namespace

int TMainForm::selectedRow() const {
    // currentRow is -1 when no cell is current; that reads as row 0.
    return std::max(0, sgridCreditorInfo->currentRow());
}

// The flag makes sgridCreditorInfoSelectCell ignore the selection changes these two calls cause,
// so a move made by code never beeps or corrects itself again.
void TMainForm::selectRowQuietly(int row) {
    adjustingSelection_ = true;
    sgridCreditorInfo->setCurrentCell(row, 1);
    sgridCreditorInfo->selectRow(row);
    adjustingSelection_ = false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A new press clears the flag that sgridCreditorInfoSelectCell sets, so
    // sgridCreditorInfoPressed can tell whether this press was already corrected.
    if (watched == sgridCreditorInfo->viewport() && event->type() == QEvent::MouseButtonPress) {
        correctedDuringPress_ = false;
    } else if ((watched == lblStartHere || watched == imgStartHere) &&
               event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A left-button release on the "Start Here" label or picture acts as the Add button and is
        // consumed.
        btnAddClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::sgridCreditorInfoSelectCell(int row, int, int, int) {
    // Ignores the changes selectRowQuietly makes and the -1 row of a cleared selection.
    if (adjustingSelection_ || row < 0) {
        return;
    }
    const int n = UsedRows(ctx_.g);
    // A row past the used ones is pulled back to the last creditor, or to row 0 in an empty table:
    // with 3 creditors, a click on row 7 selects row 2. The flag stops the press handler from
    // beeping a second time.
    if (row >= n) {
        platform::Dialogs().beep();
        selectRowQuietly(n > 0 ? n - 1 : 0);
        correctedDuringPress_ = true;
    }
}

void TMainForm::sgridCreditorInfoPressed(int, int) {
    // A click that did not move the selection (e.g. on the empty table's first row).
    if (!correctedDuringPress_ && selectedRow() >= UsedRows(ctx_.g)) {
        const int n = UsedRows(ctx_.g);
        platform::Dialogs().beep();
        selectRowQuietly(n > 0 ? n - 1 : 0);
    }
    // Cleared after use so that a correction counts for this press only.
    correctedDuringPress_ = false;
}

void TMainForm::storeEntryInRow(int row) {
    // Columns 1 to 5 hold name, APR, balance, payment and minimum payment as text; the kind has no
    // column and goes straight into the globals at the same row.
    const CreditorEntryValues& e = creditorDialog_->entry();
    sgridCreditorInfo->setText(1, row, e.name);
    sgridCreditorInfo->setText(2, row, Q(quenta::AprText(e.apr)));
    sgridCreditorInfo->setText(3, row, Q(quenta::MoneyColumnText(e.balance)));
    sgridCreditorInfo->setText(4, row, Q(quenta::MoneyColumnText(e.payment)));
    sgridCreditorInfo->setText(5, row, Q(quenta::MoneyColumnText(e.minPayment)));
    ctx_.g.Creditors.CreditorKind[row] = e.kind;
}

void TMainForm::afterTableChange() {
    // The grid text is what gets read back into the globals, so the grid must be written before
    // this runs.
    quenta::ReadGridIntoTable(ctx_.g, *gridText_);
    ShowTotals();
}

void TMainForm::btnAddClick() {
    quenta::Globals& g = ctx_.g;
    const int n = UsedRows(g);
    // n is also the index of the first free row, so the new entry goes there and the count grows
    // only once the dialog is accepted; cancelling leaves the rows as they were.
    if (n >= quenta::kMaxCreditors) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       QStringLiteral("The maximum number of entries has already "
                                                      "been reached.  You can't enter any more."),
                                       platform::ButtonOk);
        return;
    }
    quenta::MarkModified(g);
    creditorDialog_->setNameCheck(NameCheck(g, -1));
    creditorDialog_->setAddMode(true);
    creditorDialog_->setWindowTitle(QStringLiteral("Add Creditor Information"));
    if (!creditorDialog_->EditCreditor()) {
        return;
    }
    storeEntryInRow(n);
    g.CreditorCount = n + 1;
    afterTableChange();
    selectRowQuietly(n);
    EnablePlanButtons();
}

void TMainForm::CreditorsImported() {
    quenta::Globals& g = ctx_.g;
    quenta::MarkModified(g);
    ShowTotals();
    const int n = UsedRows(g);
    // Selects the last imported row, and enables the plan buttons only when at least one creditor
    // came in.
    selectRowQuietly(n > 0 ? n - 1 : 0);
    if (n > 0) {
        EnablePlanButtons();
    } else {
        DisablePlanButtons();
    }
}

void TMainForm::btnEditClick() {
    quenta::Globals& g = ctx_.g;
    const int n = UsedRows(g);
    if (n == 0) {
        platform::Dialogs().beep();
        return;
    }
    quenta::MarkModified(g);
    const int s = std::min(selectedRow(), n - 1);
    // The dialog is filled from the grid text of the selected row, which the selection clamp above
    // keeps within the used rows.
    CreditorEntryValues& e = creditorDialog_->entry();
    e.name = sgridCreditorInfo->text(1, s);
    e.apr = quenta::ReadPlainDecimal(S(sgridCreditorInfo->text(2, s)));
    e.balance = quenta::MoneyToFloat(S(sgridCreditorInfo->text(3, s)));
    e.payment = quenta::MoneyToFloat(S(sgridCreditorInfo->text(4, s)));
    e.kind = g.Creditors.CreditorKind[s];
    creditorDialog_->setNameCheck(NameCheck(g, s));
    creditorDialog_->setAddMode(false);
    creditorDialog_->setWindowTitle(QStringLiteral("Edit Creditor Information"));
    // The old name is saved before the dialog because storing the entry and reading the grid back
    // overwrite CreditorName[s].
    const std::string oldName = g.Creditors.CreditorName[s];
    if (!creditorDialog_->EditCreditor()) {
        return;
    }
    storeEntryInRow(s);
    afterTableChange();
    // The creditor's events follow its new name (a name shared with another creditor keeps
    // its events with that one).
    const std::string newName = g.Creditors.CreditorName[s];
    // The old name is counted after the table was updated, so row s already bears the new name:
    // with two rows named "Visa" and one renamed "Visa Gold", one "Visa" remains and the events
    // stay. Names differing only in surrounding spaces count as unchanged.
    if (quenta::TrimBoth(oldName) != quenta::TrimBoth(newName) &&
        quenta::CreditorsNamed(CurrentPlanRecord(g), oldName) == 0) {
        quenta::RenameEventCreditor(g.Events, oldName, newName);
    }
}

void TMainForm::btnDeleteClick() {
    quenta::Globals& g = ctx_.g;
    const int n = UsedRows(g);
    if (n == 0) {
        platform::Dialogs().beep();
        return;
    }
    const int s = std::min(selectedRow(), n - 1);
    // A question comes only where there is something to ask; declining it leaves everything as it
    // was, and the creditor's events are removed only after a yes.
    if (const auto question = quenta::DeleteCreditorQuestion(CreditorNames(g), s, g.Events)) {
        if (platform::Dialogs().messageBox(platform::MessageKind::Confirmation, Q(*question),
                                           platform::ButtonYes | platform::ButtonNo) !=
            platform::ButtonYes) {
            return;
        }
        quenta::RemoveEventsNaming(g.Events, g.Creditors.CreditorName[s]);
    }
    quenta::MarkModified(g);
    // The deleted row is bubbled to the end by swaps and then cleared: with 4 rows and row 1
    // deleted, rows 1 and 2 swap, then rows 2 and 3, and row 3 is cleared.
    for (int row = s; row < n - 1; ++row) {
        swapRows(row, row + 1);
    }
    sgridCreditorInfo->clearRow(n - 1);
    g.CreditorCount = n - 1;
    // Deleting the last row selects the one above it; otherwise the same index stays selected, now
    // holding the next creditor.
    if (s == n - 1 && s > 0) {
        selectRowQuietly(s - 1);
    } else {
        selectRowQuietly(s);
    }
    afterTableChange();
    if (g.CreditorCount == 0) {
        DisablePlanButtons();
    }
}

void TMainForm::swapRows(int a, int b) {
    // The kind lives outside the grid, so it must swap with the grid rows or the kinds would stay
    // with the wrong creditors.
    sgridCreditorInfo->swapRows(a, b);
    std::swap(ctx_.g.Creditors.CreditorKind[a], ctx_.g.Creditors.CreditorKind[b]);
}

void TMainForm::btnMoveUpClick() {
    quenta::MarkModified(ctx_.g);
    const int s = selectedRow();
    // Beeps on the top row and on rows past the used ones; otherwise the selection follows the
    // moved creditor up.
    if (s == 0 || s >= UsedRows(ctx_.g)) {
        platform::Dialogs().beep();
        return;
    }
    swapRows(s - 1, s);
    afterTableChange();
    selectRowQuietly(s - 1);
}

void TMainForm::btnMoveDnClick() {
    quenta::MarkModified(ctx_.g);
    const int n = UsedRows(ctx_.g);
    const int s = selectedRow();
    // Beeps on an empty table and on the last used row or beyond; otherwise the selection follows
    // the moved creditor down.
    if (n == 0 || s >= n - 1) {
        platform::Dialogs().beep();
        return;
    }
    swapRows(s, s + 1);
    afterTableChange();
    selectRowQuietly(s + 1);
}

void TMainForm::runSortRoundTrip() {
    quenta::RunSortRoundTrip(ctx_.g, *gridText_);
    // Totals are refreshed after the round trip through the grid text.
    ShowTotals();
}

void TMainForm::btnSortClick() {
    runSortRoundTrip();
}

void TMainForm::markModifiedIfClientInfoChanged() {
    if (ctx_.g.ClientInfoChanged) {
        quenta::MarkModified(ctx_.g);
    }
}

void TMainForm::IndividualBtnClick() {
    // The row is taken before the round trip and passed as row + 1, so the first row is 1.
    const int row = selectedRow();
    runSortRoundTrip();
    if (hooks_.debtAnalysis) {
        hooks_.debtAnalysis(row + 1, ctx_.g.PlanBuffer);
    }
    markModifiedIfClientInfoChanged();
}

void TMainForm::MultipleBtnClick() {
    quenta::Globals& g = ctx_.g;
    runSortRoundTrip();
    if (hooks_.debtReduction) {
        hooks_.debtReduction(g.PlanBuffer);
    }
    // The screen works on PlanBuffer; this copies its pledge and strategy back to the globals.
    applyReturnedPlan();
    markModifiedIfClientInfoChanged();
}

void TMainForm::applyReturnedPlan() {
    quenta::Globals& g = ctx_.g;
    const double pledge = quenta::Real6ToDouble(g.PlanBuffer.pledge());
    // The values are compared exactly; only a changed pledge marks the plan modified, and a
    // changed strategy sets the combo box and calls its change handler directly.
    if (pledge != g.PledgeMoney) {
        quenta::MarkModified(g);
        g.PledgeMoney = pledge;
        setPledgeCaption();
    }
    const std::uint8_t strategy = g.PlanBuffer.strategy();
    if (strategy != g.Strategy) {
        g.Strategy = strategy;
        cboxStrategy->setCurrentIndex(strategy);
        cboxStrategyChange(strategy);
    }
}

void TMainForm::menuCompareStrategiesClick() {
    quenta::Globals& g = ctx_.g;
    if (UsedRows(g) == 0) {
        platform::Dialogs().beep();
        return;
    }
    runSortRoundTrip();
    std::function<void()> print;
    if (hooks_.strategyComparisonReport) {
        print = hooks_.strategyComparisonReport;
    }
    CompareStrategiesScreen screen(g, print, this);
    screen.exec();
    // choice is empty when the screen closed without one; then the plan is left unchanged.
    if (const auto& choice = screen.choice()) {
        // A pledge with cents whose whole units were compared stays as it is.
        if (choice->pledge != quenta::TruncUnits(g.PledgeMoney)) {
            g.PlanBuffer.setPledge(quenta::DoubleToReal6(static_cast<double>(choice->pledge)));
        }
        g.PlanBuffer.setStrategy(static_cast<std::uint8_t>(choice->strategy));
        // Marks the plan modified only where the strategy or the pledge changed.
        applyReturnedPlan();
    }
    markModifiedIfClientInfoChanged();
}

void TMainForm::menuEventsClick() {
    quenta::Globals& g = ctx_.g;
    if (UsedRows(g) == 0) {
        platform::Dialogs().beep();
        return;
    }
    PlanEventsDialog dialog(g, this);
    dialog.exec();
    // The event count shown is refreshed whatever the dialog did.
    ShowEventCount();
}

void TMainForm::menuCalculatorClick(int calculator) {
    // Each hook may be empty; then the command does nothing beyond the modified check.
    if (hooks_.calculator) {
        hooks_.calculator(calculator);
    }
    markModifiedIfClientInfoChanged();
}

void TMainForm::menuPrintWorksheetClick() {
    if (hooks_.printWorkSheet) {
        hooks_.printWorkSheet();
    }
}

void TMainForm::menuPrintBudgetClick() {
    if (hooks_.printBudget) {
        hooks_.printBudget();
    }
}

void TMainForm::menuReportBuilderClick() {
    if (hooks_.reportBuilder) {
        // The report builder is handed the symbol currently in use.
        hooks_.reportBuilder(ctx_.g.CurrencySymbol);
    }
}
