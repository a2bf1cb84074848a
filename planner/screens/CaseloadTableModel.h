#pragma once
#include "core/caseload/CaseloadModel.h"

#include <QAbstractTableModel>

// The caseload's rows for a table view: a thin adapter over quenta::CaseloadModel (texts, the
// filter and the sort live there). Rows that have no figures are shown in red with their reason.
class CaseloadTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CaseloadTableModel(QObject* parent = nullptr);

    quenta::CaseloadModel& caseload() { return model_; }
    const quenta::CaseloadModel& caseload() const { return model_; }

    void setRows(std::vector<quenta::CaseloadRow> rows);
    void setFilter(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    quenta::CaseloadModel model_;
};
