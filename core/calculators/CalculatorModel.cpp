/*
 * Builds the calculator screen's state on top of the stateless field rules. fields_ holds what the
 * screen shows, while remembered_ holds only what Enter, leaving a field or the year list
 * committed, and calculate reads remembered_ alone. setField is the one path that changes a
 * field's text: a real change clears the results and printing, and a change in field 3 recomputes
 * the year list. Options are numbered across both lists, loans first, so a list item and an option
 * number convert by an offset.
 */
#include "core/calculators/CalculatorModel.h"

#include <stdexcept>

namespace quenta {
namespace {

constexpr int kLoanItems = 3;
constexpr int kInvestmentItems = 4;

int ItemCount(CalculatorList list) {
    return list == CalculatorList::Loans ? kLoanItems : kInvestmentItems;
}

// Investment options are numbered after the loan items, so investments item 2 is option 6.
int FirstNumber(CalculatorList list) {
    return list == CalculatorList::Loans ? 1 : 1 + kLoanItems;
}

std::size_t ListIndex(CalculatorList list) {
    return list == CalculatorList::Loans ? 0 : 1;
}

} // namespace

CalculatorList ListOf(CalculatorOption option) {
    return IsLoanCalculator(option) ? CalculatorList::Loans : CalculatorList::Investments;
}

int ListItemOf(CalculatorOption option) {
    // For example, option 5 lies in the investments list, whose first number is 4, so it is item
    // 1.
    return NumberOf(option) - FirstNumber(ListOf(option));
}

CalculatorOption OptionOfListItem(CalculatorList list, int item) {
    if (item < 0 || item >= ItemCount(list)) {
        item = 0;
    }
    return CalculatorOptionOf(FirstNumber(list) + item);
}

std::vector<std::string> ListItems(CalculatorList list) {
    std::vector<std::string> items;
    for (int item = 0; item < ItemCount(list); ++item) {
        items.emplace_back(LabelsOf(OptionOfListItem(list, item)).title);
    }
    return items;
}

CalculatorModel::CalculatorModel(int option, std::string currencySymbol)
    : option_(CalculatorOptionOf(option)), currency_(std::move(currencySymbol)) {
    // "Years" is only the starting label; once field 3 is set, YearsOfMonthsText gives "Yr" or
    // "Yrs".
    years_.label = "Years";
}

std::size_t CalculatorModel::index(int field) {
    if (field < 1 || field > kCalculatorFields) {
        // Result numbers share this check, so any number outside 1..4 throws.
        throw std::out_of_range("calculator field " + std::to_string(field));
    }
    return static_cast<std::size_t>(field - 1);
}

std::string CalculatorModel::caption() const {
    return std::string(labels().title);
}

int CalculatorModel::listItem(CalculatorList list) const {
    return listItems_[ListIndex(list)];
}

const std::string& CalculatorModel::fieldText(int field) const {
    return fields_[index(field)];
}

const std::string& CalculatorModel::rememberedText(int field) const {
    return remembered_[index(field)];
}

const std::string& CalculatorModel::resultText(int result) const {
    return results_[index(result)];
}

int CalculatorModel::show() {
    values_ = {};
    remembered_ = {};
    return setUp();
}

int CalculatorModel::setUp() {
    clearCalculator();
    // Only the option's own list records the item, so the other list keeps showing its last
    // choice.
    listItems_[ListIndex(ListOf(option_))] = ListItemOf(option_);
    return 1;
}

void CalculatorModel::clearCalculator() {
    values_ = {};
    remembered_ = {};
    emptyFields();
    clearResults();
}

// Fields 1 to 3 are emptied, field 4 too when shown; what is empty is also what Calculate
// reads, so that no hidden figure of an earlier entry is computed.
void CalculatorModel::emptyFields() {
    const int last = layout().field4Shown ? 4 : 3;
    for (int field = 1; field <= last; ++field) {
        setField(field, {});
        // Remembered text is cleared too, since setField changes only the text on screen.
        remembered_[index(field)].clear();
    }
}

void CalculatorModel::clearResults() {
    results_ = {};
    printEnabled_ = false;
}

void CalculatorModel::setField(int field, std::string text) {
    std::string& current = fields_[index(field)];
    // An unchanged text keeps the results shown; for example, leaving a field whose text is
    // already committed does not disable printing.
    if (current == text) {
        return;
    }
    current = std::move(text);
    clearResults();
    if (field == 3) {
        years_ = YearsOfMonthsText(current);
    }
}

int CalculatorModel::pickCalculator(CalculatorList list, int item) {
    option_ = OptionOfListItem(list, item);
    return setUp();
}

int CalculatorModel::openList(CalculatorList list) {
    // Opening the list already active keeps the calculator and only empties its fields.
    if (list != activeList()) {
        option_ = OptionOfListItem(list, listItem(list));
        setUp();
    }
    emptyFields();
    return 0;
}

void CalculatorModel::editField(int field, std::string text) {
    setField(field, std::move(text));
}

bool CalculatorModel::acceptsKey(int field, std::string_view remaining, char key) const {
    return FieldAcceptsKey(field, remaining, key);
}

bool CalculatorModel::fits(int field, std::string_view after) const {
    return FieldTextFits(field, after);
}

int CalculatorModel::enterField(int field) {
    // Enter remembers the text as typed, without the decimals leaveField writes.
    remembered_[index(field)] = fields_[index(field)];
    return nextField(field);
}

int CalculatorModel::nextField(int field) const {
    return NextField(field, layout().field4Shown);
}

int CalculatorModel::previousField(int field) const {
    return PreviousField(field, layout().field4Shown);
}

void CalculatorModel::leaveField(int field) {
    std::string text = CommitInputText(field, fields_[index(field)]);
    remembered_[index(field)] = text;
    setField(field, std::move(text));
}

void CalculatorModel::escapeField(int field) {
    // Restoring the same text is a no-op inside setField, so Escape without edits keeps the
    // results.
    setField(field, remembered_[index(field)]);
}

int CalculatorModel::pickYears(int yearIndex) {
    std::string months = MonthsForYears(yearIndex);
    // The months are remembered at once, so Calculate uses a picked year without an Enter; field 3
    // keeps the focus.
    remembered_[index(3)] = months;
    setField(3, std::move(months));
    return 3;
}

bool CalculatorModel::calculate() {
    // Text typed but neither entered nor left does not count here, because only remembered_ is
    // read.
    values_ = CalcValuesOf(option_, remembered_);
    const CalculationOutcome outcome = Calculate(option_, values_);
    refusal_ = outcome.refusal;
    // On a refusal, values_ still holds the figures read, but the results and printing are
    // cleared.
    if (refusal_) {
        clearResults();
        return false;
    }
    results_ = CalculatorResultTexts(outcome.results, currency_);
    printEnabled_ = true;
    return true;
}

int CalculatorModel::clearForm() {
    clearCalculator();
    return 1;
}

CalculatorFigures CalculatorModel::figures() const {
    CalculatorFigures f;
    f.option = option_;
    // The inputs printed are the texts on screen, while the values are those of the last
    // calculate.
    f.inputTexts = fields_;
    f.values = values_;
    f.resultTexts = results_;
    return f;
}

std::vector<std::string> CalculatorModel::summaryLines() const {
    return CalculatorSummaryLines(figures(), currency_);
}

void CalculatorModel::writeSummary(const std::filesystem::path& exchangeFolder) const {
    WriteCalculatorSummary(exchangeFolder, figures(), currency_);
}

} // namespace quenta
