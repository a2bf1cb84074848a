#pragma once
#include "report-common/ReportForm.h"

#include <memory>
#include <string>
#include <vector>

namespace quenta::reports {

class ContinuedText;

// "%2.2f" of the rate: two decimals (7.9 gives 7.90), whatever the locale.
std::string RateText(double rate);

// The Personal Financial Profile: interest and length of the normal and the accelerated
// payoff as two small bar charts, four numbered promises, the wealth the monthly outlay would
// build, and the personal message with its placeholders filled in. One page, unless the
// message is longer than the room above the footer: its rest goes on under the page header of
// a second page. The page stays portrait, on screen and on paper.
class TfrmWealthBuild : public ReportForm {
public:
    // Reads client.dat, info.sum, taglist.dat and wealth.dat; throws naming a missing or short
    // file. The currency symbol and the rate come from the context.
    explicit TfrmWealthBuild(const ReportContext& context);
    ~TfrmWealthBuild() override;

private:
    void buildPageHeader();
    void buildBody();
    void FormCreate();
    void DetailBand1BeforePrint();

    std::vector<std::string> client_, info_, tags_, wealth_;
    platform::report::Band* body_ = nullptr;
    std::unique_ptr<ContinuedText> message_;
};

} // namespace quenta::reports
