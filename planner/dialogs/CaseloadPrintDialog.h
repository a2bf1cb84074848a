#pragma once
#include "core/caseload/CaseloadScan.h"
#include "core/caseload/ReportBatch.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ui {
class CaseloadPrintDialog;
}
class QCheckBox;

// Batch printing of the plans chosen in the caseload window: the report kinds, the output
// folder, then one PDF per plan and kind written by worker processes, with a progress bar,
// Cancel (which leaves only complete files) and a summary of what was written and what failed.
class CaseloadPrintDialog : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        std::vector<std::string> command; // the report printer (see ReportBatchOptions)
        std::string currencySymbol = "$";
        double wealthRate = 7.9;
        std::string initialFolder;
        unsigned jobs = 0; // 0: one per core
    };
    CaseloadPrintDialog(std::vector<quenta::CaseloadRow> plans, Settings settings,
                        QWidget* parent = nullptr);
    ~CaseloadPrintDialog() override;

    bool running() const { return worker_.joinable(); }
    const quenta::ReportBatchResult& result() const { return result_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private slots:
    void btnBrowseClick();
    void btnPrintClick();
    void btnCancelClick();

private:
    std::vector<std::string> chosenKinds() const;
    void finished(quenta::ReportBatchResult result, std::string error);
    void showState();

    std::vector<quenta::CaseloadRow> plans_;
    Settings settings_;
    std::unique_ptr<Ui::CaseloadPrintDialog> ui_;
    std::vector<std::pair<QCheckBox*, std::string>> kinds_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    quenta::ReportBatchResult result_;
};
