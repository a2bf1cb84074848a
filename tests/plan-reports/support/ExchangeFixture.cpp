/*
 * Writes small report input folders for the plan-report tests and reads back what the reports
 * drew. The fixture owns a temporary directory, and every write puts one line per vector element
 * into a file there through WriteExchangeFile. context() points a report at that folder. Writing
 * the same name again writes that file again, which is how a test changes a file after WritePlan.
 * The free helpers look up page primitives by element name and keep only those of the wanted kind
 * (text or box), in page order, so an element that draws both a box and a text can be checked
 * either way.
 */
#include "tests/plan-reports/support/ExchangeFixture.h"

#include "core/files/ExchangeText.h"

#include <QColor>

namespace quenta::testing {

ExchangeFixture::ExchangeFixture() = default;

// The directory lives as long as the fixture, so every path and context taken from it is only
// usable while the fixture exists.
std::filesystem::path ExchangeFixture::path() const {
    return dir_.path().toStdString();
}

// Only the folder and the prepared date are set; the settings keep their default-constructed
// values, so a test that wants other shading edits the returned copy.
reports::ReportContext ExchangeFixture::context() const {
    reports::ReportContext context;
    context.exchangeFolder = path();
    context.datePrepared = "Date Prepared:  7/4/2025";
    return context;
}

void ExchangeFixture::write(const std::string& name, const std::vector<std::string>& lines) const {
    WriteExchangeFile(path() / name, lines);
}

void ExchangeFixture::remove(const std::string& name) const {
    std::filesystem::remove(path() / name);
}

void ExchangeFixture::writeClient() const {
    write("client.dat", {"Mr. John Q. Public", "12 Elm Street", "Springfield, IL 62704", ""});
}

std::vector<std::string> LongClientLines() {
    return {"Mr. Maximilian Bartholomew Featherstonehaugh-Worthington III, Esquire, Attorneys",
            std::string(80, 'W'),
            "Apartment 1234, Building C, 98765 North Longest Avenue Name Boulevard Extension.",
            "Springfield Heights Township, Greater Metropolitan County, Illinois 62704-1234.."};
}

// Starts from a complete 19-line file and overwrites lines by their 1-based number, so {2, "Pledge
// Money:  $0"} replaces only the second line.
void ExchangeFixture::writeInfo(const std::vector<std::pair<int, std::string>>& changes) const {
    std::vector<std::string> lines = {"Payoff Strategy:  Lowest Balance First",
                                      "Pledge Money:  $200",
                                      "Start Month:  Mar  2025",
                                      "Apr  2058",
                                      "$400,846",
                                      "$773,946",
                                      "398",
                                      "May  2036",
                                      "$170,631",
                                      "$543,731",
                                      "135",
                                      "$230,215",
                                      "263",
                                      "21 Yrs 11 Mos",
                                      "$4,045",
                                      "400846",
                                      "170631",
                                      "398",
                                      "135"};
    for (const auto& [line, text] : changes) {
        lines[static_cast<std::size_t>(line - 1)] = text;
    }
    write("info.sum", lines);
}

// Lays the rows out column by column. Year01.TXT drops a year only when it repeats the previous
// row's year, while Year02.TXT keeps one year per row. Rows 2025 A, 2025 B, 2026 A give Year01
// {2025, 2026} and Year02 {2025, 2025, 2026}. JANPMT.TXT then holds each row's January payment in
// row order, and so on for the 24 month files.
void ExchangeFixture::writeTables(const std::vector<TableRow>& rows) const {
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::vector<std::string> years, rowYears, names;
    std::array<std::vector<std::string>, 12> pmt, bal;
    for (const auto& r : rows) {
        if (years.empty() || years.back() != r.year) {
            years.push_back(r.year);
        }
        rowYears.push_back(r.year);
        names.push_back(r.name);
        for (std::size_t m = 0; m < 12; ++m) {
            pmt[m].push_back(r.payments[m]);
            bal[m].push_back(r.balances[m]);
        }
    }
    write("Year01.TXT", years);
    write("Year02.TXT", rowYears);
    write("CName.TXT", names);
    for (std::size_t m = 0; m < 12; ++m) {
        write(std::string(months[m]) + "PMT.TXT", pmt[m]);
        write(std::string(months[m]) + "BAL.TXT", bal[m]);
    }
}

// The six files run in parallel: line i of each belongs to creditor i, so all of them get the same
// number of lines.
void ExchangeFixture::writeSummary(const std::vector<Creditor>& creditors) const {
    std::vector<std::string> names, aprs, balances, payments, minimums, interests;
    for (const auto& c : creditors) {
        names.push_back(c.name);
        aprs.push_back(c.apr);
        balances.push_back(c.balance);
        payments.push_back(c.payment);
        minimums.push_back(c.minimum);
        interests.push_back(c.interest);
    }
    write("cname.sum", names);
    write("apr.sum", aprs);
    write("bal.sum", balances);
    write("pmt.sum", payments);
    write("min.sum", minimums);
    write("int.sum", interests);
}

std::array<std::string, 12> Cells(const std::string& text) {
    std::array<std::string, 12> cells;
    cells.fill(text);
    return cells;
}

QString TextOf(const platform::report::Page& page, const QString& name) {
    const platform::report::Primitive* p = page.findText(name);
    return p ? p->text : QStringLiteral("<none>");
}

// Returns the first box carrying the name and skips texts with that name, so a label's background
// can be checked even though the label also prints text.
const platform::report::Primitive* BoxOf(const platform::report::Page& page, const QString& name) {
    for (const auto* p : page.findAll(name)) {
        if (p->kind == platform::report::Primitive::Kind::Box) {
            return p;
        }
    }
    return nullptr;
}

QStringList TextsOf(const platform::report::Page& page, const QString& name) {
    QStringList texts;
    for (const auto* p : page.findAll(name)) {
        if (p->kind == platform::report::Primitive::Kind::Text) {
            texts << p->text;
        }
    }
    return texts;
}

std::vector<QColor> FillsOf(const platform::report::Page& page, const QString& name) {
    std::vector<QColor> fills;
    for (const auto* p : page.findAll(name)) {
        if (p->kind == platform::report::Primitive::Kind::Box) {
            fills.push_back(p->fill);
        }
    }
    return fills;
}

} // namespace quenta::testing
