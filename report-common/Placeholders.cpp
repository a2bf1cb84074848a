/*
 * Fills the message's placeholders in three passes. CR LF pairs are deleted. The text is split
 * into pieces, each tag-like piece running from a "<" up to a ">" or the next "<". Each piece that
 * matches a tag, ignoring letter case, is replaced by the value with the same index. The output is
 * cut as soon as it passes kMaxSubstitutedText bytes. SamplePlaceholderValues supplies fixed
 * values in tag order.
 */
#include "report-common/Placeholders.h"

#include <vector>

namespace quenta::reports {
namespace {

// Case is folded only for ASCII: adding 32 turns 'A' to 'Z' into 'a' to 'z', and every other byte,
// UTF-8 included, is compared as it is.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string SubstitutePlaceholders(std::string_view text, const PlaceholderValues& values) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        joined += text[i];
    }

    // A "<" closes the current piece and opens a new one; a ">" ends its piece, itself included.
    // "Hi <CLIENT_TITLE> <x" gives "Hi ", "<CLIENT_TITLE>", " ", "<x", and "a>b" gives "a>", "b".
    std::vector<std::string> pieces;
    std::string current;
    for (char c : joined) {
        if (c == '<') {
            if (!current.empty()) {
                pieces.push_back(current);
            }
            current.assign(1, '<');
        } else if (c == '>') {
            current += '>';
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        pieces.push_back(current);
    }

    std::string out;
    for (const std::string& piece : pieces) {
        bool replaced = false;
        // Every piece holds at least one character, so front() always has one to read.
        if (piece.front() == '<') {
            for (std::size_t t = 0; t < PlaceholderTags.size(); ++t) {
                if (SameIgnoringCase(piece, PlaceholderTags[t])) {
                    out += values[t];
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += piece;
        }
        // When the output passes the limit, the cut point steps back over continuation bytes
        // (10xxxxxx) to the start of a character, and no later piece is added. If byte 16384
        // continues a character that began at 16383, the output keeps 16383 bytes.
        if (out.size() > kMaxSubstitutedText) {
            std::size_t end = kMaxSubstitutedText;
            while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) {
                --end; // not inside a UTF-8 character
            }
            out.resize(end);
            break;
        }
    }
    return out;
}

} // namespace quenta::reports

namespace quenta::reports {

// Each value lines up with the tag of the same index, e.g. "John" for the first name; the currency
// symbol is put before each money value.
PlaceholderValues SamplePlaceholderValues(std::string_view currencySymbol) {
    const std::string c(currencySymbol);
    return {"John",         "Public",
            "Q.",           "Mr.",
            c + "381,269",  c + "3,934",
            c + "15,803",   c + "11,689",
            "37",           "304",
            "247",          c + "351.91",
            c + "3,790.92", "22 years and 3 months"};
}

} // namespace quenta::reports
