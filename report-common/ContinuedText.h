#pragma once
#include "platform/report/Report.h"

namespace quenta::reports {

// A word-wrapped, stretching label that may hold more text than its page has room for, such
// as a personal message of two thousand characters. Its band's before-print calls fit() once
// the caption is set: the label keeps the lines that fit above the page footer, and the rest
// prints in a detail band of its own, added to the report's details, under the page header of
// the next page (and of as many pages as it needs). The text never runs into the footer.
class ContinuedText {
public:
    // `gapOnNextPage`: the space between the page header and the continued text.
    ContinuedText(platform::report::Report& report, platform::report::Label& label,
                  double gapOnNextPage);

    // From the label's band's before-print, after the caption has been set.
    void fit();

    // The band of the continued text; its label has the name of the first one.
    platform::report::DataBand& band() const { return band_; }
    // The text that did not fit on the label's page (empty when all of it did).
    const QString& rest() const { return rest_; }

private:
    bool nextPart();

    platform::report::Report& report_;
    platform::report::Label& label_;
    platform::report::DataBand& band_;
    platform::report::Label& part_;
    QString rest_;
};

} // namespace quenta::reports
