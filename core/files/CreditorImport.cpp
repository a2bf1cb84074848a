/*
 * Reads creditor rows from spreadsheet CSV text, checks and repairs each one, and applies the
 * accepted rows to the plan's grid; it also exports the plan's creditors as CSV.
 * ReadCreditorImport detects a header and maps columns, then passes each record through a
 * RowBuilder. The builder reads name, APR, balance, payment and type in that order and stops at
 * the first refusal. Amounts go through ReadSpreadsheetAmount, which strips signs and blanks,
 * decides whether comma or point is the decimal separator, and removes thousands separators.
 * ImportSummaryText describes the result, and ApplyCreditorImport writes the rows that were not
 * refused into grid columns 1..5, then reloads the table from the grid.
 */
#include "core/files/CreditorImport.h"

#include "core/plan/CreditorEntryRules.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quenta {
namespace {

constexpr double kLargestAmount = 999999999.99;
constexpr double kLargestApr = 99.99;
constexpr std::size_t kNameCharacters = 12;
constexpr std::string_view kPound = "\xC2\xA3";
constexpr std::string_view kEuro = "\xE2\x82\xAC";
constexpr std::string_view kNbsp = "\xC2\xA0";

// This order is also the cell order of a file without a header, and Name..Payment are the columns
// HeaderMap requires.
enum Column { Name, Apr, Balance, Payment, Type, ColumnCount };
using ColumnMap = std::array<int, ColumnCount>; // cell index of each column, -1 when absent

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trimmed(std::string_view s) {
    // The loop repeats until a pass removes nothing, so ASCII whitespace and kNbsp mixed in any
    // order at either end are all stripped, not just the outermost kind.
    for (;;) {
        const std::size_t before = s.size();
        while (!s.empty() &&
               (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
            s.remove_prefix(1);
        }
        while (!s.empty() &&
               (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
            s.remove_suffix(1);
        }
        if (s.substr(0, kNbsp.size()) == kNbsp) {
            s.remove_prefix(kNbsp.size());
        }
        if (s.size() >= kNbsp.size() && s.substr(s.size() - kNbsp.size()) == kNbsp) {
            s.remove_suffix(kNbsp.size());
        }
        if (s.size() == before) {
            return std::string(s);
        }
    }
}

std::optional<Column> HeaderColumn(std::string_view cell) {
    const std::string c = Lower(Trimmed(cell));
    const auto has = [&c](const char* word) { return c.find(word) != std::string::npos; };
    // The order of the tests matters. Any cell holding "min" is ignored first, so "Min Payment"
    // never maps to Payment. "Interest rate" maps to Apr, "Monthly payment" to Payment, and
    // "Balance type" to Balance, because balance is tested before type.
    if (c.empty() || has("min")) {
        return std::nullopt;
    }
    if (has("name") || has("creditor")) {
        return Name;
    }
    if (has("apr") || has("rate") || has("interest")) {
        return Apr;
    }
    if (has("balance")) {
        return Balance;
    }
    if (has("payment") || has("monthly") || c == "pmt") {
        return Payment;
    }
    if (has("type") || has("kind")) {
        return Type;
    }
    return std::nullopt;
}

std::optional<ColumnMap> HeaderMap(const std::vector<std::string>& record) {
    ColumnMap map;
    map.fill(-1);
    int recognised = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        // The first cell found for each column wins; later cells for the same column are neither
        // mapped nor counted.
        if (const auto column = HeaderColumn(record[i]); column && map[*column] < 0) {
            map[*column] = static_cast<int>(i);
            ++recognised;
        }
    }
    // With fewer than two recognised cells, the first record is treated as data, not as a header.
    if (recognised < 2) {
        return std::nullopt;
    }
    static const std::array<const char*, 4> kRequired = {"name", "APR", "balance", "payment"};
    // Once a header is accepted, all four required columns must be present or the whole import
    // throws CsvRefusal. Type may be absent; it then reads as blank, which readType takes as a
    // credit card.
    for (int column = Name; column <= Payment; ++column) {
        if (map[column] < 0) {
            throw CsvRefusal(std::string("The header row has no column for the ") +
                             kRequired[column] + ".");
        }
    }
    return map;
}

std::string Cell(const std::vector<std::string>& record, int index) {
    // An absent column (-1) or a short record gives an empty cell rather than an error.
    return index >= 0 && index < static_cast<int>(record.size()) ? Trimmed(record[index])
                                                                 : std::string();
}

// C0 and C1 control characters and DEL; the five bytes Windows-1252 leaves undefined read as
// C1 characters.
bool HoldsControlCharacters(std::string_view utf8) {
    // The test runs on code points, so each multi-byte character is judged as a whole.
    const std::u32string points = Utf8ToCodePoints(utf8);
    return std::any_of(points.begin(), points.end(),
                       [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}

bool FitsWin1252(std::string_view utf8) {
    const std::u32string points = Utf8ToCodePoints(utf8);
    return std::all_of(points.begin(), points.end(), IsWin1252Representable);
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

struct RowBuilder {
    // The builder refers to the caller's row and must not outlive it. repair marks the row as
    // repaired, refuse sets Refused at once, and plain notes are warnings that change neither.
    ImportRow& row;
    bool repaired = false;

    void repair(std::string note) {
        repaired = true;
        row.notes.push_back(std::move(note));
    }
    void refuse(std::string reason) {
        row.status = ImportRowStatus::Refused;
        row.notes.push_back(std::move(reason));
    }
    bool refused() const { return row.status == ImportRowStatus::Refused; }

    void readName(std::string text) {
        // Steps run in this order: unguard, blank check, character check, then length. A
        // 15-character name becomes its first 12 characters, trimmed, and the row counts as
        // repaired.
        text = UnguardedCell(text); // the apostrophe the export puts before a formula-like name
        if (text.empty()) {
            return refuse("The Creditor Name can not be blank.");
        }
        if (HoldsControlCharacters(text) || !FitsWin1252(text)) {
            return refuse("The name " + Quoted(text) +
                          " holds characters that a plan file cannot store.");
        }
        // Length is counted in characters, not bytes, so accented letters count once.
        if (Utf8Length(text) > kNameCharacters) {
            row.name = Trimmed(Utf8Left(text, kNameCharacters));
            return repair("The name " + Quoted(text) + " was cut to " + Quoted(row.name) +
                          " (at most 12 characters).");
        }
        row.name = text;
    }

    void readApr(std::string text, bool decimalComma) {
        // A trailing percent sign is dropped and the rest trimmed again, so "18 %" reads as 18.
        if (!text.empty() && text.back() == '%') {
            text = Trimmed(text.substr(0, text.size() - 1));
        }
        // A blank APR is repaired to 0 rather than refused.
        if (text.empty()) {
            repair("No APR was given: 0.00 is used.");
            row.apr = 0;
            return;
        }
        const SpreadsheetAmount read = ReadSpreadsheetAmount(text, decimalComma);
        if (!read.value) {
            return refuse("The APR " + Quoted(text) + " is not a number: " + read.problem + ".");
        }
        const std::optional<double>& value = read.value;
        if (*value < 0) {
            return refuse("The APR cannot be negative.");
        }
        // The value is rounded to cents before the range check, so 99.994 becomes 99.99 and
        // passes, while 99.996 becomes 100.00 and is refused.
        row.apr = RoundCentsEven(*value);
        if (row.apr > kLargestApr) {
            return refuse("The APR " + Quoted(text) + " is above 99.99.");
        }
        if (row.apr != *value) {
            repair("The APR " + Quoted(text) + " was rounded to " + TwoDecimalText(row.apr) + ".");
        }
        // This only adds a warning; it does not mark the row as repaired.
        if (row.apr > 0 && row.apr < 1) {
            // Spreadsheets save a cell formatted as 18% as 0.18.
            row.notes.push_back("The APR " + TwoDecimalText(row.apr) +
                                " is below 1 %: check that it is not a fraction (18 % is "
                                "written as 18).");
        }
    }

    // On a zero or over-limit amount, the function returns the rounded value after refusing; on
    // the other refusals it returns 0. The caller's refused() check decides whether the value is
    // used.
    double readAmount(const std::string& text, bool decimalComma, const char* what,
                      const char* zeroMessage) {
        if (text.empty()) {
            refuse(std::string("No ") + what + " was given.");
            return 0;
        }
        const SpreadsheetAmount read = ReadSpreadsheetAmount(text, decimalComma);
        if (!read.value) {
            refuse(std::string("The ") + what + " " + Quoted(text) +
                   " is not an amount: " + read.problem + ".");
            return 0;
        }
        const std::optional<double>& value = read.value;
        if (*value < 0) {
            refuse(std::string("The ") + what + " cannot be negative.");
            return 0;
        }
        const double amount = RoundCentsEven(*value);
        // The zero test uses the rounded value, so 0.004 counts as zero and is refused.
        if (amount == 0) {
            refuse(zeroMessage);
        } else if (amount > kLargestAmount) {
            refuse(std::string("The ") + what + " " + Quoted(text) +
                   " is above 999,999,999.99, the largest amount a plan holds.");
        } else if (amount != *value) {
            repair(std::string("The ") + what + " " + Quoted(text) + " was rounded to " +
                   TwoDecimalText(amount) + ".");
        }
        return amount;
    }

    void readType(const std::string& text) {
        // The text arrives already trimmed by Cell. Blank, "1", "credit", "cc", or anything
        // containing "card" gives kind 1; "2", or text containing "loan" or "mortgage", gives kind
        // 2.
        const std::string t = Lower(text);
        if (t.empty() || t == "1" || t.find("card") != std::string::npos || t == "credit" ||
            t == "cc") {
            row.kind = 1;
        } else if (t == "2" || t.find("loan") != std::string::npos ||
                   t.find("mortgage") != std::string::npos) {
            row.kind = 2;
        } else {
            refuse("The type " + Quoted(text) + " is neither a credit card nor a loan.");
        }
    }

    void applyPaymentRules() {
        // This runs last among the field steps, because the check needs balance, payment, APR and
        // kind.
        const MinimumPaymentCheck check =
            CheckMinimumPayment(row.balance, row.payment, row.apr, row.kind == 1);
        // A payment too low to ever pay off the debt is raised to check.required and counted as a
        // repair.
        if (!check.paymentHighEnough()) {
            const double typed = row.payment;
            row.payment = check.required;
            repair("$" + TwoDecimalText(typed) +
                   " is too low and will never pay off this debt.  It was adjusted to $" +
                   TwoDecimalText(check.required) + ".");
        }
        // This is only a warning; the payment is kept.
        if (row.payment > row.balance) {
            row.notes.push_back("The payment is larger than the balance.");
        }
        // Credit cards get a minimum payment of 15.0; loans use their own payment.
        row.minPayment = row.kind == 1 ? 15.0 : row.payment;
    }
};

const char* SeparatorName(char separator) {
    // Any separator other than semicolon or tab is named comma.
    switch (separator) {
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    default:
        return "comma";
    }
}

} // namespace

int CreditorImport::acceptedCount() const {
    // Both Accepted and Repaired rows count.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) {
        return r.status != ImportRowStatus::Refused;
    }));
}

int CreditorImport::refusedCount() const {
    // Each row is either refused or not, so the difference is the refused count.
    return static_cast<int>(rows.size()) - acceptedCount();
}

namespace {

// The length of a currency sign or blank at the front (or, with `back`, at the end) of s.
std::size_t SignOrBlank(std::string_view s, bool back) {
    // The first matching sign in list order wins, and only one sign's length is returned per call,
    // so callers loop.
    for (std::string_view sign :
         {std::string_view("$"), std::string_view(" "), kPound, kEuro, kNbsp}) {
        if (s.size() >= sign.size() &&
            (back ? s.substr(s.size() - sign.size()) : s.substr(0, sign.size())) == sign) {
            return sign.size();
        }
    }
    return 0;
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole number part with its thousands separators taken out: groups of exactly three
// digits after a first group of one to three that does not start with 0, all separated by the
// same character.
std::optional<std::string> Ungrouped(std::string_view digits) {
    // The first point, blank or comma fixes the separator, and a different one later fails
    // AllDigits. "1,234,567" gives "1234567". "12,34" gives nothing, because its last group has
    // two digits, and "0,500" gives nothing, because its head starts with 0. "1234" comes back
    // unchanged.
    const std::size_t first = digits.find_first_of(". ,");
    if (first == std::string_view::npos) {
        return std::string(digits);
    }
    const char separator = digits[first];
    std::string plain;
    std::size_t from = 0;
    for (bool head = true;; head = false) {
        std::size_t to = digits.find(separator, from);
        if (to == std::string_view::npos) {
            to = digits.size();
        }
        const std::string_view group = digits.substr(from, to - from);
        const bool fits =
            AllDigits(group) && (head ? !group.empty() && group.size() <= 3 && group.front() != '0'
                                      : group.size() == 3);
        if (!fits) {
            return std::nullopt;
        }
        plain += group;
        if (to == digits.size()) {
            return plain;
        }
        from = to + 1;
    }
}

} // namespace

SpreadsheetAmount ReadSpreadsheetAmount(std::string_view text, bool decimalComma) {
    const auto refuse = [](std::string problem) {
        return SpreadsheetAmount{{}, std::move(problem)};
    };
    std::string t = Trimmed(text);
    bool negative = false;
    // Parentheses mark an accounting-style negative, so "(12.50)" reads as -12.5.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    }
    // Currency signs, blanks and a minus before the number, signs and blanks after it.
    std::string_view core = t;
    // Signs and blanks may be mixed with a single leading minus, as in "$ -1,200". The minus is
    // not taken again inside parentheses.
    for (;;) {
        if (const std::size_t n = SignOrBlank(core, false)) {
            core.remove_prefix(n);
        } else if (!core.empty() && core.front() == '-' && !negative) {
            negative = true;
            core.remove_prefix(1);
        } else {
            break;
        }
    }
    while (const std::size_t n = SignOrBlank(core, true)) {
        core.remove_suffix(n);
    }
    // What is left holds digits and separators only; a blank inside separates thousands.
    std::string number;
    // A kNbsp inside the number becomes a blank so it can group thousands. Any other byte refuses,
    // and the message quotes the whole multi-byte character by taking its continuation bytes.
    for (std::size_t i = 0; i < core.size(); ++i) {
        const char c = core[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == ' ') {
            number += c;
        } else if (core.substr(i, kNbsp.size()) == kNbsp) {
            number += ' ';
            i += kNbsp.size() - 1;
        } else {
            std::size_t length = 1;
            while (i + length < core.size() &&
                   (static_cast<unsigned char>(core[i + length]) & 0xC0) == 0x80) {
                ++length;
            }
            return refuse("\"" + std::string(core.substr(i, length)) +
                          "\" has no place in an amount");
        }
    }
    // Separators alone, such as ",", are refused.
    if (number.find_first_of("0123456789") == std::string::npos) {
        return refuse("it holds no digits");
    }
    // A semicolon file passes decimalComma and swaps the roles of point and comma.
    char decimal = decimalComma ? ',' : '.';
    const char group = decimalComma ? '.' : ',';
    // Without a decimal separator, a single thousands separator that does not stand between
    // groups of digits ("1,50" in a comma file, "12.5" or "0.005" with a decimal comma) is the
    // other convention's decimal separator.
    if (number.find(decimal) == std::string::npos &&
        std::count(number.begin(), number.end(), group) == 1 &&
        number.find(' ') == std::string::npos && !Ungrouped(number)) {
        // A validly grouped "1,234" in a comma file does not reach this line, so it still reads as
        // 1234.
        decimal = group;
    }
    const std::size_t point = number.find(decimal);
    // Two decimal separators refuse the amount: "1.2.3" in a comma file finds a second point after
    // the one at index 1.
    if (point != std::string::npos && number.find(decimal, point + 1) != std::string::npos) {
        return refuse(std::string("the decimal separator \"") + decimal +
                      "\" appears more than once");
    }
    const std::string whole = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    // In a comma file, "1.234,5" splits into whole "1" and fraction "234,5", which is refused
    // here.
    if (!AllDigits(fraction)) {
        return refuse("a thousands separator follows the decimal separator");
    }
    const std::optional<std::string> digits = Ungrouped(whole);
    if (!digits) {
        return refuse("a thousands separator stands only between groups of three digits "
                      "(as in 1,234,567)");
    }
    // An empty side becomes 0, so ".5" reads as 0.5 and "5." as 5. from_chars parses without
    // regard to locale.
    const std::string plain =
        (digits->empty() ? "0" : *digits) + "." + (fraction.empty() ? "0" : fraction);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A parse error or an infinite result, such as a whole part of hundreds of digits, is reported
    // as too large.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return refuse("it is too large");
    }
    return {negative ? -value : value, {}};
}

CreditorImport ReadCreditorImport(std::string_view bytes, int existingRows, ImportMode mode) {
    const CsvTable table = ReadCsvTable(bytes);
    CreditorImport import;
    import.separatorName = SeparatorName(table.separator);
    import.encoding = table.encoding;
    import.mode = mode;
    // Without a header, cells are read by position.
    ColumnMap map = {0, 1, 2, 3, 4};
    std::size_t first = 0;
    if (const auto header = HeaderMap(table.records.front())) {
        map = *header;
        import.hasHeader = true;
        first = 1;
    }
    // A semicolon-separated file is taken to use a decimal comma; other files use a decimal point.
    const bool decimalComma = table.separator == ';';
    // room is how many more rows may be accepted: kMaxCreditors on Replace, or kMaxCreditors less
    // the existing rows (clamped to 0..30) on Append.
    int room = kMaxCreditors - (mode == ImportMode::Append ? std::clamp(existingRows, 0, 30) : 0);
    for (std::size_t r = first; r < table.records.size(); ++r) {
        const std::vector<std::string>& record = table.records[r];
        ImportRow row;
        row.line = table.recordLines[r];
        for (int column = Name; column < ColumnCount; ++column) {
            // The given cells are kept even for rows that are later refused, so the import can
            // show what was read.
            row.given[column] = Cell(record, map[column]);
        }
        RowBuilder b{row};
        // A short record is refused outright only when there is no header; with a header, missing
        // cells read as empty and fail the field checks.
        if (!import.hasHeader && record.size() < 4) {
            b.refuse("The row has " + std::to_string(record.size()) +
                     (record.size() == 1 ? " cell" : " cells") +
                     "; expected name, APR, balance, payment and type.");
        }
        // Each step runs only while the row is not refused, so a row carries at most one refusal
        // reason.
        if (!b.refused()) {
            b.readName(Cell(record, map[Name]));
        }
        if (!b.refused()) {
            b.readApr(Cell(record, map[Apr]), decimalComma);
        }
        if (!b.refused()) {
            row.balance = b.readAmount(Cell(record, map[Balance]), decimalComma, "balance",
                                       "The Balance must be greater than $0.00.");
        }
        if (!b.refused()) {
            row.payment = b.readAmount(Cell(record, map[Payment]), decimalComma, "payment",
                                       "The Payment must be greater than $0.00.");
        }
        if (!b.refused()) {
            b.readType(Cell(record, map[Type]));
        }
        if (!b.refused()) {
            b.applyPaymentRules();
        }
        // The capacity check comes last, so a row that fails anyway reports its own fault rather
        // than a lack of room, and only rows that pass every check use up room.
        if (!b.refused() && room <= 0) {
            b.refuse("The plan already holds 30 creditors, the most it can take.");
        }
        if (!b.refused()) {
            --room;
            row.status = b.repaired ? ImportRowStatus::Repaired : ImportRowStatus::Accepted;
        }
        import.rows.push_back(std::move(row));
    }
    return import;
}

std::string ImportStatusText(ImportRowStatus status) {
    switch (status) {
    case ImportRowStatus::Accepted:
        return "Accepted";
    case ImportRowStatus::Repaired:
        return "Repaired";
    case ImportRowStatus::Refused:
        break;
    }
    return "Refused";
}

// Any kind other than 2 reads as a credit card.
std::string CreditorKindText(std::uint8_t kind) {
    return kind == 2 ? "Loan/Mortgage" : "Credit Card";
}

std::string ImportSummaryText(const CreditorImport& import, int planRows) {
    const auto repaired = std::count_if(import.rows.begin(), import.rows.end(), [](const auto& r) {
        return r.status == ImportRowStatus::Repaired;
    });
    const auto count = [](std::size_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    // The label is chosen by comparing separatorName with the names SeparatorName produces.
    std::string format = import.separatorName == "semicolon" ? "Semicolon-separated (decimal comma)"
                         : import.separatorName == "tab"     ? "Tab-separated"
                                                             : "Comma-separated";
    return format + ", " + import.encoding + ", " +
           (import.hasHeader ? "with a header row" : "without a header row") + ". " +
           count(import.rows.size(), "row") + ": " + std::to_string(import.acceptedCount()) +
           " to import (" + std::to_string(repaired) + " repaired), " +
           std::to_string(import.refusedCount()) + " refused. The plan holds " +
           count(static_cast<std::size_t>(std::max(planRows, 0)), "creditor") +
           (import.mode == ImportMode::Replace ? "; Replace puts the rows to import in their place."
                                               : "; it takes at most 30.");
}

void ApplyCreditorImport(Globals& g, TextGrid& grid, const CreditorImport& import) {
    // Append writes after the plan's existing rows. Replace first blanks columns 1..5 and the kind
    // of every one of the kMaxCreditors rows.
    int n = import.mode == ImportMode::Append ? std::clamp(g.CreditorCount, 0, kMaxCreditors) : 0;
    if (import.mode == ImportMode::Replace) {
        for (int row = 0; row < kMaxCreditors; ++row) {
            for (int column = 1; column <= 5; ++column) {
                grid.setCell(column, row, "");
            }
            g.Creditors.CreditorKind[row] = 0;
        }
    }
    for (const ImportRow& row : import.rows) {
        // Rows past kMaxCreditors are skipped without a note.
        if (row.status == ImportRowStatus::Refused || n >= kMaxCreditors) {
            continue;
        }
        grid.setCell(1, n, row.name);
        grid.setCell(2, n, AprText(row.apr));
        grid.setCell(3, n, MoneyColumnText(row.balance));
        grid.setCell(4, n, MoneyColumnText(row.payment));
        grid.setCell(5, n, MoneyColumnText(row.minPayment));
        g.Creditors.CreditorKind[n] = row.kind;
        ++n;
    }
    // CreditorCount becomes the total number of rows written. ReadGridIntoTable then loads the
    // table from the grid, so the grid text is what the plan keeps.
    g.CreditorCount = n;
    ReadGridIntoTable(g, grid);
}

std::string CreditorsCsv(const Globals& g) {
    // The type column uses texts readType accepts back: "Credit Card" contains "card" and
    // "Loan/Mortgage" contains "loan". Names pass through GuardedCell, which readName undoes with
    // UnguardedCell.
    std::string csv = CsvRecord({"Name", "APR", "Balance", "Payment", "Type"});
    const auto& t = g.Creditors;
    for (int i = 0; i < std::clamp(g.CreditorCount, 0, kMaxCreditors); ++i) {
        csv +=
            CsvRecord({GuardedCell(t.CreditorName[i]), TwoDecimalText(t.CreditorApr[i]),
                       TwoDecimalText(t.CreditorBalance[i]), TwoDecimalText(t.CreditorPayment[i]),
                       CreditorKindText(t.CreditorKind[i])});
    }
    return csv;
}

} // namespace quenta
