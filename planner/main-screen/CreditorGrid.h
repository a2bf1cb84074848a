#pragma once
#include "core/plan/PlanState.h"

#include <QTableWidget>

// The main screen's creditor grid: six text columns by 30 rows, whole-row selection, no
// headers, a vertical scroll bar only. Amount columns are drawn right-aligned.
class CreditorGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    explicit CreditorGrid(QWidget* parent = nullptr);

    QString text(int column, int row) const;
    void setText(int column, int row, const QString& text);
    void clearRow(int row);
    // Exchanges all cells of two rows.
    void swapRows(int a, int b);
};

// The grid seen as the plan model's table of text cells.
class CreditorGridText : public quenta::TextGrid {
public:
    explicit CreditorGridText(CreditorGrid& grid) : grid_(grid) {}
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;

private:
    CreditorGrid& grid_;
};
