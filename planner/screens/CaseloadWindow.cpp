/*
 * Lists the plans of a caseload folder: a worker thread reads the folder through
 * quenta::ScanCaseload and posts its progress and result back to the GUI thread, where they fill
 * the CaseloadTableModel. A generation counter tags each reading so callbacks of a replaced one
 * are dropped, and cancel_ lets Stop, Esc, a new reading, closing and destruction end it; the
 * thread is joined before another starts or the window goes. showState derives the buttons and
 * labels from whether a reading runs, the rows and the selection.
 */
#include "planner/screens/CaseloadWindow.h"

#include "core/caseload/CaseloadPrefs.h"
#include "core/files/FileIo.h"
#include "planner/dialogs/CaseloadPrintDialog.h"
#include "planner/program/QtText.h"
#include "planner/screens/CaseloadTableModel.h"
#include "platform/DialogService.h"
#include "ui_CaseloadWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>

#include <set>
#include <system_error>

CaseloadWindow::CaseloadWindow(Settings settings, std::function<void(const QString&)> openPlan,
                               QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)), openPlan_(std::move(openPlan)),
      ui_(std::make_unique<Ui::CaseloadWindow>()) {
    setObjectName(QStringLiteral("CaseloadWindow"));
    ui_->setupUi(this);
    setProperty("helpSection", QStringLiteral("caseload"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui_->lblFolderCaption->setBuddy(ui_->edtFolder);

    // The table model is a child of the dialog; its currency is set before any rows arrive.
    table_ = new CaseloadTableModel(this);
    table_->caseload().setCurrency(settings_.currencySymbol);
    ui_->tblPlans->setModel(table_);
    ui_->tblPlans->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Column 0 ascending is the starting order, which scanFinished reads back from the header.
    ui_->tblPlans->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    ui_->tblPlans->verticalHeader()->hide();

    connect(ui_->btnFolder, &QPushButton::clicked, this, &CaseloadWindow::btnFolderClick);
    connect(ui_->btnStop, &QPushButton::clicked, this, &CaseloadWindow::btnStopClick);
    connect(ui_->btnOpen, &QPushButton::clicked, this, &CaseloadWindow::btnOpenClick);
    connect(ui_->btnRefresh, &QPushButton::clicked, this, &CaseloadWindow::btnRefreshClick);
    connect(ui_->btnExport, &QPushButton::clicked, this, &CaseloadWindow::btnExportClick);
    connect(ui_->btnPrint, &QPushButton::clicked, this, &CaseloadWindow::btnPrintClick);
    connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui_->edtFilter, &QLineEdit::textChanged, this, &CaseloadWindow::edtFilterChange);
    // Toggling Subfolders rereads the folder at once.
    connect(ui_->chkSubfolders, &QCheckBox::toggled, this, [this] { btnRefreshClick(); });
    // Enter on a row and a double-click open the plan.
    connect(ui_->tblPlans, &QAbstractItemView::activated, this, [this] { btnOpenClick(); });
    // Selection changes decide Open and Print; resets change the count and Export.
    connect(ui_->tblPlans->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showState(); });
    connect(table_, &QAbstractItemModel::modelReset, this, [this] {
        // The view's selection model outlives a reset; its signal is connected once above.
        showState();
    });

    // A remembered folder wins over the one in the settings; the constructor itself starts no
    // reading.
    const std::string last = quenta::LastCaseloadFolder(settings_.pathsIni);
    folder_ = Q(last.empty() ? settings_.initialFolder : last);
    ui_->edtFolder->setText(QDir::toNativeSeparators(folder_));
    showState();
}

CaseloadWindow::~CaseloadWindow() {
    // Joining here keeps the worker, which uses this window and cancel_, from outliving it.
    stopScan();
}

void CaseloadWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && scanning()) {
        btnStopClick(); // Esc stops the reading first, then closes
        return;
    }
    QDialog::keyPressEvent(event);
}

void CaseloadWindow::closeEvent(QCloseEvent* event) {
    stopScan();
    QDialog::closeEvent(event);
}

void CaseloadWindow::openFolder(const QString& folder) {
    folder_ = folder;
    ui_->edtFolder->setText(QDir::toNativeSeparators(folder));
    // A folder that cannot be remembered is reported but still read.
    try {
        quenta::RememberCaseloadFolder(settings_.pathsIni, S(folder));
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
    }
    startScan();
}

void CaseloadWindow::startScan() {
    // Any earlier reading is cancelled and joined first, so at most one worker exists.
    stopScan();
    if (folder_.isEmpty()) {
        return;
    }
    cancel_ = false;
    stopped_ = false;
    // Range 0..0 shows a busy bar until the first progress report gives a total.
    ui_->barProgress->setRange(0, 0);
    // The folder and the checkbox are read here on the GUI thread and copied into the worker.
    const std::string folder = S(folder_);
    const bool recursive = ui_->chkSubfolders->isChecked();
    // Each reading gets a new generation; its callbacks compare it with generation_ on the GUI
    // thread and drop themselves once a later reading has started.
    const int generation = ++generation_;
    scanThread_ = std::thread([this, folder, recursive, generation] {
        quenta::CaseloadScanOptions options;
        options.recursive = recursive;
        options.cancel = &cancel_;
        // Progress is posted as a queued call, so scanProgress runs on the GUI thread.
        options.progress = [this, generation](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, done, total, generation] {
                    if (generation == generation_) {
                        scanProgress(done, total);
                    }
                },
                Qt::QueuedConnection);
        };
        quenta::CaseloadScan scan;
        std::string error;
        // A failure is carried back as its message, since an exception leaving the thread would
        // end the program.
        try {
            scan = quenta::ScanCaseload(folder, options);
        } catch (const std::exception& e) {
            error = e.what();
        }
        QMetaObject::invokeMethod(
            this,
            [this, scan = std::move(scan), error, generation]() mutable {
                if (generation != generation_) {
                    return; // a later reading replaced this one
                }
                // By now the worker has posted its last call, so the join only waits for its
                // function to return.
                if (scanThread_.joinable()) {
                    scanThread_.join();
                }
                // On failure the old rows are cleared before the message is shown.
                if (!error.empty()) {
                    table_->setRows({});
                    showState();
                    platform::Dialogs().messageBox(platform::MessageKind::Error,
                                                   QStringLiteral("The folder cannot be read: ") +
                                                       Q(error),
                                                   platform::ButtonOk);
                    return;
                }
                scanFinished(std::move(scan));
            },
            Qt::QueuedConnection);
    });
    showState();
}

void CaseloadWindow::stopScan() {
    if (scanThread_.joinable()) {
        // Unlike Stop, this blocks until the reading sees cancel_ and returns.
        cancel_ = true;
        scanThread_.join();
    }
}

void CaseloadWindow::waitForScan() {
    // Keeps handling events, at most 20 ms at a time, so the queued result can arrive and end the
    // reading.
    while (scanning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void CaseloadWindow::scanProgress(std::size_t done, std::size_t total) {
    // Progress that arrives when no reading runs is dropped, so it cannot reshape the finished
    // bar.
    if (!scanning()) {
        return;
    }
    // The total, e.g. 40 plans, becomes the bar's range with done as its value.
    ui_->barProgress->setRange(0, static_cast<int>(total));
    ui_->barProgress->setValue(static_cast<int>(done));
}

void CaseloadWindow::scanFinished(quenta::CaseloadScan scan) {
    // A cancelled reading still shows the rows it got, and the count is marked stopped.
    stopped_ = scan.cancelled;
    table_->caseload().setFolder(S(folder_));
    // The header's sort indicator is applied before the rows, so new rows appear in the order the
    // header shows.
    const int column = ui_->tblPlans->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = ui_->tblPlans->horizontalHeader()->sortIndicatorOrder();
    table_->caseload().sortBy(static_cast<quenta::CaseloadColumn>(column),
                              order == Qt::AscendingOrder);
    table_->setRows(std::move(scan.rows));
    ui_->tblPlans->resizeColumnsToContents();
    // The first row becomes current only when none is, so Open works at once.
    if (table_->rowCount() > 0 && !ui_->tblPlans->currentIndex().isValid()) {
        ui_->tblPlans->setCurrentIndex(table_->index(0, 0));
    }
    // A full bar, though showState hides it when no reading runs.
    ui_->barProgress->setRange(0, 1);
    ui_->barProgress->setValue(1);
    showState();
}

void CaseloadWindow::showState() {
    const bool busy = scanning();
    QString count = busy ? QStringLiteral("Reading plans...") : Q(table_->caseload().countText());
    if (!busy && stopped_) {
        count += QStringLiteral(" (stopped)");
    }
    ui_->lblCount->setText(count);
    ui_->btnStop->setEnabled(busy);
    ui_->barProgress->setVisible(busy);
    ui_->btnStop->setVisible(busy);
    ui_->btnRefresh->setEnabled(!busy && !folder_.isEmpty());
    ui_->btnFolder->setEnabled(!busy);
    ui_->chkSubfolders->setEnabled(!busy);
    // Print needs a selection, Open only a current row, Export any row at all.
    const bool anySelected = ui_->tblPlans->selectionModel() != nullptr &&
                             ui_->tblPlans->selectionModel()->hasSelection();
    ui_->btnOpen->setEnabled(!busy && ui_->tblPlans->currentIndex().isValid());
    ui_->btnExport->setEnabled(!busy && table_->rowCount() > 0);
    ui_->btnPrint->setEnabled(!busy && anySelected);
}

void CaseloadWindow::btnFolderClick() {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Caseload Folder");
    request.initialFolder = folder_;
    request.chooseFolder = true;
    request.fileMustExist = true;
    if (const auto chosen = platform::Dialogs().openFile(request)) {
        openFolder(*chosen);
    }
}

void CaseloadWindow::btnStopClick() {
    // Only asks the reading to stop; it ends on its own, and its result sets stopped_ from
    // scan.cancelled.
    cancel_ = true;
}

void CaseloadWindow::btnOpenClick() {
    const QModelIndex current = ui_->tblPlans->currentIndex();
    // Nothing opens during a reading, without a current row or without an open hook.
    if (scanning() || !current.isValid() || !openPlan_) {
        return;
    }
    const quenta::CaseloadRow& row =
        table_->caseload().row(static_cast<std::size_t>(current.row()));
    if (!row.readable) {
        // The reason Open would give, without opening anything.
        platform::Dialogs().messageBox(platform::MessageKind::Warning, Q(row.fault),
                                       platform::ButtonOk);
        return;
    }
    openPlan_(Q(row.file));
}

void CaseloadWindow::btnRefreshClick() {
    startScan();
}

void CaseloadWindow::btnExportClick() {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Export Caseload");
    request.filter = QStringLiteral("CSV files (*.csv)|*.csv");
    request.defaultExtension = QStringLiteral("csv");
    request.confirmOverwrite = true;
    request.initialFolder = folder_;
    request.fileName = QStringLiteral("caseload.csv");
    const auto chosen = platform::Dialogs().saveFile(request);
    if (!chosen) {
        return;
    }
    try {
        // The CSV text comes from the caseload model; a write failure is shown to the user.
        quenta::WriteFileAtomically(S(*chosen), table_->caseload().csvText());
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
    }
}

std::vector<quenta::CaseloadRow> CaseloadWindow::selectedRows() const {
    // A set, because selectedRows gives one index per fully selected row, and the rows are then
    // taken top to bottom in the order shown.
    std::set<int> rows;
    for (const QModelIndex& index : ui_->tblPlans->selectionModel()->selectedRows()) {
        rows.insert(index.row());
    }
    std::vector<quenta::CaseloadRow> out;
    for (int r : rows) {
        out.push_back(table_->caseload().row(static_cast<std::size_t>(r)));
    }
    return out;
}

void CaseloadWindow::btnPrintClick() {
    const std::vector<quenta::CaseloadRow> plans = selectedRows();
    // With nothing selected, Print only beeps.
    if (plans.empty()) {
        platform::Dialogs().beep();
        return;
    }
    CaseloadPrintDialog::Settings s;
    s.command = settings_.printCommand;
    s.currencySymbol = settings_.currencySymbol;
    s.wealthRate = settings_.wealthRate;
    s.initialFolder = S(folder_);
    CaseloadPrintDialog dialog(plans, s, this);
    dialog.exec();
}

void CaseloadWindow::edtFilterChange(const QString& text) {
    table_->setFilter(text);
    // The reset drops the current row, so the first filtered row is made current when there is
    // one.
    if (table_->rowCount() > 0) {
        ui_->tblPlans->setCurrentIndex(table_->index(0, 0));
    }
    showState();
}
