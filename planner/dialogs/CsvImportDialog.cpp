/*
 * Shows a read-only preview of a creditor CSV import and records the user's choice. The caller
 * reads the file once for each mode and passes both results. The radio buttons switch between them
 * through showMode, which refills the summary and the table and moves the default button. Append
 * and Replace store their choice and accept. Cancel, Escape or closing the window leave the choice
 * at Cancel, so the caller acts on choice() after exec returns.
 */
#include "planner/dialogs/CsvImportDialog.h"

#include "core/plan/MoneyText.h"
#include "planner/program/QtText.h"
#include "ui_CsvImportDialog.h"

#include <QHeaderView>

namespace {

// Column indexes of the preview table, with ColumnCount as the number of columns. Name through
// Type are consecutive, so a refused row's five given texts are placed by offset from Name.
enum Column { Line, Status, Name, Apr, Balance, Payment, Type, Notes, ColumnCount };

// Builds the cell text from a row's notes, one note per line; an empty list gives an empty cell.
QString JoinedNotes(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& note : notes) {
        lines << Q(note);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CsvImportDialog::CsvImportDialog(const QString& fileName, const quenta::CreditorImport& forAppend,
                                 const quenta::CreditorImport& forReplace, int planRows,
                                 QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CsvImportDialog>()), forAppend_(forAppend),
      forReplace_(forReplace), planRows_(planRows) {
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral("Import Creditors - ") + fileName);
    setProperty("helpSection", QStringLiteral("csv")); // where F1 opens the guide
    // Each mode's button takes the rows it would import; a full plan can still be replaced.
    ui_->btnAppend->setEnabled(forAppend_.acceptedCount() > 0);
    ui_->btnReplace->setEnabled(forReplace_.acceptedCount() > 0);
    // Toggling either radio button also toggles rbAppend, because they are exclusive, so this one
    // connection follows both.
    connect(ui_->rbAppend, &QRadioButton::toggled, this, &CsvImportDialog::showMode);
    connect(ui_->btnAppend, &QPushButton::clicked, this, &CsvImportDialog::btnAppendClick);
    connect(ui_->btnReplace, &QPushButton::clicked, this, &CsvImportDialog::btnReplaceClick);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The connection above is already made, so checking Replace here refreshes the preview at
    // once; the showMode call below covers the case where nothing toggles.
    if (!ui_->btnAppend->isEnabled() && ui_->btnReplace->isEnabled()) {
        ui_->rbReplace->setChecked(true); // nothing can be added: show what Replace does
    }
    showMode();
}

void CsvImportDialog::showMode() {
    const bool replace = ui_->rbReplace->isChecked();
    const quenta::CreditorImport& preview = replace ? forReplace_ : forAppend_;
    ui_->lblSummary->setText(Q(quenta::ImportSummaryText(preview, planRows_)));
    fillRows(preview);
    // Enter goes to the shown mode's button; when that mode has nothing to import it goes to
    // Cancel instead, so Enter never lands on a disabled button.
    QPushButton* action = replace ? ui_->btnReplace : ui_->btnAppend;
    for (QPushButton* b : {ui_->btnAppend, ui_->btnReplace, ui_->btnCancel}) {
        b->setDefault(false);
    }
    (action->isEnabled() ? action : ui_->btnCancel)->setDefault(true);
}

CsvImportDialog::~CsvImportDialog() = default;

void CsvImportDialog::fillRows(const quenta::CreditorImport& preview) {
    QTableWidget* table = ui_->tblRows;
    // Deletes the previous mode's items; setRowCount below then fits the table to this preview, so
    // switching modes reuses one table.
    table->clearContents();
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Status"),
                                      QStringLiteral("Name"), QStringLiteral("APR"),
                                      QStringLiteral("Balance"), QStringLiteral("Payment"),
                                      QStringLiteral("Type"), QStringLiteral("What was done")});
    table->setRowCount(static_cast<int>(preview.rows.size()));
    table->verticalHeader()->hide();
    int r = 0;
    for (const quenta::ImportRow& row : preview.rows) {
        // A refused row has no read values, so it shows the raw texts from the file. Refused and
        // repaired rows each tint every one of their cells.
        const bool refused = row.status == quenta::ImportRowStatus::Refused;
        const auto put = [&](int column, const QString& text, bool number = false) {
            auto* item = new QTableWidgetItem(text);
            if (number) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (refused) {
                item->setBackground(QColor(0xFF, 0xD8, 0xD8));
            } else if (row.status == quenta::ImportRowStatus::Repaired) {
                item->setBackground(QColor(0xFF, 0xF4, 0xC0));
            }
            table->setItem(r, column, item);
        };
        put(Line, QString::number(row.line), true);
        put(Status, Q(quenta::ImportStatusText(row.status)));
        if (refused) {
            // The five given texts fill Name, APR, Balance, Payment and Type in order, and only c
            // from 1 to 3 is right-aligned. row.given needs at least five entries.
            for (int c = 0; c < 5; ++c) {
                put(Name + c, Q(row.given[static_cast<std::size_t>(c)]), c > 0 && c < 4);
            }
        } else {
            put(Name, Q(row.name));
            put(Apr, Q(quenta::AprText(row.apr)), true);
            put(Balance, Q(quenta::MoneyText(row.balance)), true);
            put(Payment, Q(quenta::MoneyText(row.payment)), true);
            put(Type, Q(quenta::CreditorKindText(row.kind)));
        }
        put(Notes, JoinedNotes(row.notes));
        ++r;
    }
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Notes, QHeaderView::Stretch);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Notes wrap in the width left to them.
    connect(header, &QHeaderView::sectionResized, table, &QTableView::resizeRowsToContents,
            Qt::UniqueConnection);
    // UniqueConnection keeps a single link however often fillRows runs; this call sizes the rows
    // now, because the link only fires on later column resizes.
    table->resizeRowsToContents();
}

// Stores the mode before accept, so choice() holds it once exec returns.
void CsvImportDialog::btnAppendClick() {
    choice_ = Choice::Append;
    accept();
}

void CsvImportDialog::btnReplaceClick() {
    choice_ = Choice::Replace;
    accept();
}
