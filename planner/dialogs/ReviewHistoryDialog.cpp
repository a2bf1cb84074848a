/*
 * Shows the plan's follow-up reviews in a four-column table and prints the report of the selected
 * one again. The constructor turns g_.Reviews into text rows with ReviewHistoryRows and makes the
 * last row current. It enables Print only when a print callback was given and at least one row
 * exists. btnPrintClick uses the current row as an index into g_.Reviews, builds that review's
 * report texts, and hands them with the callback to PrintReviewReport.
 */
#include "planner/dialogs/ReviewHistoryDialog.h"

#include "core/review/ReviewModel.h"
#include "core/review/ReviewReportFile.h"
#include "planner/program/QtText.h"
#include "planner/screens/ReviewProgressScreen.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "ui_ReviewHistoryDialog.h"

#include <QHeaderView>

ReviewHistoryDialog::ReviewHistoryDialog(quenta::Globals& plan, std::function<void()> printReport,
                                         QWidget* parent)
    : QDialog(parent), g_(plan), printReport_(std::move(printReport)),
      ui_(std::make_unique<Ui::ReviewHistoryDialog>()) {
    setObjectName(QStringLiteral("ReviewHistoryDialog"));
    ui_->setupUi(this);
    setFixedSize(size());
    // The lambda reads g_.Background each time it is called, so the background follows the plan's
    // current kind rather than the one at construction.
    InstallScreenBackground(this, [this] { return static_cast<int>(g_.Background); });
    // On every background kind except 0, the heading is drawn in white.
    if (g_.Background != 0) {
        ui_->lblReviews->setStyleSheet(QStringLiteral("color: white;"));
    }
    QTableWidget* table = ui_->tblReviews;
    const auto rows = quenta::ReviewHistoryRows(g_.Reviews, g_.CurrencySymbol);
    table->setColumnCount(4);
    table->setRowCount(static_cast<int>(rows.size()));
    table->setHorizontalHeaderLabels({QStringLiteral("Month"), QStringLiteral("Actual Total"),
                                      QStringLiteral("Ahead / Behind"), QStringLiteral("Note")});
    table->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        // The order of these texts matches the header labels set above.
        const QString texts[] = {Q(row.month), Q(row.actualTotal), Q(row.ahead), Q(row.note)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 1) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The tooltip holds the whole text, so a cell cut short by its column can still be
            // read in full.
            item->setToolTip(texts[c]);
            table->setItem(r, c, item);
        }
    }
    QHeaderView* header = table->horizontalHeader();
    // The first three columns fit their contents, and Note takes whatever width is left.
    for (int c = 0; c < 3; ++c) {
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    if (!rows.empty()) {
        // The last row starts as the current one, so Print works without first clicking a row.
        table->setCurrentCell(static_cast<int>(rows.size()) - 1, 0);
    }
    ui_->btnPrint->setEnabled(printReport_ && !rows.empty());
    connect(ui_->btnPrint, &QPushButton::clicked, this, &ReviewHistoryDialog::btnPrintClick);
    connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

ReviewHistoryDialog::~ReviewHistoryDialog() = default;

void ReviewHistoryDialog::btnPrintClick() {
    const int row = ui_->tblReviews->currentRow();
    // With no current row (-1), or a row past the recorded reviews, the click only beeps.
    if (row < 0 || row >= static_cast<int>(g_.Reviews.size())) {
        platform::Dialogs().beep();
        return;
    }
    quenta::ReviewReportTexts texts;
    // If a review's texts cannot be built, the exception's message is shown and nothing is
    // printed.
    try {
        texts = quenta::HistoryReportTexts(g_.Reviews, static_cast<std::size_t>(row),
                                           g_.CurrencySymbol);
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return;
    }
    // The dialog is disabled while the report runs, so Print cannot be pressed again in the
    // meantime; afterwards focus returns to Print.
    setEnabled(false);
    PrintReviewReport(g_, texts, printReport_);
    setEnabled(true);
    ui_->btnPrint->setFocus();
}
