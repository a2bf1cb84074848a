// The main screen's commands of follow-up visits: Review Progress and Review History.
#include "planner/dialogs/ReviewHistoryDialog.h"
#include "planner/main-screen/CreditorGrid.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/screens/ReviewProgressScreen.h"
#include "platform/DialogService.h"

#include <algorithm>

void TMainForm::menuReviewProgressClick() {
    quenta::Globals& g = ctx_.g;
    if (g.CreditorCount <= 0) {
        platform::Dialogs().beep();
        return;
    }
    // The row count before the screen is kept so that, when the plan is rebuilt with fewer
    // creditors, the leftover rows are cleared: 5 rows before and 3 after clears rows 3 and 4.
    const int before = std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors);
    ReviewProgressScreen screen(g, hooks_.progressReviewReport, this);
    screen.exec();
    if (screen.replanned()) {
        // The re-based plan: fewer rows when paid-off creditors left it.
        for (int row = std::clamp(g.CreditorCount, 0, quenta::kMaxCreditors); row < before; ++row) {
            sgridCreditorInfo->clearRow(row);
        }
        FixStartYear();
        ShowPlanSettings();
        quenta::ShowTableInGrid(g, *gridText_);
        ShowTotals();
        selectRowQuietly(0);
    }
    // Runs after every visit to the screen, rebuilt or not, so a client information change alone
    // still marks the plan modified.
    markModifiedIfClientInfoChanged();
}

void TMainForm::menuReviewHistoryClick() {
    quenta::Globals& g = ctx_.g;
    // With no reviews recorded there is nothing to show, so the command only beeps.
    if (g.Reviews.empty()) {
        platform::Dialogs().beep();
        return;
    }
    ReviewHistoryDialog dialog(g, hooks_.progressReviewReport, this);
    dialog.exec();
    markModifiedIfClientInfoChanged();
}
