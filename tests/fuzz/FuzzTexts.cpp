// The text readers: money and number texts, the personal message's placeholders and CSV.
#include "core/files/CreditorImport.h"
#include "core/files/CsvFile.h"
#include "core/plan/MoneyText.h"
#include "report-common/Placeholders.h"
#include "tests/fuzz/FuzzInput.h"

#include <exception>

using namespace quenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // These readers are called outside any try, so an exception from them fails the run.
    MoneyToFloat(text);
    ReadPlainDecimal(text);
    ReadSpreadsheetAmount(text, false);
    ReadSpreadsheetAmount(text, true);
    reports::PlaceholderValues values;
    // Each slot gets its own value, slot 0 "<v0>", so every placeholder has text to put in.
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = "<v" + std::to_string(i) + ">";
    }
    reports::SubstitutePlaceholders(text, values);
    // The CSV and creditor-import readers may refuse text by throwing, and such refusals are
    // ignored.
    try {
        ReadCsvTable(text);
    } catch (const std::exception&) {
    }
    try {
        ReadCreditorImport(text, 3, ImportMode::Append);
    } catch (const std::exception&) {
    }
    return 0;
}
