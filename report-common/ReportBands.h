#pragma once
#include "platform/report/Report.h"
#include "report-common/ReportSettings.h"

#include <string>
#include <vector>

namespace quenta::reports {

// The page of the plan summaries, the debt analysis, the calculator report and the strategy
// comparison: Letter, portrait, three-quarter-inch margins but half an inch at the bottom.
platform::report::PageSetup SummaryPage();

// The height a page offers to the bands between its page header (and column header) and its
// page footer.
double PageBodyHeight(const platform::report::Report& report);

// The page-footer band every report but the worksheet carries: `Bottom0` across the full
// width (7-point italic, a thin line along its lower edge), `LBottom1` to `LBottom4` in the
// left half and `RBottom1` to `RBottom4` right-aligned in the right half (8-point).
platform::report::Band& AddPageFooterBand(platform::report::Report& report,
                                          const QString& name = QStringLiteral("PageFooter"));

// Shows the bottom line and the footer lines the settings switch on, with their texts.
void ApplyPageFooter(platform::report::Band& footer,
                     const ReportSettings& settings = RptGlobs().Settings);

// The client block of a page header: `lblPreparedFor` ("Prepared for:", 7-point italic) over
// `Client1` to `Client4` (bold), from the given top-left corner.
void AddClientBlock(platform::report::Band& band, QPointF topLeft, double width = 300);
// `LblDatePrepared`, right-aligned and bold, in the given rectangle.
void AddDatePrepared(platform::report::Band& band, const QRectF& geometry);
// Fills the client block from the lines of client.dat and the date label with the date
// text; "Prepared for:" prints only when the first client line is not empty. Throws
// std::runtime_error when client.dat has fewer than four lines.
// A line wider than its label widens the label, as far as `pageWidth` (the page's content
// width) and short of the texts of the band beside it (date, page number, plan figures: fill
// them first); a line wider still prints in a smaller font. Every line stays whole on its one
// row, so the block keeps its height.
void FillClientBlock(platform::report::Band& band, const std::vector<std::string>& clientLines,
                     const std::string& datePrepared, double pageWidth);

QString ToQString(const std::string& utf8);

// Narrows or widens the label to its caption plus `padding` on each side, keeping the edge
// its alignment holds (the right edge of a right-aligned label), so that a background colour
// shows behind the text only.
void FitLabelToText(platform::report::Label& label, double padding = 2);

} // namespace quenta::reports
