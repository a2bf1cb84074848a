/*
 * Turns the bytes of a CSV file into a table of UTF-8 cells, and builds quoted fields and records
 * for writing one. ReadCsvTable works in a fixed order: it checks the size, strips a byte order
 * mark, refuses binary bytes, and decodes as UTF-8 or else as Windows-1252. It then picks the
 * separator and feeds the text to libcsv one line at a time. The OnField and OnRecordEnd callbacks
 * fill a shared ParseState, whose flags are turned into CsvRefusal messages once parsing is done.
 * CsvField, CsvRecord and the cell guards are separate helpers for the writing side.
 */
#include "core/files/CsvFile.h"

#include "core/plan/Win1252.h"

#include <algorithm>
#include <array>
#include <csv.h>

namespace quenta {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        // ASCII bytes need no further check. A lead byte of the form 110xxxxx, 1110xxxx or
        // 11110xxx says how many continuation bytes follow, and any other lead byte, such as a
        // stray continuation byte, makes the text invalid.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + extra >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point each length may encode. A two-byte sequence that decodes to 0x41
        // is below 0x80, so it is an overlong form and is refused, as are surrogates and values
        // above 0x10FFFF.
        constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Bytes no text file holds: NUL and the control characters other than tab, CR and LF.
bool HoldsBinaryBytes(std::string_view s) {
    // DEL (0x7F) is treated as a binary byte too.
    return std::any_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
    });
}

// The candidate that occurs most often outside quotes in the first five lines; comma on a tie
// or when none occurs.
char DetectSeparator(std::string_view text) {
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
    bool quoted = false;
    int lines = 0;
    for (char c : text) {
        // A doubled quote inside a quoted field toggles twice, so the quoted state comes out
        // unchanged.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            if (++lines == 5) {
                break;
            }
        } else if (!quoted) {
            for (std::size_t k = 0; k < kCandidates.size(); ++k) {
                if (c == kCandidates[k]) {
                    ++counts[k];
                }
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < counts.size(); ++k) {
        // Because the comparison is strict, a tie keeps the earlier candidate. A line "a;b,c"
        // counts one comma and one semicolon and yields a comma.
        if (counts[k] > counts[best]) {
            best = k;
        }
    }
    return kCandidates[best];
}

// Shared by the libcsv callbacks. `line` is the 1-based line currently being fed to the parser.
struct ParseState {
    CsvTable* table = nullptr;
    std::vector<std::string> record;
    int line = 1;
    bool cellTooLong = false;
    bool tooManyRecords = false;
};

void OnField(void* data, std::size_t length, void* state) {
    auto& s = *static_cast<ParseState*>(state);
    // An empty field can arrive with a null pointer, and it becomes an empty cell.
    std::string cell(data ? static_cast<const char*>(data) : "", data ? length : 0);
    // An over-long cell is cut short and only flagged here. ReadCsvTable refuses the whole file
    // after parsing ends.
    if (Utf8Length(cell) > kMaxCsvCellCharacters) {
        s.cellTooLong = true;
        cell = Utf8Left(cell, kMaxCsvCellCharacters);
    }
    s.record.push_back(std::move(cell));
}

void OnRecordEnd(int, void* state) {
    auto& s = *static_cast<ParseState*>(state);
    // A record whose cells hold only blanks is dropped and takes no entry in either vector.
    const bool blank = std::all_of(s.record.begin(), s.record.end(), [](const std::string& c) {
        return c.find_first_not_of(" \t\r\n") == std::string::npos;
    });
    if (!blank) {
        if (s.table->records.size() >= kMaxCsvRecords) {
            s.tooManyRecords = true;
        } else {
            int breaks = 0;
            for (const std::string& cell : s.record) {
                breaks += static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
            }
            s.table->records.push_back(std::move(s.record));
            s.table->recordLines.push_back(std::max(1, s.line - breaks));
        }
    }
    s.record.clear();
}

struct Parser {
    csv_parser p{};
    Parser() {
        // CSV_STRICT makes unbalanced quotes a parse error, CSV_STRICT_FINI also rejects a quote
        // left open at the end, and CSV_APPEND_NULL ends each field with a NUL.
        if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
            throw CsvRefusal("There is not enough memory to read the file.");
        }
    }
    ~Parser() { csv_free(&p); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
};

[[noreturn]] void RefuseParse(int line) {
    throw CsvRefusal("The file is not a valid CSV file: the quotes do not match near line " +
                     std::to_string(line) + ".");
}

} // namespace

CsvTable ReadCsvTable(std::string_view bytes) {
    // The size is checked before any decoding, so a huge file costs no conversion.
    if (bytes.size() > kMaxCsvBytes) {
        throw CsvRefusal("The file is too large for a list of creditors (" +
                         std::to_string(bytes.size()) + " bytes; at most " +
                         std::to_string(kMaxCsvBytes) + ").");
    }
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    if (HoldsBinaryBytes(bytes)) {
        throw CsvRefusal("The file is not a text file: it holds control characters or NUL bytes.");
    }
    CsvTable table;
    std::string text;
    // Valid UTF-8 is taken as it is. Anything else is read as Windows-1252, so every byte sequence
    // decodes.
    if (IsValidUtf8(bytes)) {
        text.assign(bytes);
        table.encoding = "UTF-8";
    } else {
        text = Win1252ToUtf8(bytes);
        table.encoding = "Windows-1252";
    }
    table.separator = DetectSeparator(text);

    Parser parser;
    csv_set_delim(&parser.p, static_cast<unsigned char>(table.separator));
    ParseState state;
    state.table = &table;
    // Fed a line at a time so that every record knows the line it ends on.
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        to = to == std::string::npos ? text.size() : to + 1;
        // csv_parse returns the number of bytes it consumed. Fewer than it was given means a
        // quoting error on this line.
        if (csv_parse(&parser.p, text.data() + from, to - from, OnField, OnRecordEnd, &state) !=
            to - from) {
            RefuseParse(state.line);
        }
        // Checked after every line, so parsing stops soon after the record limit is passed.
        if (state.tooManyRecords) {
            throw CsvRefusal("The file holds more than " + std::to_string(kMaxCsvRecords) +
                             " rows; a plan takes at most 30 creditors.");
        }
        ++state.line;
        from = to;
    }
    if (csv_fini(&parser.p, OnField, OnRecordEnd, &state) != 0) {
        // `line` has already moved past the last line, so the error is reported on that last line.
        RefuseParse(state.line - 1);
    }
    if (state.tooManyRecords) {
        throw CsvRefusal("The file holds more than " + std::to_string(kMaxCsvRecords) +
                         " rows; a plan takes at most 30 creditors.");
    }
    if (state.cellTooLong) {
        throw CsvRefusal("A cell of the file holds more than " +
                         std::to_string(kMaxCsvCellCharacters) +
                         " characters: it is not a list of creditors.");
    }
    // Blank records are dropped, so a file of blank lines is also refused here.
    if (table.records.empty()) {
        throw CsvRefusal("The file holds no rows.");
    }
    return table;
}

std::string CsvField(std::string_view text, char separator) {
    // A field is quoted when it holds the separator, a quote, CR or LF, or when it starts or ends
    // with a blank.
    const bool quote =
        text.find_first_of(std::string{'"', '\r', '\n', separator}) != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        return std::string(text);
    }
    std::string out = "\"";
    // Each quote is doubled inside the quotes, so say "hi" becomes "say ""hi""" with outer quotes.
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

namespace {

bool NeedsGuard(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

} // namespace

std::string GuardedCell(std::string_view text) {
    return NeedsGuard(text) ? "'" + std::string(text) : std::string(text);
}

std::string UnguardedCell(std::string_view cell) {
    // Only an apostrophe followed by a character that would itself need the guard is removed.
    // "''=abc" becomes "'=abc", while "'x" and a lone "'" stay as they are.
    if (cell.size() > 1 && cell.front() == '\'' && NeedsGuard(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        line += CsvField(fields[i], separator);
    }
    // Every record ends with CR LF, the last one included.
    line += "\r\n";
    return line;
}

} // namespace quenta
