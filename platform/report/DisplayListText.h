#pragma once
#include "platform/report/DisplayList.h"

#include <QString>

namespace platform::report {

// The display list as plain text, one primitive a line, for expected-page files that a
// reader can compare and review:
//
//   report "Payoff Summary Report" Letter portrait pages 1
//   page 1
//     text lblTitle 216,48 288x24 Arial 14 bold center "Payoff Summary Report"
//     box shpRow 72,150 672x16 fill #d4ffd4
//     line Bottom0 72,990 744,990 pen #000000 0.75
//     chart chtInterest 60,120 300x200 bar "Interest Cost" | Norm=1234 #847968 | ...
//
// Positions and sizes are report units (96 per inch) rounded to a tenth; colours #rrggbb.
TAVIXPLATFORM_EXPORT QString DisplayListText(const DisplayList& list);

// What a reader of the printed page reads, for a screen reader: the page's texts top to bottom,
// one line of the page a line of text. Texts whose middle lies above the bottom of the line's
// top-most text share its line and are read left to right, separated by a tab; a chart is read
// as its title and its values. Empty texts, boxes, lines and pictures are left out.
TAVIXPLATFORM_EXPORT QString PageReadingText(const Page& page);

} // namespace platform::report
