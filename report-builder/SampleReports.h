#pragma once
#include "report-common/ReportKit.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::report {
class Band;
}

namespace quenta::reports {

class ContinuedText;

// "Sample Landscape Report": two years of made-up monthly payments, laid out like the monthly
// payment schedule, with the shading and the footer lines of the settings in memory.
class TfrmBlank01 : public ReportForm {
public:
    explicit TfrmBlank01(const ReportContext& context = {});
    // The year of the last generation (the first block; the second is the year after).
    int year() const { return year_; }

    static constexpr int kRows = 4;

private:
    platform::report::Band& addYearBlock(platform::report::Band& above, const QString& prefix,
                                         const QString& headingName);
    int year_ = 0;
};

// "Sample Portrait Report": a made-up financial profile with the graph colours, the footer
// lines and the personal message (with sample values) of the settings in memory.
// The money placeholders of the message take the context's currency symbol; a message longer
// than the room above the footer goes on at the top of a second page.
class TfrmBlank03 : public ReportForm {
public:
    explicit TfrmBlank03(const ReportContext& context = {});
    ~TfrmBlank03() override;

private:
    std::unique_ptr<ContinuedText> message_;
};

// The made-up client of both samples (client.dat is not read).
const std::vector<std::string>& SampleClientLines();

// The currency symbol (UTF-8) the builder was called with, for the portrait sample's message.
void SetSampleCurrencySymbol(std::string symbol);
const std::string& SampleCurrencySymbol();

// The builder's View buttons: each shows its sample in the preview and returns when the
// preview has been closed. The settings are loaded first unless the builder said otherwise
// (ReloadBeforeSample); then the settings and message in memory are shown.
void ShowLandscapeSample();
void ShowPortraitSample();

} // namespace quenta::reports
