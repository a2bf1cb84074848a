/*
 * Keeps an ini file as its list of lines, so a save writes back every line it did not change,
 * comments and spacing included. Parse splits the text; value and setValue scan the lines,
 * following the current section from each "[name]" line and comparing names without regard to
 * ASCII case; text joins the lines with CR LF for save.
 */
#include "core/files/IniFile.h"

#include "core/files/FileIo.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <cctype>

namespace quenta {
namespace {

// The unsigned char cast keeps bytes above 127 from reaching std::tolower as negative values.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only spaces and tabs are stripped; a line of nothing else yields an empty string, which setValue
// counts as blank.
std::string TrimAll(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string t = TrimAll(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        return TrimAll(std::string_view(t).substr(1, t.size() - 2));
    }
    return std::nullopt;
}

} // namespace

IniFile IniFile::Parse(const std::string& text) {
    IniFile ini;
    std::size_t start = 0;
    // A CR before each LF is dropped, and a final newline adds no empty line: "a\nb\n" gives two
    // lines, and an empty text gives none.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ini.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    return Parse(ReadWholeFile(path));
}

std::optional<std::string> IniFile::value(const std::string& section,
                                          const std::string& key) const {
    // Lines before the first header match nothing; a section name used twice is searched in each
    // of its blocks, and the first matching key wins.
    bool inSection = false;
    for (const auto& line : lines_) {
        if (auto s = SectionOf(line)) {
            inSection = EqualNoCase(*s, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        const auto eq = line.find('=');
        if (eq != std::string::npos && EqualNoCase(TrimAll(line.substr(0, eq)), key)) {
            std::string v = TrimAll(line.substr(eq + 1));
            // A value written as "abc" or 'abc' returns abc; a lone or mismatched quote stays.
            if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') ||
                                  (v.front() == '\'' && v.back() == '\''))) {
                v = v.substr(1, v.size() - 2);
            }
            return v;
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const std::string& section, const std::string& key,
                       const std::string& value) {
    bool inSection = false;
    std::size_t sectionEnd = lines_.size();
    bool found = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto s = SectionOf(lines_[i])) {
            // Unlike value, only the first block of the section is searched: the next header ends
            // it and sets sectionEnd.
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = EqualNoCase(*s, section);
            if (inSection) {
                found = true;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        const auto eq = lines_[i].find('=');
        if (eq != std::string::npos && EqualNoCase(TrimAll(lines_[i].substr(0, eq)), key)) {
            // The line is rebuilt with the caller's spelling of the key and no spaces around '='.
            lines_[i] = key + "=" + value;
            return;
        }
    }
    if (!found) {
        // Trailing blank lines are dropped so the new section follows the last written line.
        while (!lines_.empty() && TrimAll(lines_.back()).empty()) {
            lines_.pop_back();
        }
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + value);
        return;
    }
    // Insert after the last non-empty line of the section.
    std::size_t at = sectionEnd;
    // Example: for "[A]", "x=1", "", "[B]" the block ends at 3, the blank line is stepped over and
    // the key goes in at 2; the non-blank header stops the scan inside the section.
    while (at > 0 && TrimAll(lines_[at - 1]).empty()) {
        --at;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void IniFile::save(const std::filesystem::path& path) const {
    WriteFileAtomically(path, text());
}

} // namespace quenta
