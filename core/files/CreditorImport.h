#pragma once
#include "core/files/CsvFile.h"
#include "core/plan/PlanState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenta {

enum class ImportRowStatus { Accepted, Repaired, Refused };
enum class ImportMode { Append, Replace };

// One data row of a creditor CSV file after the creditor dialog's rules.
struct ImportRow {
    int line = 0; // where the row starts in the file
    // The texts the file gives for name, APR, balance, payment and type.
    std::array<std::string, 5> given;
    ImportRowStatus status = ImportRowStatus::Accepted;
    std::string name;
    double apr = 0;
    double balance = 0;
    double payment = 0;
    double minPayment = 0;
    std::uint8_t kind = 1; // 1 credit card, 2 loan or mortgage
    // What was repaired, what is worth a second look, or why the row was refused.
    std::vector<std::string> notes;
};

struct CreditorImport {
    std::string separatorName; // "comma", "semicolon", "tab"
    std::string encoding;
    bool hasHeader = false;
    ImportMode mode = ImportMode::Append;
    std::vector<ImportRow> rows;

    int acceptedCount() const;
    int refusedCount() const;
};

// Reads a creditor list: a header row recognised by its names (name / creditor, apr / rate /
// interest, balance, payment / monthly, type / kind) in any order and letter case, or without
// one the columns name, APR, balance, payment, type. Every row goes through the creditor
// dialog's rules; rows beyond the plan's 30 creditors (counting the `existingRows` kept by an
// append) are refused. Throws CsvRefusal when the file is no table of creditors.
CreditorImport ReadCreditorImport(std::string_view bytes, int existingRows, ImportMode mode);

// An amount as typed in a spreadsheet: "$1,234.56", "1234.56", "(5.00)", "-5 €", or with a
// decimal comma (`decimalComma`, the semicolon files' rule) "1.234,56". The decimal separator
// appears at most once; a thousands separator (the other one of point and comma, or a blank)
// stands only between groups of exactly three digits that follow a first group of one to
// three digits not starting with 0, and all of them are the same. Without a decimal
// separator, a single thousands separator that does not stand so ("1,50" in a comma file,
// "0.005" with a decimal comma) is read as the decimal separator of the other convention.
// Currency signs ($, £, €) stand only before or after the number. Anything else is no
// amount: no value, and the problem in words ("the decimal separator "." appears more than
// once").
struct SpreadsheetAmount {
    std::optional<double> value;
    std::string problem;
};
SpreadsheetAmount ReadSpreadsheetAmount(std::string_view text, bool decimalComma);

// One line on the whole file for the preview: its format, how many rows are taken, repaired
// and refused, and how many creditors the plan already holds.
// The preview's first line: the file's form, its rows to import, repaired and refused, and
// what becomes of the plan's `planRows` creditors in the import's mode.
std::string ImportSummaryText(const CreditorImport& import, int planRows);
std::string ImportStatusText(ImportRowStatus status);
std::string CreditorKindText(std::uint8_t kind); // "Credit Card" or "Loan/Mortgage"

// Puts the accepted and repaired rows into the plan as Add does (after the rows kept, or in
// place of all rows): grid cells as the main screen writes them, kinds, count, the table read
// back from the grid.
void ApplyCreditorImport(Globals& g, TextGrid& grid, const CreditorImport& import);

// The plan's creditors as CSV (UTF-8, a header row, file order) that ReadCreditorImport reads
// back to the same rows.
std::string CreditorsCsv(const Globals& g);

} // namespace quenta
