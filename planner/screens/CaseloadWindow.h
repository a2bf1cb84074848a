#pragma once
#include "core/caseload/CaseloadScan.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ui {
class CaseloadWindow;
}
class CaseloadTableModel;

// Every client plan of a folder at a glance: a sortable, filterable table of the plans with
// their figures (read on worker threads while the window stays usable), opening a plan in the
// main screen, a CSV export of the rows shown and batch printing of the selected plans.
class CaseloadWindow : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        std::string currencySymbol = "$";
        double wealthRate = 7.9;
        std::string pathsIni;      // where the last folder is kept
        std::string initialFolder; // used when none was kept
        // The report printer's program and first arguments (`tavixcli print`); empty: none found,
        // Print Reports... says so.
        std::vector<std::string> printCommand;
    };
    // `openPlan` opens a plan file in the main screen (asking about unsaved changes first).
    CaseloadWindow(Settings settings, std::function<void(const QString&)> openPlan,
                   QWidget* parent = nullptr);
    ~CaseloadWindow() override;

    // Lists the folder (remembered as the last one) and reads its plans.
    void openFolder(const QString& folder);
    // Whether plans are being read.
    bool scanning() const { return scanThread_.joinable(); }
    // Waits until the plans are read (tests).
    void waitForScan();
    CaseloadTableModel& tableModel() { return *table_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void btnFolderClick();
    void btnStopClick();
    void btnOpenClick();
    void btnRefreshClick();
    void btnExportClick();
    void btnPrintClick();
    void edtFilterChange(const QString& text);

private:
    void startScan();
    void stopScan();
    void scanProgress(std::size_t done, std::size_t total);
    void scanFinished(quenta::CaseloadScan scan);
    void showState();
    std::vector<quenta::CaseloadRow> selectedRows() const;

    Settings settings_;
    std::function<void(const QString&)> openPlan_;
    std::unique_ptr<Ui::CaseloadWindow> ui_;
    CaseloadTableModel* table_ = nullptr;
    QString folder_;
    std::thread scanThread_;
    std::atomic<bool> cancel_{false};
    bool stopped_ = false;
    int generation_ = 0; // of the reading whose results are awaited
};
