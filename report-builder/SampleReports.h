#pragma once
#include "ReportForm.h"

#include <string>

namespace platform::report {
class Band;
}

namespace quenta::reports {

// "Sample Landscape Report": two years of made-up monthly payments, laid out like the monthly
// payment schedule, with the shading and the footer lines of the settings in memory.
class TfrmBlank01 : public ReportForm {
public:
    TfrmBlank01();
    // Shades rows 1 and 3 of both years and applies the page footer.
    void SetUp();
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
class TfrmBlank03 : public ReportForm {
public:
    explicit TfrmBlank03(std::string currencySymbol);
    // Applies the page footer; the legend squares and the message follow the settings when the
    // body prints.
    void SetUp();

private:
    std::string currencySymbol_;
};

// The currency symbol (UTF-8) the builder was called with, for the portrait sample's message.
void SetSampleCurrencySymbol(std::string symbol);
const std::string& SampleCurrencySymbol();

// The builder's View buttons: each shows its sample in the preview and returns when the
// preview has been closed. The settings are loaded first unless the builder said otherwise
// (ReloadBeforeSample).
void ShowLandscapeSample();
void ShowPortraitSample();

} // namespace quenta::reports
