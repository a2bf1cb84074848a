#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quenta {

// A CSV file that cannot be read as a table; the message says why, in words for the user.
struct CsvRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Creditor lists are small: anything larger than this is not one.
inline constexpr std::size_t kMaxCsvBytes = 1024 * 1024;
inline constexpr std::size_t kMaxCsvRecords = 1000;
inline constexpr std::size_t kMaxCsvCellCharacters = 256;

struct CsvTable {
    std::vector<std::vector<std::string>> records; // UTF-8 cells, blank records left out
    std::vector<int> recordLines;                  // the 1-based line each record starts on
    char separator = ',';
    std::string encoding; // "UTF-8" or "Windows-1252"
};

// Reads the bytes of a CSV file: UTF-8 (a byte order mark is skipped) or, when the bytes are
// not UTF-8, Windows-1252; the separator is the one of comma, semicolon and tab that occurs
// most often outside quotes in the first lines; quoting as RFC 4180 (a field may hold the
// separator, doubled quotes and line breaks). Throws CsvRefusal.
CsvTable ReadCsvTable(std::string_view bytes);

// One field for a CSV file, quoted when it holds the separator, a quote, a line break or blanks
// at either end.
std::string CsvField(std::string_view text, char separator = ',');
// A text cell that a spreadsheet shows as the text itself: one that starts as a formula does
// (=, +, -, @, a tab or a carriage return) or with the apostrophe that marks a cell as text
// gets an apostrophe in front. UnguardedCell takes exactly that apostrophe off again, so that
// what was written is read back unchanged ("'=abc" is written "''=abc").
std::string GuardedCell(std::string_view text);
std::string UnguardedCell(std::string_view cell);

// A whole record with CR LF at the end.
std::string CsvRecord(const std::vector<std::string>& fields, char separator = ',');

} // namespace quenta
