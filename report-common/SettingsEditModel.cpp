/*
 * Keeps the report settings dialog's state inside the shared ReportGlobals. Open loads the
 * settings files and replays the stored shading and graph choices. Each edit writes straight into
 * g_.Settings or the personal message and sets SettingsChanged, and Save writes the files and
 * clears that flag. Shading and graph colours each keep a custom value beside the value in effect,
 * and the value in effect follows the custom one only while the custom choice is selected. Private
 * accessors map GraphSeries and TextSetting onto the matching fields, so the reads and writes
 * share one mapping.
 */
#include "report-common/SettingsEditModel.h"

#include "core/plan/Win1252.h"

#include <stdexcept>

namespace quenta::reports {

namespace {

std::size_t Index(int line) {
    if (line < 1 || line > 4) {
        throw std::out_of_range("footer line " + std::to_string(line));
    }
    return static_cast<std::size_t>(line - 1);
}

} // namespace

const char* const SettingsEditModel::kCloseQuestion =
    "Changes have been made to the report settings.\n\nDo you wish to save these changes?";

TextSetting FooterText(FooterSide side, int line) {
    const int first = side == FooterSide::Left ? static_cast<int>(TextSetting::Left1)
                                               : static_cast<int>(TextSetting::Right1);
    return static_cast<TextSetting>(first + static_cast<int>(Index(line)));
}

SettingsEditModel::SettingsEditModel(ReportGlobals& globals, std::filesystem::path dataFolder)
    : g_(globals), dataFolder_(std::move(dataFolder)) {}

// ChooseShading and ChooseGraphColors both mark the settings changed, so SettingsChanged is
// cleared only after replaying them. Only the custom graph case is replayed; when it is off, the
// colours in effect stay as they were loaded.
std::string SettingsEditModel::Open() {
    std::string problem = LoadReportSettings(g_, dataFolder_);
    // Checking the radios of the stored choices runs their handlers.
    if (const auto shading = checkedShading()) {
        ChooseShading(*shading);
    }
    if (customGraphColors()) {
        ChooseGraphColors(true);
    }
    g_.SettingsChanged = false;
    return problem;
}

// Only a flag equal to exactly 1 counts, and the first one wins. The cast relies on the enum
// values 0..3 matching the flag positions.
std::optional<ShadeChoice> SettingsEditModel::checkedShading() const {
    for (int i = 0; i < 4; ++i) {
        if (g_.Settings.ShadeChoice[static_cast<std::size_t>(i)] == 1) {
            return static_cast<ShadeChoice>(i);
        }
    }
    return std::nullopt;
}

bool SettingsEditModel::footerChecked(FooterSide side, int line) const {
    const auto& flags =
        side == FooterSide::Left ? g_.Settings.LeftFooterOn : g_.Settings.RightFooterOn;
    return flags[Index(line)] != 0;
}

// Reuses the non-const lookup so the enum-to-field mapping exists once; it throws out_of_range for
// the same values textSlot does.
const std::string& SettingsEditModel::text(TextSetting which) const {
    return const_cast<SettingsEditModel*>(this)->textSlot(which);
}

std::int32_t SettingsEditModel::customGraphColor(GraphSeries series) const {
    return const_cast<SettingsEditModel*>(this)->custom(series);
}

// The trailing 0 is reached only for a value outside the three enumerators.
std::int32_t SettingsEditModel::defaultGraphColor(GraphSeries series) {
    switch (series) {
    case GraphSeries::Norm:
        return kDefaultNormColor;
    case GraphSeries::Accel:
        return kDefaultAccelColor;
    case GraphSeries::Wealth:
        return kDefaultWealthColor;
    }
    return 0;
}

// Custom has no fixed swatch and falls through to 0. ChooseShading never asks for it, since it
// takes CustomShadeColor instead.
std::int32_t SettingsEditModel::fixedShadeColor(ShadeChoice choice) {
    switch (choice) {
    case ShadeChoice::LightGreen:
        return kLightGreen;
    case ShadeChoice::LightGray:
        return kLightGray;
    case ShadeChoice::None:
        return kWhite;
    case ShadeChoice::Custom:
        break;
    }
    return 0;
}

// Sets exactly one of the four flags to 1, so choosing LightGray leaves {0,1,0,0}. checkedShading
// then reports that choice on the next Open.
void SettingsEditModel::ChooseShading(ShadeChoice choice) {
    ReportSettings& s = g_.Settings;
    s.ShadeColor = choice == ShadeChoice::Custom ? s.CustomShadeColor : fixedShadeColor(choice);
    for (int i = 0; i < 4; ++i) {
        s.ShadeChoice[static_cast<std::size_t>(i)] = i == static_cast<int>(choice) ? 1 : 0;
    }
    MarkSettingsChanged();
}

// The comparison is false when no shading is checked, so only the custom swatch changes in that
// case.
void SettingsEditModel::SetCustomShadeColor(std::int32_t color) {
    ReportSettings& s = g_.Settings;
    s.CustomShadeColor = color;
    if (checkedShading() == ShadeChoice::Custom) {
        s.ShadeColor = color;
    }
    MarkSettingsChanged();
}

// Copies either the custom or the default colour into each series' colour in effect. The custom
// colours themselves are left untouched, so choosing custom again brings them back.
void SettingsEditModel::ChooseGraphColors(bool useCustom) {
    for (GraphSeries series : {GraphSeries::Norm, GraphSeries::Accel, GraphSeries::Wealth}) {
        inEffect(series) = useCustom ? custom(series) : defaultGraphColor(series);
    }
    g_.Settings.CustomGraphOn = useCustom ? 1 : 0;
    MarkSettingsChanged();
}

// The custom colour is always stored, even while the defaults are in effect, so it is there when
// custom colours are chosen later.
void SettingsEditModel::SetCustomGraphColor(GraphSeries series, std::int32_t color) {
    custom(series) = color;
    if (customGraphColors()) {
        inEffect(series) = color;
    }
    MarkSettingsChanged();
}

void SettingsEditModel::SetBottomLineOn(bool on) {
    g_.Settings.BottomLineOn = on ? 1 : 0;
    MarkSettingsChanged();
}

void SettingsEditModel::SetBottomTextOn(bool on) {
    g_.Settings.BottomTextOn = on ? 1 : 0;
    MarkSettingsChanged();
}

void SettingsEditModel::SetFooterOn(FooterSide side, int line, bool on) {
    auto& flags = side == FooterSide::Left ? g_.Settings.LeftFooterOn : g_.Settings.RightFooterOn;
    flags[Index(line)] = on ? 1 : 0;
    MarkSettingsChanged();
}

void SettingsEditModel::SetText(TextSetting which, std::string_view utf8) {
    textSlot(which) = Utf8Left(utf8, kMaxSlotText);
    MarkSettingsChanged();
}

// Does not mark anything changed: taking the memo's text as it stands is not an edit.
void SettingsEditModel::SetMessageFromMemo(std::string message) {
    g_.PersonalMessage = std::move(message);
}

// An absent message (after Ignore) keeps the current one. Only the changed flag decides the
// marking, so a message handed back with changed false is stored without enabling Save.
void SettingsEditModel::MessageEdited(const MessageEditResult& result) {
    if (result.message) {
        g_.PersonalMessage = *result.message;
    }
    if (result.changed) {
        MarkSettingsChanged();
    }
}

// If SaveReportSettings throws, the flag is not cleared, so Save stays enabled and closing still
// asks the question.
void SettingsEditModel::Save() {
    SaveReportSettings(g_, dataFolder_);
    g_.SettingsChanged = false;
}

// Wealth and any out-of-range value both fall to WealthColor, so a reference is always returned.
std::int32_t& SettingsEditModel::inEffect(GraphSeries series) {
    ReportSettings& s = g_.Settings;
    switch (series) {
    case GraphSeries::Norm:
        return s.NormColor;
    case GraphSeries::Accel:
        return s.AccelColor;
    case GraphSeries::Wealth:
        break;
    }
    return s.WealthColor;
}

std::int32_t& SettingsEditModel::custom(GraphSeries series) {
    ReportSettings& s = g_.Settings;
    switch (series) {
    case GraphSeries::Norm:
        return s.CustomNormColor;
    case GraphSeries::Accel:
        return s.CustomAccelColor;
    case GraphSeries::Wealth:
        break;
    }
    return s.CustomWealthColor;
}

// Index 0 is the bottom line, 1..4 are LeftFooterText[0..3] and 5..8 are RightFooterText[0..3].
// For example, Right2 (6) maps to RightFooterText[1].
std::string& SettingsEditModel::textSlot(TextSetting which) {
    ReportSettings& s = g_.Settings;
    const int i = static_cast<int>(which);
    if (i == 0) {
        return s.BottomLineText;
    }
    if (i >= 1 && i <= 4) {
        return s.LeftFooterText[static_cast<std::size_t>(i - 1)];
    }
    if (i >= 5 && i <= 8) {
        return s.RightFooterText[static_cast<std::size_t>(i - 5)];
    }
    throw std::out_of_range("text setting " + std::to_string(i));
}

} // namespace quenta::reports
