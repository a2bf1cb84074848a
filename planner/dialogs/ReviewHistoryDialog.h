#pragma once
#include "core/plan/PlanState.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ReviewHistoryDialog;
}

// The follow-up reviews of the plan, oldest first (month, actual total, ahead or behind, note),
// each one printable again.
class ReviewHistoryDialog : public QDialog {
    Q_OBJECT
public:
    // `printReport` calls the report library with the exchange files written (empty: Print
    // stays off).
    ReviewHistoryDialog(quenta::Globals& plan, std::function<void()> printReport,
                        QWidget* parent = nullptr);
    ~ReviewHistoryDialog() override;

private slots:
    void btnPrintClick();

private:
    quenta::Globals& g_;
    std::function<void()> printReport_;
    std::unique_ptr<Ui::ReviewHistoryDialog> ui_;
};
