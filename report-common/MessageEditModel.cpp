/*
 * Keeps the personal message in editable form. The constructor deletes every CR LF pair,
 * TextEdited replaces the text and sets the modified flag, and Accept hands back both. sample()
 * runs the text through the placeholder substitution with made-up values. StoredLength counts a
 * text as the message file would hold it.
 */
#include "report-common/MessageEditModel.h"

#include "core/plan/Win1252.h"

#include <algorithm>

namespace quenta::reports {

namespace {

// Both characters of each pair are skipped, so "a\r\nb" becomes "ab"; a lone CR or a lone LF is
// kept.
std::string WithoutLineBreakPairs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

MessageEditModel::MessageEditModel(std::string message, std::string currencySymbol)
    : text_(WithoutLineBreakPairs(message)), currencySymbol_(std::move(currencySymbol)) {}

std::string MessageEditModel::sample() const {
    return SubstitutePlaceholders(text_, SamplePlaceholderValues(currencySymbol_));
}

std::vector<std::string> MessageEditModel::SortedTags() {
    std::vector<std::string> tags(PlaceholderTags.begin(), PlaceholderTags.end());
    std::sort(tags.begin(), tags.end());
    return tags;
}

// The flag is set even when the new text equals the old one.
void MessageEditModel::TextEdited(std::string text) {
    text_ = std::move(text);
    modified_ = true;
}

MessageEditResult MessageEditModel::Accept() const {
    return {modified_, text_};
}

// Adds one for each LF that has no CR directly before it, because the file writes it as CR LF; an
// LF that already follows a CR adds nothing.
std::size_t MessageEditModel::StoredLength(std::string_view text) {
    std::size_t length = Utf8Length(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            ++length; // written as CR LF
        }
    }
    return length;
}

} // namespace quenta::reports
