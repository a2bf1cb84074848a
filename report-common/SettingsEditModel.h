#pragma once
#include "report-common/ReportSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quenta::reports {

enum class ShadeChoice : int { LightGreen = 0, LightGray = 1, Custom = 2, None = 3 };
enum class GraphSeries : int { Norm = 0, Accel = 1, Wealth = 2 };
enum class FooterSide : int { Left = 0, Right = 1 };

// The nine text settings: the bottom line text, then left footer lines 1 to 4, then right
// footer lines 1 to 4.
enum class TextSetting : int {
    BottomLine = 0,
    Left1,
    Left2,
    Left3,
    Left4,
    Right1,
    Right2,
    Right3,
    Right4
};
inline constexpr int kTextSettingCount = 9;
TextSetting FooterText(FooterSide side, int line); // line 1..4

// What the message editor hands back: whether the user changed the message, and the message
// to keep (nothing after Ignore).
struct MessageEditResult {
    bool changed = false;
    std::optional<std::string> message;
};

// The report builder without its widgets: every edit of the dialog as one method that works
// directly on the library's settings and message, the enabled states the controls show, Save
// and the question asked on closing. Colours are Windows colour values.
class SettingsEditModel {
public:
    SettingsEditModel(ReportGlobals& globals, std::filesystem::path dataFolder);

    // Loads both settings files and fills the dialog's state: the checked shading and graph
    // choices take their colours, and nothing counts as changed afterwards. Returns a text for
    // the user when the settings file was damaged (the defaults are then in use); throws
    // std::system_error when a file cannot be read or written.
    std::string Open();

    const ReportSettings& settings() const { return g_.Settings; }
    const std::string& message() const { return g_.PersonalMessage; }
    bool changed() const { return g_.SettingsChanged; }
    bool saveEnabled() const { return g_.SettingsChanged; }

    // The shading radio that is checked: the first choice whose flag is 1 (none when the file
    // holds no such flag).
    std::optional<ShadeChoice> checkedShading() const;
    bool customGraphColors() const { return g_.Settings.CustomGraphOn != 0; }
    bool bottomLineChecked() const { return g_.Settings.BottomLineOn != 0; }
    bool bottomTextChecked() const { return g_.Settings.BottomTextOn != 0; }
    bool bottomTextCheckEnabled() const { return bottomLineChecked(); }
    bool bottomTextEditEnabled() const { return bottomLineChecked() && bottomTextChecked(); }
    bool footerChecked(FooterSide side, int line) const;
    bool footerEditEnabled(FooterSide side, int line) const { return footerChecked(side, line); }
    const std::string& text(TextSetting which) const;
    std::int32_t customGraphColor(GraphSeries series) const;
    static std::int32_t defaultGraphColor(GraphSeries series);
    static std::int32_t fixedShadeColor(ShadeChoice choice); // the swatch of a choice; Custom: 0

    // The edits. Each marks the settings changed.
    void ChooseShading(ShadeChoice choice);
    // A colour chosen for the custom shade swatch; the shade in effect follows it while the
    // Custom choice is checked.
    void SetCustomShadeColor(std::int32_t color);
    void ChooseGraphColors(bool custom);
    // A colour chosen for a custom graph swatch; the colour in effect follows it while the
    // custom graph colours are chosen.
    void SetCustomGraphColor(GraphSeries series, std::int32_t color);
    void SetBottomLineOn(bool on);
    void SetBottomTextOn(bool on);
    void SetFooterOn(FooterSide side, int line, bool on);
    // Stores the text cut to 255 characters.
    void SetText(TextSetting which, std::string_view utf8);
    // Before the message editor runs: the message is taken from the memo as it stands.
    void SetMessageFromMemo(std::string message);
    // After it: keeps the message it returned; a change marks the settings changed.
    void MessageEdited(const MessageEditResult& result);

    // Writes both files. On success nothing counts as changed any more; when a file cannot be
    // written std::system_error is thrown and the changes stay marked (Save stays enabled).
    void Save();

    // Closing asks this question (with Yes, No and Cancel) only while there are changes.
    bool closeNeedsQuestion() const { return g_.SettingsChanged; }
    static const char* const kCloseQuestion;

private:
    void MarkSettingsChanged() { g_.SettingsChanged = true; }
    std::int32_t& inEffect(GraphSeries series);
    std::int32_t& custom(GraphSeries series);
    std::string& textSlot(TextSetting which);

    ReportGlobals& g_;
    std::filesystem::path dataFolder_;
};

} // namespace quenta::reports
