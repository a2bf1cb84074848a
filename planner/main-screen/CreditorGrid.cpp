/*
 * Builds the main screen's creditor table as a fixed, read-only grid of pre-made text items, with
 * cell access by column and then row. The constructor gives every cell an item. Because of that,
 * text and setText work on any in-range cell, and outside the grid they return empty text or do
 * nothing. CreditorGridText passes the same calls through as std::string for the plan model.
 */
#include "planner/main-screen/CreditorGrid.h"

#include "planner/program/QtText.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// One width in pixels per column, in column order; the last width belongs to the hidden column.
constexpr int kColumnWidths[CreditorGrid::kColumns] = {24, 141, 41, 102, 102, 103};

// Amount cells hold text padded on the left with blanks; they are drawn without the blanks
// against the right edge, so that they line up in any font.
class AmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A single trailing blank keeps the figure off the cell's right edge.
        option->text = option->text.trimmed() + QLatin1Char(' ');
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

CreditorGrid::CreditorGrid(QWidget* parent)
    : QTableWidget(quenta::kMaxCreditors, kColumns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This is 20 pixels, the row height MainScreen uses to size the grid to ten visible rows.
    verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < kColumns; ++c) {
        setColumnWidth(c, kColumnWidths[c]);
    }
    // The minimum payment column holds data for the plan only; not even a strip of it shows.
    setColumnHidden(kColumns - 1, true);
    // Cells are never edited in place; each item carries only the enabled and selectable flags.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    setTabKeyNavigation(false);
    auto* amounts = new AmountDelegate(this);
    // Columns 3 to 5 hold amounts and share one delegate, which has the grid as its parent.
    for (int c = 3; c < kColumns; ++c) {
        setItemDelegateForColumn(c, amounts);
    }
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, item);
        }
    }
}

QString CreditorGrid::text(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    // A cell outside the grid has no item and reads as empty text.
    return it ? it->text() : QString();
}

void CreditorGrid::setText(int column, int row, const QString& text) {
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
    }
}

void CreditorGrid::clearRow(int row) {
    for (int c = 0; c < kColumns; ++c) {
        setText(c, row, QString());
    }
}

// Only the texts move; the items stay where they are, so their flags are unchanged. Swapping a row
// with itself leaves it as it was.
void CreditorGrid::swapRows(int a, int b) {
    for (int c = 0; c < kColumns; ++c) {
        const QString t = text(c, a);
        setText(c, a, text(c, b));
        setText(c, b, t);
    }
}

std::string CreditorGridText::cell(int column, int row) const {
    return S(grid_.text(column, row));
}

void CreditorGridText::setCell(int column, int row, const std::string& text) {
    grid_.setText(column, row, Q(text));
}
