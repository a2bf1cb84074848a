#pragma once
#include "report-common/ReportForm.h"

#include <string>
#include <vector>

namespace quenta::reports {

// "%2.2f" of the rate: two decimals (7.9 gives 7.90), whatever the locale.
std::string RateText(double rate);

// The one-page Personal Financial Profile: interest and length of the normal and the
// accelerated payoff as two small bar charts, four numbered promises, the wealth the
// monthly outlay would build, and the personal message with its placeholders filled in.
// The page stays portrait, on screen and on paper.
class TfrmWealthBuild : public ReportForm {
public:
    // Reads client.dat, info.sum, taglist.dat and wealth.dat; throws naming a missing or short
    // file. The currency symbol and the rate come from the context.
    explicit TfrmWealthBuild(const ReportContext& context);

private:
    void buildPageHeader();
    void buildBody();
    void FormCreate();
    void DetailBand1BeforePrint();

    std::vector<std::string> client_, info_, tags_, wealth_;
    platform::report::Band* body_ = nullptr;
};

} // namespace quenta::reports
