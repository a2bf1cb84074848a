#pragma once
#include "core/review/ReviewModel.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ReviewProgressScreen;
}
namespace platform::chart {
class ChartWidget;
}

// A follow-up visit: the actual balances against the plan, ahead or behind, the chart of the
// planned and actual totals, the note, and the re-plan from the actual balances; the view of
// ReviewModel.
class ReviewProgressScreen : public QDialog {
    Q_OBJECT
public:
    // `plan` is the main screen's state; only "Re-plan from These Balances" changes it.
    // `printReport` calls the report library with the exchange files written (empty: Print
    // stays off).
    ReviewProgressScreen(quenta::Globals& plan, std::function<void()> printReport,
                         QWidget* parent = nullptr);
    ~ReviewProgressScreen() override;

    const quenta::ReviewModel& model() const { return *model_; }
    // Whether the plan was re-planned.
    bool replanned() const { return replanned_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void dtMonthChange();
    void tblCreditorsItemChanged(int row, int column);
    void memNoteChange();
    void btnReplanClick();
    void btnPrintClick();
    void btnHelpClick();

private:
    void fillTable();
    void refresh();
    void showChart();

    quenta::Globals& g_;
    std::function<void()> printReport_;
    std::unique_ptr<quenta::ReviewModel> model_;
    std::unique_ptr<Ui::ReviewProgressScreen> ui_;
    platform::chart::ChartWidget* chart_ = nullptr;
    bool filling_ = false;
    bool replanned_ = false;
};

// Prints a review through the report library: writes client.dat and review.sum into the
// exchange folder, calls `printReport`, and clears the folder; errors are shown. Used by the
// screen and the history.
void PrintReviewReport(quenta::Globals& plan, const quenta::ReviewReportTexts& texts,
                       const std::function<void()>& printReport);
