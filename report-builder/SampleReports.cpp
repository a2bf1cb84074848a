#include "SampleReports.h"

#include "ProRptGlobs.h"
#include "ReportExport.h"

namespace quenta::reports {

namespace {
std::string& CurrencySymbol() {
    static std::string symbol = "$";
    return symbol;
}

void ReloadIfAsked() {
    if (RptGlobs().ReloadBeforeSample) {
        LoadSettingsForReport();
    }
}
} // namespace

void SetSampleCurrencySymbol(std::string symbol) {
    CurrencySymbol() = std::move(symbol);
}

const std::string& SampleCurrencySymbol() {
    return CurrencySymbol();
}

void ShowLandscapeSample() {
    ReloadIfAsked();
    TfrmBlank01 form;
    form.SetUp();
    form.Preview();
}

void ShowPortraitSample() {
    ReloadIfAsked();
    TfrmBlank03 form(SampleCurrencySymbol());
    form.SetUp();
    form.Preview();
}

} // namespace quenta::reports
