/*
 * Keeps the library's report settings and personal message in one shared ReportGlobals and moves
 * them between memory and two files in the data folder. The settings file is a fixed record of
 * kSettingsRecordSize bytes. Decode reads fields from fixed offsets, and Encode writes them over
 * the last image read, so bytes it does not own keep their values. LoadReportSettings reads the
 * message and the record, falling back to defaults, and rewrites both files through
 * SaveReportSettings when a full record was read.
 */
#include "report-common/ReportSettings.h"

#include "core/files/AppPaths.h"
#include "core/files/FileIo.h"
#include "core/plan/Real6.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quenta::reports {
namespace fs = std::filesystem;

namespace {

// Offsets of the settings record.
constexpr std::size_t kShadeColorAt = 1;
// Int32 fields take 4 bytes and flags 1 byte, each offset following on from the last. For example,
// ShadeChoice's four bytes at 9 end where CustomNormColor starts at 13.
constexpr std::size_t kCustomShadeColorAt = 5;
constexpr std::size_t kShadeChoiceAt = 9;
constexpr std::size_t kCustomNormColorAt = 13;
constexpr std::size_t kCustomAccelColorAt = 17;
constexpr std::size_t kCustomWealthColorAt = 21;
constexpr std::size_t kNormColorAt = 25;
constexpr std::size_t kAccelColorAt = 29;
constexpr std::size_t kWealthColorAt = 33;
constexpr std::size_t kCustomGraphOnAt = 37;
constexpr std::size_t kBottomLineOnAt = 38;
constexpr std::size_t kBottomTextOnAt = 39;
constexpr std::size_t kLeftFooterOnAt = 40;
constexpr std::size_t kRightFooterOnAt = 44;
// Four 6-byte reals fill bytes 48 to 71. The text slots follow: one for the bottom line at 72,
// then four of kTextSlotSize each for the left footer (328) and the right footer (1352), ending at
// 2376.
constexpr std::size_t kReservedRealsAt = 48;
constexpr std::size_t kBottomLineTextAt = 72;
constexpr std::size_t kLeftFooterTextAt = 328;
constexpr std::size_t kRightFooterTextAt = 1352;
constexpr std::size_t kTextSlotsEnd = 2376;

using Image = std::array<std::uint8_t, kSettingsRecordSize>;

// Little-endian, so bytes 01 00 00 00 read as 1. The cast back to signed turns a set top bit into
// a negative value.
std::int32_t GetInt32(const Image& im, std::size_t at) {
    const std::uint32_t v = static_cast<std::uint32_t>(im[at]) |
                            (static_cast<std::uint32_t>(im[at + 1]) << 8) |
                            (static_cast<std::uint32_t>(im[at + 2]) << 16) |
                            (static_cast<std::uint32_t>(im[at + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

void PutInt32(Image& im, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        im[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A slot is one length byte followed by that many Windows-1252 bytes; bytes past the length are
// ignored.
std::string GetText(const Image& im, std::size_t at) {
    const std::size_t n = im[at];
    return Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(im.data() + at + 1), n));
}

void PutText(Image& im, std::size_t at, const std::string& utf8) {
    std::string bytes = Utf8ToWin1252(utf8);
    // The limit counts converted bytes, so the length always fits the slot's single length byte.
    if (bytes.size() > kMaxSlotText) {
        bytes.resize(kMaxSlotText);
    }
    im[at] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(im.data() + at + 1, bytes.data(), bytes.size());
}

} // namespace

const char* const kDefaultPersonalMessage =
    "<CLIENT_FIRST_NAME>, if you put this plan off, not  only will you lose a possible "
    "<FUTURE_WEALTH> in future wealth, but you will be giving away <LOSS_PER_MONTH> per "
    "month and <LOSS_PER_YEAR> each year you delay! Do you really have money to give away?";

ReportGlobals& RptGlobs() {
    // A function-local static, so the whole library shares one copy, created on first use.
    static ReportGlobals globals;
    return globals;
}

void ResetReportGlobals() {
    // Value-initialised, not the DefaultReportSettings values: settings become zero and
    // ReloadBeforeSample is true again.
    RptGlobs() = ReportGlobals{};
}

fs::path SettingsFilePath(const fs::path& dataFolder) {
    return dataFolder / "tavixrpt.prf";
}

fs::path MessageFilePath(const fs::path& dataFolder) {
    return dataFolder / "tavixmsg.prf";
}

void DefaultReportSettings(ReportGlobals& g) {
    ReportSettings s;
    s.ShadeColor = kLightGreen;
    s.CustomShadeColor = kWhite;
    // Light Green, the first of the four shading choices.
    s.ShadeChoice = {1, 0, 0, 0};
    s.CustomNormColor = kDefaultNormColor;
    s.CustomAccelColor = kDefaultAccelColor;
    s.CustomWealthColor = kDefaultWealthColor;
    s.NormColor = kDefaultNormColor;
    s.AccelColor = kDefaultAccelColor;
    s.WealthColor = kDefaultWealthColor;
    s.CustomGraphOn = 0;
    s.BottomLineOn = 1;
    s.BottomTextOn = 1;
    s.LeftFooterOn = {1, 1, 1, 1};
    s.RightFooterOn = {1, 1, 1, 1};
    s.ReservedReals = {0, 0, 0, 0};
    s.BottomLineText = "This report prepared by:";
    s.LeftFooterText = {"Quenta Pro", "Copyright \xC2\xA9 Brenlow Software. All rights reserved.",
                        "Reproduction without written permission is prohibited.", ""};
    s.RightFooterText = {"Website: www.brenlow.example", "Email: support@brenlow.example", "", ""};
    // Only Settings is replaced; FileImage and the flags keep their values.
    g.Settings = s;
}

Image EncodeReportSettings(const ReportSettings& s, const Image& image) {
    Image im = image;
    // The whole text area is filled with spaces first, so no byte past a shorter text keeps old
    // characters. Byte 0 and bytes 2376 onward come from image unchanged. For example, a 24-byte
    // bottom line sets byte 72 to 24, fills bytes 73 to 96 and leaves 97 to 327 as spaces.
    std::fill(im.begin() + kBottomLineTextAt, im.begin() + kTextSlotsEnd, std::uint8_t{' '});
    PutInt32(im, kShadeColorAt, s.ShadeColor);
    PutInt32(im, kCustomShadeColorAt, s.CustomShadeColor);
    std::copy(s.ShadeChoice.begin(), s.ShadeChoice.end(), im.begin() + kShadeChoiceAt);
    PutInt32(im, kCustomNormColorAt, s.CustomNormColor);
    PutInt32(im, kCustomAccelColorAt, s.CustomAccelColor);
    PutInt32(im, kCustomWealthColorAt, s.CustomWealthColor);
    PutInt32(im, kNormColorAt, s.NormColor);
    PutInt32(im, kAccelColorAt, s.AccelColor);
    PutInt32(im, kWealthColorAt, s.WealthColor);
    im[kCustomGraphOnAt] = s.CustomGraphOn;
    im[kBottomLineOnAt] = s.BottomLineOn;
    im[kBottomTextOnAt] = s.BottomTextOn;
    std::copy(s.LeftFooterOn.begin(), s.LeftFooterOn.end(), im.begin() + kLeftFooterOnAt);
    std::copy(s.RightFooterOn.begin(), s.RightFooterOn.end(), im.begin() + kRightFooterOnAt);
    for (std::size_t i = 0; i < 4; ++i) {
        // Each reserved value is stored as a 6-byte real, at 48, 54, 60 and 66.
        const Real6 r = DoubleToReal6(s.ReservedReals[i]);
        std::copy(r.begin(), r.end(), im.begin() + kReservedRealsAt + 6 * i);
    }
    PutText(im, kBottomLineTextAt, s.BottomLineText);
    for (std::size_t i = 0; i < 4; ++i) {
        PutText(im, kLeftFooterTextAt + kTextSlotSize * i, s.LeftFooterText[i]);
        PutText(im, kRightFooterTextAt + kTextSlotSize * i, s.RightFooterText[i]);
    }
    return im;
}

ReportSettings DecodeReportSettings(const Image& im) {
    ReportSettings s;
    s.ShadeColor = GetInt32(im, kShadeColorAt);
    s.CustomShadeColor = GetInt32(im, kCustomShadeColorAt);
    std::copy_n(im.begin() + kShadeChoiceAt, 4, s.ShadeChoice.begin());
    s.CustomNormColor = GetInt32(im, kCustomNormColorAt);
    s.CustomAccelColor = GetInt32(im, kCustomAccelColorAt);
    s.CustomWealthColor = GetInt32(im, kCustomWealthColorAt);
    s.NormColor = GetInt32(im, kNormColorAt);
    s.AccelColor = GetInt32(im, kAccelColorAt);
    s.WealthColor = GetInt32(im, kWealthColorAt);
    s.CustomGraphOn = im[kCustomGraphOnAt];
    s.BottomLineOn = im[kBottomLineOnAt];
    s.BottomTextOn = im[kBottomTextOnAt];
    std::copy_n(im.begin() + kLeftFooterOnAt, 4, s.LeftFooterOn.begin());
    std::copy_n(im.begin() + kRightFooterOnAt, 4, s.RightFooterOn.begin());
    for (std::size_t i = 0; i < 4; ++i) {
        Real6 r;
        std::copy_n(im.begin() + kReservedRealsAt + 6 * i, 6, r.begin());
        s.ReservedReals[i] = Real6ToDouble(r);
    }
    s.BottomLineText = GetText(im, kBottomLineTextAt);
    for (std::size_t i = 0; i < 4; ++i) {
        s.LeftFooterText[i] = GetText(im, kLeftFooterTextAt + kTextSlotSize * i);
        s.RightFooterText[i] = GetText(im, kRightFooterTextAt + kTextSlotSize * i);
    }
    return s;
}

std::string LoadReportSettings(ReportGlobals& g, const fs::path& dataFolder) {
    // Reset first, so every way out, including the damaged-file one, leaves a fresh message and
    // the changed flag cleared.
    g.SettingsChanged = false;
    g.PersonalMessage.clear();
    const fs::path messageFile = MessageFilePath(dataFolder);
    std::error_code ec;
    if (fs::exists(messageFile, ec)) {
        // Enough bytes for the longest message even with a line break after every character.
        std::string text = ReadFilePrefix(messageFile, 3 * kMaxPersonalMessage + 2);
        // The lines follow each other with nothing between them; a message longer than the
        // editor lets one be (written by something else) is cut to that length.
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        if (text.size() > kMaxPersonalMessage) {
            text.resize(kMaxPersonalMessage);
        }
        g.PersonalMessage = Win1252ToUtf8(text);
    } else {
        g.PersonalMessage = kDefaultPersonalMessage;
    }

    const fs::path settingsFile = SettingsFilePath(dataFolder);
    // With no settings file, the defaults are used and nothing is written.
    if (!fs::exists(settingsFile, ec)) {
        DefaultReportSettings(g);
        return {};
    }
    const std::string data = ReadFilePrefix(settingsFile, kSettingsRecordSize);
    if (data.size() < kSettingsRecordSize) {
        // A damaged file must not stop every report for good: print with the defaults and
        // leave the file for the report builder to replace.
        DefaultReportSettings(g);
        // FileImage keeps its earlier contents here. A later save therefore writes the reserved
        // areas from the last full record read, or zeros if none has been read.
        return "The report settings file \"" + settingsFile.string() + "\" is damaged: it holds " +
               std::to_string(data.size()) + " bytes instead of " +
               std::to_string(kSettingsRecordSize) +
               ".\n\nThe report is printed with the default settings. Saving the settings in "
               "the Report Builder replaces the damaged file.";
    }
    // Only a full record reaches this point, and it becomes the image whose reserved areas later
    // saves write back.
    std::copy(data.begin(), data.end(), g.FileImage.begin());
    g.Settings = DecodeReportSettings(g.FileImage);
    // Rewriting at once puts both files in the form SaveReportSettings produces: the message on
    // one line ending in CR LF, and texts padded with spaces.
    SaveReportSettings(g, dataFolder);
    return {};
}

std::string LoadReportSettings() {
    return LoadReportSettings(RptGlobs(), DataFolder());
}

void SaveReportSettings(const ReportGlobals& g, const fs::path& dataFolder) {
    const Image im = EncodeReportSettings(g.Settings, g.FileImage);
    // The CR LF added here is stripped again by LoadReportSettings, which removes every line
    // break.
    WriteFileAtomically(MessageFilePath(dataFolder), Utf8ToWin1252(g.PersonalMessage) + "\r\n");
    WriteFileAtomically(SettingsFilePath(dataFolder),
                        std::string_view(reinterpret_cast<const char*>(im.data()), im.size()));
}

void SaveReportSettings() {
    SaveReportSettings(RptGlobs(), DataFolder());
}

std::string DatePreparedText(const YearMonthDay& date) {
    // Month and day are printed without padding: month 3 and day 5 give 3/5, followed by the year.
    return "Date Prepared:  " + std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
           std::to_string(date.year);
}

std::string DatePreparedText() {
    // Uses Today(), formatted by the overload above.
    return DatePreparedText(Today());
}

} // namespace quenta::reports
