/*
 * Lets the user pick report kinds and an output folder for the caseload plans it was given, then
 * runs the whole batch through RunReportBatch on a single worker thread so the window stays
 * responsive. The worker shares cancel_ with the dialog and sends progress and its final result
 * back to the GUI thread with queued invokeMethod calls. finished joins the thread and writes the
 * summary. running() is true while the thread is joinable; showState and the key, close and reject
 * handlers use it to lock the form and turn Close into Cancel.
 */
#include "planner/dialogs/CaseloadPrintDialog.h"

#include "core/plan/MoneyText.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "ui_CaseloadPrintDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMetaObject>

#include <filesystem>

CaseloadPrintDialog::CaseloadPrintDialog(std::vector<quenta::CaseloadRow> plans, Settings settings,
                                         QWidget* parent)
    : QDialog(parent), plans_(std::move(plans)), settings_(std::move(settings)),
      ui_(std::make_unique<Ui::CaseloadPrintDialog>()) {
    setObjectName(QStringLiteral("CaseloadPrintDialog"));
    ui_->setupUi(this);
    setProperty("helpSection", QStringLiteral("caseload"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Each check box is paired with the kind name handed to the report jobs; chosenKinds walks
    // this list in this order.
    kinds_ = {{ui_->chkPayment, "payment"},   {ui_->chkBalance, "balance"},
              {ui_->chkSummary1, "summary1"}, {ui_->chkSummary2, "summary2"},
              {ui_->chkProfile, "profile"},   {ui_->chkCompare, "compare"}};
    // Counts the plans that have figures. For example, 5 selected plans with 3 printable give "5
    // plan(s) selected; 2 cannot be printed (shown in red in the list)."
    std::size_t printable = 0;
    for (const quenta::CaseloadRow& p : plans_) {
        printable += p.hasFigures() ? 1 : 0;
    }
    QString text = QStringLiteral("%1 plan(s) selected").arg(plans_.size());
    if (printable != plans_.size()) {
        text += QStringLiteral("; %1 cannot be printed (shown in red in the list)")
                    .arg(plans_.size() - printable);
    }
    ui_->lblPlans->setText(text + QLatin1Char('.'));
    // The default output folder is "reports" under the initial folder, shown with native
    // separators.
    ui_->edtOut->setText(QDir::toNativeSeparators(
        QDir(Q(settings_.initialFolder)).filePath(QStringLiteral("reports"))));

    connect(ui_->btnBrowse, &QPushButton::clicked, this, &CaseloadPrintDialog::btnBrowseClick);
    connect(ui_->btnPrint, &QPushButton::clicked, this, &CaseloadPrintDialog::btnPrintClick);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &CaseloadPrintDialog::btnCancelClick);
    // Every toggle and every edit of the folder re-runs showState, so Print is enabled only while
    // its conditions hold.
    for (const auto& [box, kind] : kinds_) {
        connect(box, &QCheckBox::toggled, this, [this] { showState(); });
    }
    connect(ui_->edtOut, &QLineEdit::textChanged, this, [this] { showState(); });
    showState();
}

// The thread captures this, so the destructor raises the cancel flag and waits for it. A
// std::thread destroyed while still joinable would also end the program.
CaseloadPrintDialog::~CaseloadPrintDialog() {
    cancel_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CaseloadPrintDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && running()) {
        btnCancelClick(); // Esc cancels the printing first
        return;
    }
    QDialog::keyPressEvent(event);
}

void CaseloadPrintDialog::closeEvent(QCloseEvent* event) {
    // While printing, closing only asks the batch to stop. The window stays open, and Close must
    // be used again once finished has run.
    if (running()) {
        cancel_ = true;
        event->ignore(); // closes once the workers have stopped
        return;
    }
    QDialog::closeEvent(event);
}

// Esc and other rejects during a batch only request cancellation, so the dialog never goes away
// under a running worker.
void CaseloadPrintDialog::reject() {
    if (running()) {
        btnCancelClick();
        return;
    }
    QDialog::reject();
}

std::vector<std::string> CaseloadPrintDialog::chosenKinds() const {
    std::vector<std::string> kinds;
    for (const auto& [box, kind] : kinds_) {
        if (box->isChecked()) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

void CaseloadPrintDialog::showState() {
    const bool busy = running();
    // Print needs four things: no batch running, at least one kind checked, a non-blank folder and
    // a printer command.
    ui_->btnPrint->setEnabled(!busy && !chosenKinds().empty() &&
                              !ui_->edtOut->text().trimmed().isEmpty() &&
                              !settings_.command.empty());
    ui_->grpKinds->setEnabled(!busy);
    ui_->edtOut->setEnabled(!busy);
    ui_->btnBrowse->setEnabled(!busy);
    ui_->btnCancel->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    if (settings_.command.empty()) {
        ui_->txtSummary->setPlainText(
            QStringLiteral("The report printer (tavixcli) was not found beside the program."));
    }
}

void CaseloadPrintDialog::btnBrowseClick() {
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Output Folder");
    request.initialFolder = ui_->edtOut->text();
    request.chooseFolder = true;
    if (const auto chosen = platform::Dialogs().openFile(request)) {
        ui_->edtOut->setText(QDir::toNativeSeparators(*chosen));
    }
}

void CaseloadPrintDialog::btnPrintClick() {
    if (running()) {
        return;
    }
    const std::vector<std::string> kinds = chosenKinds();
    // The trimmed folder text is turned back to forward slashes before it becomes a
    // std::filesystem path.
    const std::filesystem::path out = S(QDir::fromNativeSeparators(ui_->edtOut->text().trimmed()));
    const std::vector<quenta::PrintJob> jobs = quenta::PlanPrintJobs(plans_, kinds, out);
    // An empty job list means no selected plan has figures. No thread is started, and the form
    // stays as it was.
    if (jobs.empty()) {
        platform::Dialogs().messageBox(platform::MessageKind::Information,
                                       QStringLiteral("None of the selected plans can be printed."),
                                       platform::ButtonOk);
        return;
    }
    quenta::ReportBatchOptions options;
    options.command = settings_.command;
    options.jobs = settings_.jobs;
    options.cancel = &cancel_;
    // Currency and rate are copied into locals so that the lambda, which runs on the worker, holds
    // its own values.
    const std::string currency = settings_.currencySymbol;
    const std::string wealthRate = quenta::TwoDecimalText(settings_.wealthRate);
    // Every kind gets the currency. Every kind except "compare" also gets the wealth rate,
    // formatted to two decimals.
    options.extraArguments = [currency, wealthRate](const std::string& kind) {
        std::vector<std::string> extra = {"--currency", currency};
        if (kind != "compare") {
            extra.insert(extra.end(), {"--wealth-rate", wealthRate});
        }
        return extra;
    };
    // The worker calls this, so it only posts to the GUI thread, where the progress bar may be
    // touched. The outcome argument is not used.
    options.progress = [this](std::size_t done, std::size_t total, const quenta::PrintOutcome&) {
        QMetaObject::invokeMethod(
            this,
            [this, done, total] {
                ui_->barProgress->setRange(0, static_cast<int>(total));
                ui_->barProgress->setValue(static_cast<int>(done));
            },
            Qt::QueuedConnection);
    };
    // The flag is reset before the start, so a Cancel from an earlier batch does not stop this
    // one.
    cancel_ = false;
    ui_->barProgress->setRange(0, static_cast<int>(jobs.size()));
    ui_->barProgress->setValue(0);
    ui_->txtSummary->setPlainText(QStringLiteral("Printing %1 report(s)...").arg(jobs.size()));
    // Jobs and options are copied into the thread. options.cancel points at cancel_, which
    // outlives the thread because both finished and the destructor join it.
    worker_ = std::thread([this, jobs, options] {
        quenta::ReportBatchResult result;
        std::string error;
        // An exception is caught so it cannot escape the thread. It reaches finished as the text
        // shown after "Nothing was printed: ".
        try {
            result = quenta::RunReportBatch(jobs, options);
        } catch (const std::exception& e) {
            error = e.what();
        }
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result), error]() mutable { finished(result, error); },
            Qt::QueuedConnection);
    });
    // worker_ is now joinable, so showState greys the form and relabels the button Cancel.
    showState();
    ui_->btnCancel->setFocus();
}

void CaseloadPrintDialog::btnCancelClick() {
    if (running()) {
        cancel_ = true;
        ui_->txtSummary->appendPlainText(QStringLiteral("Cancelling..."));
        return;
    }
    // When idle, the base reject is called directly, skipping the override's running check.
    QDialog::reject();
}

void CaseloadPrintDialog::finished(quenta::ReportBatchResult result, std::string error) {
    // The worker's last act is to post this call, so the join returns at once. Until it does,
    // running() stays true.
    if (worker_.joinable()) {
        worker_.join();
    }
    result_ = std::move(result);
    QStringList lines;
    if (!error.empty()) {
        lines << QStringLiteral("Nothing was printed: ") + Q(error);
    }
    int written = 0;
    int failed = 0;
    // Each outcome counts once, as written or as failed.
    for (const quenta::PrintOutcome& o : result_.outcomes) {
        (o.written ? written : failed) += 1;
    }
    // The count line is left out after an exception; a cancelled batch adds a note that the rest
    // was skipped.
    if (error.empty()) {
        lines << QStringLiteral("%1 PDF file(s) written, %2 failed%3.")
                     .arg(written)
                     .arg(failed)
                     .arg(result_.cancelled
                              ? QStringLiteral(" (cancelled: the rest was not printed)")
                              : QString());
    }
    for (const quenta::PrintOutcome& o : result_.outcomes) {
        if (o.written) {
            lines << QStringLiteral("Written: ") + Q(o.pdf.string());
        }
    }
    for (const quenta::PrintOutcome& o : result_.outcomes) {
        if (!o.written) {
            lines << QStringLiteral("Failed: ") +
                         Q(std::filesystem::path(o.job.plan).filename().string()) +
                         QStringLiteral(" (") + Q(o.job.kind) + QStringLiteral("): ") + Q(o.error);
        }
    }
    // Plans without figures never became jobs, so they are listed here with their fault.
    for (const quenta::CaseloadRow& p : plans_) {
        if (!p.hasFigures()) {
            lines << QStringLiteral("Not printed: ") +
                         Q(std::filesystem::path(p.file).filename().string()) +
                         QStringLiteral(": ") + Q(p.fault);
        }
    }
    ui_->txtSummary->setPlainText(lines.join(QLatin1Char('\n')));
    showState();
    ui_->btnCancel->setFocus();
}
