#pragma once
#include "report-common/Placeholders.h"
#include "report-common/SettingsEditModel.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::reports {

// The personal message editor without its widgets. Texts are UTF-8 with line breaks as CR LF,
// as the message is stored.
class MessageEditModel {
public:
    static constexpr std::size_t kMaxLength = 2000;

    MessageEditModel(std::string message, std::string currencySymbol);

    // The editable text: the message with every CR LF pair deleted. Filling it is not an edit.
    const std::string& text() const { return text_; }
    bool modified() const { return modified_; }
    // The message with the sample values in place of its placeholders.
    std::string sample() const;
    // The tags in the order of the editor's list.
    static std::vector<std::string> SortedTags();

    // The user changed the text (typing, pasting, a tag inserted).
    void TextEdited(std::string text);

    MessageEditResult Accept() const;
    static MessageEditResult Ignore() { return {}; }

    // Characters of a text as the message file holds them (a line break counts two).
    static std::size_t StoredLength(std::string_view text);

private:
    std::string text_;
    std::string currencySymbol_;
    bool modified_ = false;
};

} // namespace quenta::reports
