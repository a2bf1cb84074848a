#pragma once
#include "platform/report/Report.h"

#include <QStringList>

#include <vector>

namespace quenta::reports {

// One column of a report table.
struct TableColumn {
    QString cell; // name of the row's label in this column, e.g. "CreditorLbl"
    double left = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QStringList titles; // the column title, one entry a line; the last line is underlined
    QString total;      // name of the totals line's label under this column; empty: none
};

// The shape shared by the report tables: column titles, detail rows with a shading
// rectangle behind them, and a totals line, all laid out from the column definitions.
class ReportTable {
public:
    ReportTable(std::vector<TableColumn> columns, platform::report::FontStyle cellFont,
                platform::report::FontStyle titleFont, double rowHeight);

    const std::vector<TableColumn>& columns() const { return columns_; }
    double rowHeight() const { return rowHeight_; }
    // The height of the title lines (the most lines of any column).
    double titleHeight() const;

    // The column titles into the band from `top`; bold as the title font says, the last line
    // of each title underlined.
    void addTitles(platform::report::Band& band, double top) const;
    // A row: the borderless shading rectangle `shpRowBack` behind the whole row, then one
    // label per column named after its cell.
    void addCells(platform::report::Band& row) const;
    // The totals labels into the band from `top`, each named after its column's total.
    void addTotals(platform::report::Band& band, double top,
                   const platform::report::FontStyle& font, QColor background = {});

    // Puts the texts into the row's cells, in column order (missing texts: empty cells).
    void setCells(platform::report::Band& row, const QStringList& texts) const;
    // The totals texts, in the order of the columns that have a total.
    void setTotals(platform::report::Band& band, const QStringList& texts) const;
    // Keeps every text of a row (or of the totals line) at least `padding` inside its column,
    // so that neighbouring columns never touch: when a text is wider, the figures of the row
    // (the right-aligned columns) share the smaller font the widest of them needs, in steps
    // of half a point; a left-aligned text shrinks on its own. A row that fits keeps the
    // table's font. Call it after the texts are set.
    void fitCells(platform::report::Band& row, double padding) const;
    void fitTotals(platform::report::Band& band, double padding) const;

    // Shows or hides the totals labels.
    void showTotals(platform::report::Band& band, bool show) const;

    // Rows numbered from 1: odd rows take the shade colour, even rows white.
    static void ShadeRow(platform::report::Band& row, int lineNumber, QColor shade);

private:
    std::vector<TableColumn> columns_;
    platform::report::FontStyle cellFont_;
    platform::report::FontStyle titleFont_;
    platform::report::FontStyle totalsFont_;
    double rowHeight_;

    // The cells (label, column) back in `font`, then shrunk as fitCells says.
    void fit(std::vector<std::pair<platform::report::Label*, const TableColumn*>> cells,
             const platform::report::FontStyle& font, double padding) const;
};

// The page rules of a table printed as blocks (a heading, its rows, a closing line), such as
// the year blocks of the payment schedule:
//  - a block that does not fit into the space left starts on a new page;
//  - a block taller than a whole page starts on a new page and continues over as many pages
//    as it needs; each continued page repeats the heading (`continuedBand`, the report's
//    column header band, which prints only then);
//  - the closing line stays with the block's last row.
class BlockPager {
public:
    // `continuedBand` becomes the report's column header.
    BlockPager(platform::report::Report& report, platform::report::Band& continuedBand);

    // From the block heading's before-print: the heights of the heading, one row and the
    // closing line, and the number of rows.
    void startBlock(double headingHeight, double rowHeight, int rows, double closingHeight);
    // From a row's before-print, with the row's index in its block (0-based).
    void beforeRow(int index);
    // From the closing line's after-print.
    void endBlock() { inBlock_ = false; }
    bool continuing() const { return inBlock_; }

    // The height a page offers to the blocks: between the page header and the page footer.
    double pageBody() const;

private:
    platform::report::Report& report_;
    platform::report::Band& continued_;
    bool inBlock_ = false;
    int rows_ = 0;
    double rowHeight_ = 0;
    double closingHeight_ = 0;
};

} // namespace quenta::reports
