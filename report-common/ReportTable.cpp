/*
 * Lays out a table of columns on report bands, then fills its labels and sizes their fonts; a
 * pager keeps blocks of rows together. ReportTable creates labels named after each column's cell
 * and total, sets their captions, shrinks fonts to fit the column widths and shades rows.
 * BlockPager becomes the report's column header and chooses page breaks from the heights given to
 * startBlock.
 */
#include "report-common/ReportTable.h"

#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace quenta::reports {
using namespace platform::report;

ReportTable::ReportTable(std::vector<TableColumn> columns, FontStyle cellFont, FontStyle titleFont,
                         double rowHeight)
    : columns_(std::move(columns)), cellFont_(std::move(cellFont)),
      titleFont_(std::move(titleFont)), rowHeight_(rowHeight) {}

namespace {
double TitleLineHeight(const FontStyle& font) {
    return PointsToUnits(font.pointSize) * 1.3;
}
} // namespace

double ReportTable::titleHeight() const {
    // Starting at one line means a table without titles still reserves one line. For example,
    // columns with 1 and 3 title lines give 3 lines.
    qsizetype lines = 1;
    for (const auto& c : columns_) {
        lines = std::max(lines, c.titles.size());
    }
    return TitleLineHeight(titleFont_) * static_cast<double>(lines);
}

void ReportTable::addTitles(Band& band, double top) const {
    const double line = TitleLineHeight(titleFont_);
    const double height = titleHeight();
    for (const auto& c : columns_) {
        // Titles of fewer lines sit on the bottom line, like the others' last lines.
        double y = top + height - line * static_cast<double>(c.titles.size());
        // With a 3-line heading, a 1-line title starts at top plus 2 lines, and a 2-line title at
        // top plus 1 line.
        for (qsizetype i = 0; i < c.titles.size(); ++i) {
            FontStyle font = titleFont_;
            // Only each column's last title line is underlined.
            font.underline = i + 1 == c.titles.size();
            band.addLabel(QStringLiteral("lbl%1Title%2").arg(c.cell).arg(i + 1),
                          QRectF(c.left, y, c.width, line), c.titles[i], font,
                          c.alignment | Qt::AlignTop);
            y += line;
        }
    }
}

void ReportTable::addCells(Band& row) const {
    // The box runs from 0 to the right edge of the last column listed; with no columns its width
    // is zero. ShadeRow finds the box by its name.
    const double width = columns_.empty() ? 0 : columns_.back().left + columns_.back().width;
    row.addBox(QStringLiteral("shpRowBack"), QRectF(0, 0, width, rowHeight_), Qt::white, QColor(),
               0);
    for (const auto& c : columns_) {
        row.addLabel(c.cell, QRectF(c.left, 0, c.width, rowHeight_), QString(), cellFont_,
                     c.alignment | Qt::AlignVCenter);
    }
}

void ReportTable::addTotals(Band& band, double top, const FontStyle& font, QColor background) {
    // Stored for fitTotals, so addTotals must run before it.
    totalsFont_ = font;
    for (const auto& c : columns_) {
        if (c.total.isEmpty()) {
            continue;
        }
        Label& label = band.addLabel(c.total, QRectF(c.left, top, c.width, rowHeight_), QString(),
                                     font, c.alignment | Qt::AlignVCenter);
        label.background = background;
    }
}

void ReportTable::setCells(Band& row, const QStringList& texts) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const auto k = static_cast<qsizetype>(i);
        // Texts are matched by column position: missing ones blank the cell and extra ones are
        // ignored.
        row.get<Label>(columns_[i].cell).caption = k < texts.size() ? texts[k] : QString();
    }
}

void ReportTable::setTotals(Band& band, const QStringList& texts) const {
    // k counts only columns that have a total. With columns A (no total), B and C, texts[0] goes
    // to B and texts[1] to C.
    qsizetype k = 0;
    for (const auto& c : columns_) {
        if (!c.total.isEmpty()) {
            band.get<Label>(c.total).caption = k < texts.size() ? texts[k] : QString();
            ++k;
        }
    }
}

namespace {
constexpr double kSmallestCellPoints = 4;
constexpr double kPointStep = 0.5;

double TextWidth(const Label& label) {
    return TextSize(label.caption, label.font).width();
}
} // namespace

void ReportTable::fit(std::vector<std::pair<Label*, const TableColumn*>> cells,
                      const FontStyle& font, double padding) const {
    auto tooWide = [padding](const Label& label, const TableColumn& column) {
        return !label.caption.isEmpty() && TextWidth(label) > column.width - padding;
    };
    auto shrink = [](Label& label, double points) {
        label.font.pointSize = std::max(points, kSmallestCellPoints);
    };
    double figurePoints = font.pointSize;
    for (auto& [label, column] : cells) {
        // Each label restarts from the given font, so fitting a row again undoes earlier
        // shrinking.
        label->font = font;
        if (column->alignment & Qt::AlignLeft) {
            // A text column on its own.
            while (tooWide(*label, *column) && label->font.pointSize > kSmallestCellPoints) {
                shrink(*label, label->font.pointSize - kPointStep);
            }
            continue;
        }
        // A figure column starts no larger than the size an earlier figure needed, then shrinks in
        // 0.5-point steps to at least 4 points. A caption still too wide at 4 points stays at 4.
        shrink(*label, figurePoints);
        while (tooWide(*label, *column) && label->font.pointSize > kSmallestCellPoints) {
            shrink(*label, label->font.pointSize - kPointStep);
        }
        figurePoints = label->font.pointSize;
    }
    // Every figure column takes the final, smallest size. For example, starting at 9 points, if
    // the second figure needs 8, all figures end at 8.
    for (auto& [label, column] : cells) {
        if (!(column->alignment & Qt::AlignLeft)) {
            label->font.pointSize = figurePoints;
        }
    }
}

void ReportTable::fitCells(Band& row, double padding) const {
    std::vector<std::pair<Label*, const TableColumn*>> cells;
    for (const auto& c : columns_) {
        cells.emplace_back(&row.get<Label>(c.cell), &c);
    }
    fit(std::move(cells), cellFont_, padding);
}

void ReportTable::fitTotals(Band& band, double padding) const {
    std::vector<std::pair<Label*, const TableColumn*>> cells;
    for (const auto& c : columns_) {
        if (!c.total.isEmpty()) {
            cells.emplace_back(&band.get<Label>(c.total), &c);
        }
    }
    fit(std::move(cells), totalsFont_, padding);
}

void ReportTable::showTotals(Band& band, bool show) const {
    for (const auto& c : columns_) {
        if (!c.total.isEmpty()) {
            band.get<Label>(c.total).enabled = show;
        }
    }
}

void ReportTable::ShadeRow(Band& row, int lineNumber, QColor shade) {
    // Odd line numbers get the shade and even ones white; addCells must have created shpRowBack.
    row.get<Shape>(QStringLiteral("shpRowBack")).fill = lineNumber % 2 != 0 ? shade : Qt::white;
}

BlockPager::BlockPager(Report& report, Band& continuedBand)
    : report_(report), continued_(continuedBand) {
    // As the column header, the band repeats on each page, but beforePrint lets it print only
    // while inBlock_ is set.
    report_.columnHeader = &continued_;
    continued_.beforePrint = [this](bool& print) { print = inBlock_; };
}

double BlockPager::pageBody() const {
    const PageSetup& page = report_.page;
    double body = page.pageSizeUnits().height() - page.margins.top() - page.margins.bottom();
    if (report_.pageHeader && report_.pageHeader->enabled) {
        body -= report_.pageHeader->printHeight();
    }
    if (report_.pageFooter && report_.pageFooter->enabled) {
        body -= report_.pageFooter->height;
    }
    return body;
}

void BlockPager::startBlock(double headingHeight, double rowHeight, int rows,
                            double closingHeight) {
    // inBlock_ stays false until the first row, so a page started for the heading shows no
    // continued band.
    inBlock_ = false;
    rows_ = rows;
    rowHeight_ = rowHeight;
    closingHeight_ = closingHeight;
    // For example, a heading of 30, 10 rows of 15 and a closing of 20 need 200 units; with 180
    // left, the block starts a new page.
    const double needed = headingHeight + rowHeight * rows + closingHeight;
    // A block taller than a page starts on a fresh one too, so that it breaks as seldom as
    // it can.
    if (needed > report_.spaceLeft()) {
        report_.newPage();
    }
}

void BlockPager::beforeRow(int index) {
    inBlock_ = true;
    const bool last = index + 1 == rows_;
    // Only the last row can force a break here, so that it stays with the closing; earlier rows
    // are not checked.
    const double needed = rowHeight_ + (last ? closingHeight_ : 0);
    if (last && needed > report_.spaceLeft()) {
        report_.newPage();
    }
}

} // namespace quenta::reports
