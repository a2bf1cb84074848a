/*
 * Splits a label's caption across pages. fit() cuts the caption to what fits in the room left on
 * the current page and keeps the remainder in rest_. The extra detail band calls nextPart()
 * through needData each time it wants a record. Each call moves the next page's share of rest_
 * into part_, starting a new page when nothing fits, until rest_ is empty and the band gets no
 * more data.
 */
#include "report-common/ContinuedText.h"

#include "platform/report/TextMetrics.h"
#include "report-common/ReportBands.h"

#include <algorithm>

namespace quenta::reports {
using namespace platform::report;

namespace {

QString WithoutLeadingSpace(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    return text.mid(i);
}

// The length of the first word with the spaces before it.
qsizetype FirstWord(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    while (i < text.size() && !text[i].isSpace()) {
        ++i;
    }
    return i;
}

} // namespace

// The continuation label sits at the original's left and width, gapOnNextPage below the band's
// top, with zero height; word wrap and auto-stretch let it grow to its caption. needData holds
// this pointer, so the object must stay alive for as long as the report runs.
ContinuedText::ContinuedText(Report& report, Label& label, double gapOnNextPage)
    : report_(report), label_(label),
      band_(report.createDataBand(BandType::Detail, label.name + QStringLiteral("Continued"), 0)),
      part_(band_.addLabel(label.name,
                           QRectF(label.geometry.left(), gapOnNextPage, label.geometry.width(), 0),
                           QString(), label.font, label.alignment)) {
    part_.color = label.color;
    part_.wordWrap = true;
    part_.autoStretch = true;
    band_.needData = [this] { return nextPart(); };
    report_.details.push_back(&band_);
}

void ContinuedText::fit() {
    // Cleared first, so a second fit() on a reprint never continues a remainder left from the
    // earlier run.
    rest_.clear();
    const QString text = label_.caption;
    // The label always gets at least its designed height, even when less room is left below its
    // top: height 40, space left 300, top 20 gives 280.
    const double room =
        std::max(label_.geometry.height(), report_.spaceLeft() - label_.geometry.top());
    const qsizetype fitting = WrappedTextFitting(text, label_.font, label_.geometry.width(), room);
    // When everything fits, the caption stays whole and rest_ stays empty, so the continuation
    // band prints nothing.
    if (fitting < text.size()) {
        label_.caption = text.left(fitting);
        // Spaces at the break are dropped so the next page does not start with a blank.
        rest_ = WithoutLeadingSpace(text.mid(fitting));
    }
}

bool ContinuedText::nextPart() {
    // An empty remainder tells the band there is no more data, which ends the continuation.
    if (rest_.isEmpty()) {
        return false;
    }
    const double top = part_.geometry.top();
    const double width = part_.geometry.width();
    qsizetype fitting = WrappedTextFitting(rest_, part_.font, width, report_.spaceLeft() - top);
    // Nothing fits in what is left of this page, so the text moves to a new page and is measured
    // against the full body height below the label's top.
    if (fitting == 0) {
        report_.newPage();
        fitting = WrappedTextFitting(rest_, part_.font, width, PageBodyHeight(report_) - top);
        // A word wider than the page still moves on.
        fitting = std::max(fitting, FirstWord(rest_));
    }
    part_.caption = rest_.left(fitting);
    rest_ = WithoutLeadingSpace(rest_.mid(fitting));
    return true;
}

} // namespace quenta::reports
