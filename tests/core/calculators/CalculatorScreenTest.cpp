/*
 * Checks the pure helpers behind the calculator screen. They cover how a field's text is rewritten
 * on leaving it, which keys and tab order each field takes, the year list derived from months,
 * what each option shows, how long a text may be, and the summary the screen saves. Calculated
 * runs the screen's own sequence: it commits the texts, reads values from them, calculates and
 * formats the results with "$". The summaries are thus built from what a user would see.
 */
#include "core/calculators/CalculatorInputs.h"
#include "core/calculators/CalculatorSummary.h"
#include "core/files/FileIo.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

// What the screen holds after typing the texts into the fields, leaving each and Calculate.
CalculatorFigures Calculated(CalculatorOption option, std::array<const char*, 4> typed) {
    CalculatorFigures f;
    f.option = option;
    for (int i = 0; i < kCalculatorFields; ++i) {
        // Fields are numbered 1 to 4, while the arrays start at 0.
        f.inputTexts[static_cast<std::size_t>(i)] =
            CommitInputText(i + 1, typed[static_cast<std::size_t>(i)]);
    }
    f.values = CalcValuesOf(option, f.inputTexts);
    const CalculationOutcome outcome = Calculate(option, f.values);
    // The helper is meant for inputs that calculate; a refusal fails the calling test here.
    EXPECT_FALSE(outcome.refusal);
    f.resultTexts = CalculatorResultTexts(outcome.results, "$");
    return f;
}

} // namespace

TEST(CalculatorScreen, LeavingAFieldWritesItsValueWithTheFieldsDecimals) {
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // Field 1 keeps two decimals and rounds (0.125 to 0.13), fields 2 and 4 keep four, and field 3
    // keeps none. Empty or negative text becomes zero, and trailing letters are dropped.
    const Case cases[] = {
        {1, "5.05", "5.05"},    {1, "1500", "1500.00"}, {1, "", "0.00"},
        {1, "-12.5", "0.0000"}, {2, "6.5", "6.5000"},   {2, "99.99999", "100.0000"},
        {2, "", "0.0000"},      {3, "360", "360"},      {3, "", "0"},
        {4, "-3", "0.0000"},    {1, "12abc", "12.00"},  {1, "0.125", "0.13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommitInputText(c.field, c.typed), c.shown) << c.field << " " << c.typed;
    }
}

TEST(CalculatorScreen, KeysAndFieldOrder) {
    EXPECT_TRUE(FieldAcceptsKey(1, "12", '.'));
    EXPECT_FALSE(FieldAcceptsKey(1, "12.5", '.'));
    EXPECT_FALSE(FieldAcceptsKey(3, "12", '.'));
    EXPECT_FALSE(FieldAcceptsKey(2, "", '-'));
    EXPECT_TRUE(FieldAcceptsKey(4, "1", kBackspaceKey));
    // The flag tells whether the fourth field is shown: with it, 3 moves on to 4; without it, the
    // order wraps from 3 back to 1.
    EXPECT_EQ(NextField(3, true), 4);
    EXPECT_EQ(NextField(3, false), 1);
    EXPECT_EQ(PreviousField(1, true), 4);
    EXPECT_EQ(PreviousField(1, false), 3);
}

TEST(CalculatorScreen, MonthsSetTheYearListAndItsLabel) {
    struct Case {
        const char* months;
        int year;
        const char* label;
    };
    // Whole years give "Yr" or "Yrs", and other counts add "+/-". Under 12 months, or over 100
    // years as with 1212, the index is 0.
    const Case cases[] = {
        {"30", 2, "Yrs +/-"}, {"12", 1, "Yr"},  {"13", 1, "Yr +/-"}, {"1200", 100, "Yrs"},
        {"1212", 0, "Yrs"},   {"11", 0, "Yrs"}, {"", 0, "Yrs"},
    };
    for (const Case& c : cases) {
        const YearsOfMonths y = YearsOfMonthsText(c.months);
        EXPECT_EQ(y.yearIndex, c.year) << c.months;
        EXPECT_EQ(y.label, c.label) << c.months;
    }
    EXPECT_EQ(MonthsForYears(30), "360");
    EXPECT_EQ(MonthsForYears(0), "");
}

TEST(CalculatorScreen, EachOptionShowsItsParts) {
    EXPECT_FALSE(LayoutOf(CalculatorOption::LoanPayment).field4Shown);
    const CalculatorLayout priceRange = LayoutOf(CalculatorOption::PriceRange);
    EXPECT_FALSE(priceRange.lowerResultsShown);
    EXPECT_TRUE(priceRange.explanationInFront);
    EXPECT_FALSE(LayoutOf(CalculatorOption::LumpSumForFutureValue).result4Shown);
    EXPECT_TRUE(LayoutOf(CalculatorOption::DepositsForFutureValue).result4Shown);
    // A hidden fourth field counts as 0 whatever it last held.
    EXPECT_EQ(CalcValuesOf(CalculatorOption::PriceRange, {"1", "2", "3", "4"})[3], 0.0);
}

TEST(CalculatorScreen, SummaryOfThePriceRangeLeavesHiddenPartsAsOneBlank) {
    const CalculatorFigures f = Calculated(CalculatorOption::PriceRange, {"1500", "6.9", "72", ""});
    TempFolder folder;
    // The path names a folder and the summary goes into calcmgr.sum inside it. Each line ends in
    // CR LF, and each hidden result takes one " " line.
    WriteCalculatorSummary(folder.path() / "x", f, "$");
    EXPECT_EQ(ReadWholeFile(folder.path() / "x" / "calcmgr.sum"),
              "Price Range You Can Afford \r\n"
              "Loan Information\r\n"
              "Price Range You Can Afford\r\n$88,229.96\r\n"
              " \r\n \r\n \r\n \r\n \r\n \r\n"
              "Results From Calculation\r\n"
              "Monthly Payment You Can Afford\r\n$1,500.00\r\n"
              "Annual Interest Rate\r\n6.9000\r\n"
              "Length in Months\r\n72\r\n"
              " \r\n \r\n");
}

TEST(CalculatorScreen, SummaryOfAnInvestmentWithoutAFourthResult) {
    const CalculatorFigures f =
        Calculated(CalculatorOption::FutureValueLumpSum, {"10000", "5", "18", "4"});
    const std::vector<std::string> lines = CalculatorSummaryLines(f, "$");
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Future Value of a Lump Sum ");
    EXPECT_EQ(lines[1], "Investment Information");
    EXPECT_EQ(lines[6], "Total Value of Investment");
    // 18 months at four periods a year are 6 quarters at 1.25 %: 10000 × 1.0125^6 = 10773.83.
    EXPECT_EQ(lines[7], "$10,773.83");
    EXPECT_EQ(lines[8], " ");
    EXPECT_EQ(lines[9], " ");
    EXPECT_EQ(lines[12], "$10,000.00");
    EXPECT_EQ(lines[17], "Number of Compound Periods per Year");
    EXPECT_EQ(lines[18], "4");
}

TEST(CalculatorScreen, FieldsTakeOnlyWhatTheResultsCanShow) {
    struct Case {
        int field;
        const char* text;
        bool fits;
    };
    // Field 1 allows up to 999999999.99 with at most two decimals, field 2 stays under 1000, field
    // 3 takes five digits and field 4 nine. An empty text always fits.
    const Case cases[] = {
        {1, "999999999.99", true}, {1, "1000000000", false},
        {1, "1.12345", false},     {2, "999.9999", true},
        {2, "1000", false},        {3, "99999", true},
        {3, "100000", false},      {4, "999999999", true},
        {4, "9999999999", false},  {1, "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldTextFits(c.field, c.text), c.fits) << c.field << " " << c.text;
    }
}
