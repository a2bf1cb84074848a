#pragma once
#include "core/calculators/CalculatorInputs.h"
#include "core/calculators/CalculatorSummary.h"
#include "core/calculators/Calculators.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenta {

// The two drop-down lists of the calculator screen.
enum class CalculatorList { Loans, Investments };
// The list an option belongs to, and its item there (0-based).
CalculatorList ListOf(CalculatorOption option);
int ListItemOf(CalculatorOption option);
// The option of an item (0-based) of a list; an item outside the list gives its first option.
CalculatorOption OptionOfListItem(CalculatorList list, int item);
// The items of a list, blanks included.
std::vector<std::string> ListItems(CalculatorList list);

// The four lines of the explanation box of the price range calculator.
inline constexpr std::array<std::string_view, 4> kPriceRangeExplanation = {
    "This indicates the actual sticker price or selling price you can afford ",
    "based on the loan information below.  When negotiating a loan, never ",
    "tell the lender how much you can afford to spend each month.  ",
    "Instead, tell them how much you can afford to borrow.",
};

// What the calculator screen shows and does, without its widgets: the calculator chosen, the
// four input fields with their remembered texts and key rules, the months-and-years rule, the
// results and whether they can be printed. Fields and results are numbered 1..4.
class CalculatorModel {
public:
    // An option outside 1..7 gives calculator 1.
    CalculatorModel(int option, std::string currencySymbol);

    // The screen is shown: everything empty, then the calculator set up. Returns the field
    // that gets the focus.
    int show();
    // An item of a list was picked: that calculator, set up anew.
    int pickCalculator(CalculatorList list, int item);
    // A list is dropped open: an inactive list switches to its selected calculator first; then
    // the fields are emptied and the list is the active one.
    int openList(CalculatorList list);

    // The user changed the text of a field (typing, deleting).
    void editField(int field, std::string text);
    // Whether a typed key passes the field's rules; `remaining` is the field's text without
    // what the key would replace. Backspace is kBackspaceKey.
    bool acceptsKey(int field, std::string_view remaining, char key) const;
    // Whether the text a key would leave in a field still fits it (FieldTextFits).
    bool fits(int field, std::string_view after) const;
    // Enter: the text is remembered; returns the field that gets the focus.
    int enterField(int field);
    // Down and Up arrows: the field that gets the focus.
    int nextField(int field) const;
    int previousField(int field) const;
    // The focus leaves a field (not for "Go back"): the text is written with the field's
    // decimals and remembered.
    void leaveField(int field);
    // Escape: the remembered text comes back.
    void escapeField(int field);
    // An item of the year list beside field 3 (0 the blank item, else years).
    int pickYears(int yearIndex);

    // "Calculate": the remembered texts are checked and computed. On a refusal nothing is
    // computed and refusal() says why and which field gets the focus.
    bool calculate();
    // "Clear Form".
    int clearForm();

    CalculatorOption option() const { return option_; }
    const CalculatorLabels& labels() const { return LabelsOf(option_); }
    CalculatorLayout layout() const { return LayoutOf(option_); }
    // The window caption: the option's list item, blanks included.
    std::string caption() const;
    CalculatorList activeList() const { return ListOf(option_); }
    // The item each list shows (0-based).
    int listItem(CalculatorList list) const;

    const std::string& fieldText(int field) const;
    const std::string& rememberedText(int field) const;
    // Empty while no result is shown, and for the results the calculator has not.
    const std::string& resultText(int result) const;
    int yearIndex() const { return years_.yearIndex; }
    const std::string& yearLabel() const { return years_.label; }
    bool printEnabled() const { return printEnabled_; }
    const std::optional<InputRefusal>& refusal() const { return refusal_; }
    const CalcValues& values() const { return values_; }
    const std::string& currencySymbol() const { return currency_; }

    // The figures "Print" hands over, and the lines of calcmgr.sum written from them.
    CalculatorFigures figures() const;
    std::vector<std::string> summaryLines() const;
    void writeSummary(const std::filesystem::path& exchangeFolder) const;

private:
    int setUp();
    void clearCalculator();
    void emptyFields();
    void clearResults();
    void setField(int field, std::string text);
    static std::size_t index(int field);

    CalculatorOption option_;
    std::string currency_;
    std::array<int, 2> listItems_{0, 0};
    std::array<std::string, 4> fields_;
    std::array<std::string, 4> remembered_;
    std::array<std::string, 4> results_;
    CalcValues values_{};
    YearsOfMonths years_;
    bool printEnabled_ = false;
    std::optional<InputRefusal> refusal_;
};

} // namespace quenta
