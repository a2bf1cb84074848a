#pragma once
// Small exchange folders for the plan reports, written line by line, and a few readers of
// the pages the reports generate.
#include "platform/report/DisplayList.h"
#include "report-common/ReportContext.h"

#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quenta::testing {

// One row of the payment and balance tables: a creditor in a calendar year.
struct TableRow {
    std::string year;
    std::string name;
    std::array<std::string, 12> payments;
    std::array<std::string, 12> balances;
};

class ExchangeFixture {
public:
    ExchangeFixture();
    std::filesystem::path path() const;
    // A context reading this folder, with the default settings and a fixed date.
    reports::ReportContext context() const;

    void write(const std::string& name, const std::vector<std::string>& lines) const;
    void remove(const std::string& name) const;
    // client.dat: "Mr. John Q. Public", "12 Elm Street", "Springfield, IL 62704", "".
    void writeClient() const;
    void writeClient(const std::vector<std::string>& lines) const { write("client.dat", lines); }
    // info.sum: 19 lines; `changes` replace lines by number (from 1).
    void writeInfo(const std::vector<std::pair<int, std::string>>& changes = {}) const;
    // Year01.TXT, Year02.TXT, CName.TXT and the 24 month files.
    void writeTables(const std::vector<TableRow>& rows) const;
    // cname.sum ... int.sum: one line per creditor.
    struct Creditor {
        std::string name, apr, balance, payment, minimum, interest;
    };
    void writeSummary(const std::vector<Creditor>& creditors) const;

private:
    QTemporaryDir dir_;
};

// Four client lines of 80 characters, the longest the client information holds; the second
// of the widest letter.
std::vector<std::string> LongClientLines();

// A row of twelve equal cells.
std::array<std::string, 12> Cells(const std::string& text);

// The text the named element printed on the page, "<none>" when it printed none.
QString TextOf(const platform::report::Page& page, const QString& name);
// The named element's box on the page (its background or frame), or null.
const platform::report::Primitive* BoxOf(const platform::report::Page& page, const QString& name);
// The texts the named element printed on the page, in order.
QStringList TextsOf(const platform::report::Page& page, const QString& name);
// The fill colours of the named boxes on the page, in order.
std::vector<QColor> FillsOf(const platform::report::Page& page, const QString& name);

} // namespace quenta::testing
