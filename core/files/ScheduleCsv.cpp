/*
 * Turns a recorded AccelSchedule into CSV text. It writes a header row from the creditor names,
 * then one row per month holding each debt's payment or balance (as figures selects) and their
 * sum, with every row built by CsvRecord.
 */
#include "core/files/ScheduleCsv.h"

#include "core/files/CsvFile.h"

#include <algorithm>

namespace quenta {
namespace {

std::string AmountText(std::int64_t wholeUnits) {
    // Amounts are whole units, so the decimals are always zero: 1234 becomes "1234.00" and -5
    // becomes "-5.00".
    return std::to_string(wholeUnits) + ".00";
}

// "Jan  2027" as the reports write it becomes "Jan 2027".
std::string SingleBlank(std::string label) {
    // Each pass removes one blank of a pair and searches again from the start, so three blanks
    // shrink to one.
    for (std::size_t at = label.find("  "); at != std::string::npos; at = label.find("  ")) {
        label.erase(at, 1);
    }
    return label;
}

} // namespace

std::string ScheduleCsv(const std::vector<std::string>& names, const AccelSchedule& schedule,
                        const std::function<std::string(std::int64_t)>& monthLabel,
                        ScheduleFigures figures) {
    // Names and labels are text a spreadsheet must not take for a formula.
    std::vector<std::string> fields{"Month"};
    for (const std::string& name : names) {
        fields.push_back(GuardedCell(name));
    }
    fields.push_back("Total");
    std::string csv = CsvRecord(fields);
    // Each row carries only as many amounts as both the schedule's rows and the names allow.
    const int debts = std::min<int>(schedule.debts(), static_cast<int>(names.size()));
    for (std::int64_t k = 1; k <= schedule.months(); ++k) {
        const MonthRecord month = schedule[k];
        const auto& cells = figures == ScheduleFigures::Payments ? month.payment : month.balance;
        fields.assign(1, GuardedCell(SingleBlank(monthLabel(k))));
        std::int64_t total = 0;
        for (int i = 0; i < debts; ++i) {
            fields.push_back(AmountText(cells[i]));
            total += cells[i];
        }
        fields.push_back(AmountText(total));
        csv += CsvRecord(fields);
    }
    return csv;
}

} // namespace quenta
