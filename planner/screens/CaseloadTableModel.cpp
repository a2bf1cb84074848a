/*
 * Adapts quenta::CaseloadModel to a Qt table view: counts, texts, header titles, filtering and
 * sorting are all asked of the core model, and each change of rows, filter or order is wrapped in
 * a model reset so attached views rebuild. Rows whose fault text is not empty show it as their
 * tooltip and are drawn dark red.
 */
#include "planner/screens/CaseloadTableModel.h"

#include "planner/program/QtText.h"

#include <QBrush>
#include <QColor>

namespace {

using quenta::CaseloadColumn;

// Figure columns are right-aligned in data; every other column is left-aligned.
bool IsFigure(CaseloadColumn column) {
    switch (column) {
    case CaseloadColumn::Creditors:
    case CaseloadColumn::TotalBalance:
    case CaseloadColumn::TotalPayments:
    case CaseloadColumn::Pledge:
    case CaseloadColumn::NormMonths:
    case CaseloadColumn::AccelMonths:
    case CaseloadColumn::InterestSaved:
        return true;
    default:
        return false;
    }
}

const QColor kDamaged(0xB0, 0x00, 0x00);

} // namespace

CaseloadTableModel::CaseloadTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A reset rather than row signals, because the new rows replace all old ones, and filtering or
// sorting reorders them as well.
void CaseloadTableModel::setRows(std::vector<quenta::CaseloadRow> rows) {
    beginResetModel();
    model_.setRows(std::move(rows));
    endResetModel();
}

void CaseloadTableModel::setFilter(const QString& text) {
    beginResetModel();
    model_.setFilter(S(text));
    endResetModel();
}

int CaseloadTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(model_.rowCount());
}

int CaseloadTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : quenta::kCaseloadColumnCount;
}

QVariant CaseloadTableModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the current rows and columns give an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<CaseloadColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Q(model_.text(row, column));
    case Qt::ToolTipRole:
        return model_.row(row).fault.empty() ? QVariant() : QVariant(Q(model_.row(row).fault));
    case Qt::ForegroundRole:
        return model_.row(row).fault.empty() ? QVariant() : QVariant(QBrush(kDamaged));
    case Qt::TextAlignmentRole:
        return IsFigure(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::AccessibleDescriptionRole:
        return Q(model_.rowDescription(row));
    default:
        return {};
    }
}

QVariant CaseloadTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to Qt's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= quenta::kCaseloadColumnCount ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(quenta::CaseloadColumnTitle(static_cast<CaseloadColumn>(section)));
}

void CaseloadTableModel::sort(int column, Qt::SortOrder order) {
    // Columns outside the table, such as -1, are ignored.
    if (column < 0 || column >= quenta::kCaseloadColumnCount) {
        return;
    }
    beginResetModel();
    model_.sortBy(static_cast<CaseloadColumn>(column), order == Qt::AscendingOrder);
    endResetModel();
}
