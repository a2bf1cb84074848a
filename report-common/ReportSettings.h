#pragma once
#include "core/plan/Clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quenta::reports {

inline constexpr std::size_t kSettingsRecordSize = 4376;
inline constexpr std::size_t kTextSlotSize = 256;
inline constexpr std::size_t kMaxSlotText = 255;
inline constexpr std::size_t kMaxPersonalMessage = 2000;

// The fixed shading colours of the report builder (Windows colour values).
inline constexpr std::int32_t kLightGreen = 13959124;
inline constexpr std::int32_t kLightGray = 15000804;
inline constexpr std::int32_t kWhite = 16777215;
// The highlight of the figures that count in the summaries and the strategy comparison.
inline constexpr std::int32_t kLightYellow = 8454143;
// The default graph colours.
inline constexpr std::int32_t kDefaultNormColor = 8681832;
inline constexpr std::int32_t kDefaultAccelColor = 13220231;
inline constexpr std::int32_t kDefaultWealthColor = 12700345;

// The look of every report: shading, graph colours, the bottom line and the footer lines.
// Texts are UTF-8 in memory and Windows-1252 in the settings file.
struct ReportSettings {
    std::int32_t ShadeColor = 0;
    std::int32_t CustomShadeColor = 0;
    // Light Green, Light Gray, Custom, None: exactly one is 1.
    std::array<std::uint8_t, 4> ShadeChoice{};
    std::int32_t CustomNormColor = 0;
    std::int32_t CustomAccelColor = 0;
    std::int32_t CustomWealthColor = 0;
    std::int32_t NormColor = 0;
    std::int32_t AccelColor = 0;
    std::int32_t WealthColor = 0;
    std::uint8_t CustomGraphOn = 0;
    std::uint8_t BottomLineOn = 0;
    std::uint8_t BottomTextOn = 0;
    std::array<std::uint8_t, 4> LeftFooterOn{};
    std::array<std::uint8_t, 4> RightFooterOn{};
    std::array<double, 4> ReservedReals{};
    std::string BottomLineText;
    std::array<std::string, 4> LeftFooterText;
    std::array<std::string, 4> RightFooterText;

    bool operator==(const ReportSettings&) const = default;
};

// What a report library keeps in memory: its own copy of the settings and the message, and
// the image of the settings file as last read (the reserved areas are written back from it).
struct ReportGlobals {
    ReportSettings Settings;
    std::string PersonalMessage;
    bool SettingsChanged = false;
    bool ReloadBeforeSample = true;
    std::array<std::uint8_t, kSettingsRecordSize> FileImage{};
};

// The library's copy.
ReportGlobals& RptGlobs();
// Back to the state at library start (for tests).
void ResetReportGlobals();

std::filesystem::path SettingsFilePath(const std::filesystem::path& dataFolder);
std::filesystem::path MessageFilePath(const std::filesystem::path& dataFolder);

extern const char* const kDefaultPersonalMessage;

// Puts the defaults into the settings; leaves the message alone and writes nothing.
void DefaultReportSettings(ReportGlobals& g = RptGlobs());

// Reads tavixmsg.prf and tavixrpt.prf from the data folder, or takes the defaults. When the
// settings file exists both files are written back at once. A settings file shorter than one
// record is left as it is and the defaults are used: the returned text then tells the user
// about it (empty when all went well). Throws std::system_error when a file cannot be read or
// written.
std::string LoadReportSettings(ReportGlobals& g, const std::filesystem::path& dataFolder);
std::string LoadReportSettings();

// Writes both files from memory. Throws std::system_error.
void SaveReportSettings(const ReportGlobals& g, const std::filesystem::path& dataFolder);
void SaveReportSettings();

// The settings record as stored in the file (reserved areas taken from `image`), and back.
std::array<std::uint8_t, kSettingsRecordSize>
EncodeReportSettings(const ReportSettings& s,
                     const std::array<std::uint8_t, kSettingsRecordSize>& image);
ReportSettings DecodeReportSettings(const std::array<std::uint8_t, kSettingsRecordSize>& image);

// "Date Prepared:  " and the date as month/day/year without leading zeros.
std::string DatePreparedText(const YearMonthDay& date);
std::string DatePreparedText();

} // namespace quenta::reports
