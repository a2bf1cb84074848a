#include "core/calculators/CalculatorModel.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

// Types the texts into the fields, leaving each one, as a user tabbing through the screen.
void TypeAndLeave(CalculatorModel& m, std::initializer_list<const char*> texts) {
    int field = 1;
    for (const char* text : texts) {
        m.editField(field, text);
        m.leaveField(field);
        ++field;
    }
}

} // namespace

TEST(CalculatorModel, OpensOnItsCalculatorWithEverythingEmpty) {
    CalculatorModel m(5, "$");
    EXPECT_EQ(m.show(), 1);
    EXPECT_EQ(m.caption(), " Future Value of Regular Deposits ");
    EXPECT_EQ(m.activeList(), CalculatorList::Investments);
    EXPECT_EQ(m.listItem(CalculatorList::Investments), 1);
    EXPECT_EQ(m.listItem(CalculatorList::Loans), 0);
    EXPECT_EQ(m.labels().inputs[3], "Number of Deposits per Year");
    EXPECT_EQ(m.yearLabel(), "Years"); // until field 3 first changes
    EXPECT_FALSE(m.printEnabled());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(m.fieldText(i), "");
        EXPECT_EQ(m.resultText(i), "");
    }
    EXPECT_EQ(CalculatorModel(0, "$").option(), CalculatorOption::LoanPayment);
    EXPECT_EQ(CalculatorModel(8, "$").option(), CalculatorOption::LoanPayment);
}

TEST(CalculatorModel, PrintIsOfferedOnlyBetweenCalculateAndTheNextChange) {
    CalculatorModel m(1, "\xC2\xA3");
    m.show();
    TypeAndLeave(m, {"10000", "6.5", "60"});
    EXPECT_EQ(m.fieldText(1), "10000.00");
    EXPECT_EQ(m.fieldText(2), "6.5000");
    ASSERT_TRUE(m.calculate());
    EXPECT_TRUE(m.printEnabled());
    EXPECT_EQ(m.resultText(1), "\xC2\xA3"
                               "195.66");
    EXPECT_EQ(m.resultText(4), "\xC2\xA3"
                               "11,739.69");

    // Leaving a field without changing it keeps the results.
    m.leaveField(2);
    EXPECT_TRUE(m.printEnabled());
    // Any change of a text clears them.
    m.editField(3, "6");
    EXPECT_FALSE(m.printEnabled());
    EXPECT_EQ(m.resultText(1), "");
    // Escape brings back the text of the last commit (still a change of the text).
    m.escapeField(3);
    EXPECT_EQ(m.fieldText(3), "60");
    ASSERT_TRUE(m.calculate());
    m.clearForm();
    EXPECT_FALSE(m.printEnabled());
    EXPECT_EQ(m.fieldText(1), "");
    EXPECT_FALSE(m.calculate()); // the remembered texts went with the fields
}

TEST(CalculatorModel, CalculateReadsTheRememberedTexts) {
    CalculatorModel m(2, "$");
    m.show();
    TypeAndLeave(m, {"500", "0", "12"});
    // Typed but neither entered nor left: Calculate does not see it.
    m.editField(1, "900");
    ASSERT_TRUE(m.calculate());
    EXPECT_EQ(m.resultText(1), "$6,000.00");
    // Enter remembers the text as typed and moves on.
    EXPECT_EQ(m.enterField(1), 2);
    EXPECT_EQ(m.rememberedText(1), "900");
    ASSERT_TRUE(m.calculate());
    EXPECT_EQ(m.resultText(1), "$10,800.00");
}

TEST(CalculatorModel, ARefusalNamesTheFieldAndComputesNothing) {
    CalculatorModel m(3, "$");
    m.show();
    TypeAndLeave(m, {"5000", "9", "12", "12"});
    EXPECT_FALSE(m.calculate());
    ASSERT_TRUE(m.refusal());
    EXPECT_EQ(m.refusal()->field, 4);
    EXPECT_EQ(m.refusal()->message, OutOfRangeMessage(11));
    EXPECT_FALSE(m.printEnabled());
    EXPECT_EQ(m.resultText(1), "");
}

TEST(CalculatorModel, MonthsAndYears) {
    CalculatorModel m(1, "$");
    m.show();
    m.editField(3, "30");
    EXPECT_EQ(m.yearIndex(), 2);
    EXPECT_EQ(m.yearLabel(), "Yrs +/-");
    EXPECT_EQ(m.pickYears(30), 3);
    EXPECT_EQ(m.fieldText(3), "360");
    EXPECT_EQ(m.rememberedText(3), "360");
    EXPECT_EQ(m.yearIndex(), 30);
    EXPECT_EQ(m.yearLabel(), "Yrs");
    m.pickYears(0);
    EXPECT_EQ(m.fieldText(3), "");
    EXPECT_EQ(m.rememberedText(3), "");
    EXPECT_EQ(m.yearIndex(), 0);
}

TEST(CalculatorModel, SwitchingCalculators) {
    CalculatorModel m(1, "$");
    m.show();
    // Picking an item sets that calculator up.
    m.pickCalculator(CalculatorList::Investments, 3);
    EXPECT_EQ(m.option(), CalculatorOption::DepositsForFutureValue);
    EXPECT_EQ(m.activeList(), CalculatorList::Investments);
    EXPECT_EQ(m.listItem(CalculatorList::Loans), 0);

    // Opening the inactive list switches to the calculator it shows, before anything is picked.
    TypeAndLeave(m, {"1000", "5", "24", "12"});
    m.openList(CalculatorList::Loans);
    EXPECT_EQ(m.option(), CalculatorOption::LoanPayment);
    EXPECT_EQ(m.caption(), " Calculate a Loan Payment ");
    EXPECT_EQ(m.fieldText(1), "");

    // Opening the active list empties the fields as well, and what Calculate would read.
    TypeAndLeave(m, {"1000", "5", "24"});
    m.openList(CalculatorList::Loans);
    EXPECT_EQ(m.option(), CalculatorOption::LoanPayment);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.fieldText(i), "") << i;
    }
    EXPECT_FALSE(m.calculate());
    EXPECT_EQ(m.refusal()->field, 1);
}

TEST(CalculatorModel, FieldOrderFollowsTheFourthField) {
    CalculatorModel loan(1, "$");
    EXPECT_EQ(loan.nextField(3), 1);
    EXPECT_EQ(loan.previousField(1), 3);
    CalculatorModel remaining(3, "$");
    EXPECT_EQ(remaining.nextField(3), 4);
    EXPECT_EQ(remaining.previousField(1), 4);
    EXPECT_TRUE(remaining.acceptsKey(1, "12", '.'));
    EXPECT_FALSE(remaining.acceptsKey(4, "12", '.'));
}

TEST(CalculatorModel, SummaryOfRegularDepositsAndLumpSum) {
    struct Case {
        int option;
        std::initializer_list<const char*> typed;
        std::vector<std::string> results; // lines 3 to 10
    };
    const Case cases[] = {
        {5,
         {"100", "6", "120", "12"},
         {"Investor's Contribution", "$12,000.00", "Total Accumulated Interest", "$4,387.93",
          "Total Value of Investment", "$16,387.93", " ", " "}},
        {6,
         {"50000", "7", "240", "4"},
         {"One-Time Deposit", "$12,480.06", "Total Accumulated Interest", "$37,519.94",
          "Total Value of Investment", "$50,000.00", " ", " "}},
    };
    for (const Case& c : cases) {
        CalculatorModel m(c.option, "$");
        m.show();
        TypeAndLeave(m, c.typed);
        ASSERT_TRUE(m.calculate()) << c.option;
        const std::vector<std::string> lines = m.summaryLines();
        ASSERT_EQ(lines.size(), 19u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 10), c.results)
            << c.option;
        EXPECT_EQ(lines[10], "Results From Calculation");
    }
}
