/*
 * Checks the calculator computations and their input checks. Each computation returns up to four
 * values, which Texts formats with "$" as the screen does. ValidateInputs names the first refused
 * field with its message, and Calculate refuses results too large to hold. Option numbers and
 * labels map as the screen expects.
 */
#include "core/calculators/Calculators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quenta;

namespace {

// Only the first r.count values are meaningful, so only those are formatted.
std::vector<std::string> Texts(const CalculatorResults& r) {
    std::vector<std::string> texts;
    for (int i = 0; i < r.count; ++i) {
        texts.push_back(CalculatorResultText("$", r.values[static_cast<std::size_t>(i)]));
    }
    return texts;
}

using Texts4 = std::vector<std::string>;

} // namespace

TEST(Calculators, ComputationsGiveTheScreensFigures) {
    struct Case {
        const char* what;
        CalculatorResults results;
        Texts4 texts;
    };
    // Traced: 1000 / 3 is 333.33, with 333.34 left for the last payment, and 5000 at 1 % for one
    // month is 5050. 1200 × 60 = 72000. Paying 100 on 1200 at 0 %, five payments clear 500 and
    // leave 700. A required deposit of 1481.472 / 12 = 123.456 is cut to 123; 12 × 123 = 1476, and
    // the 5.47 short of the target is the third figure. At 5 %, 60 deposits of 147 are 8820, and
    // the other 1180 is interest.
    const Case cases[] = {
        {"0 % loan: the last payment takes the rest",
         LoanPayment(1000, 0, 3),
         {"$333.33", "$333.34", "$0.00", "$1,000.00"}},
        {"one-month loan: principal plus one month's interest",
         LoanPayment(5000, 12, 1),
         {"$5,050.00", "$5,050.00", "$50.00", "$5,050.00"}},
        {"price range at 0 %", PriceRange(1200, 0, 60), {"$72,000.00"}},
        {"remaining balance at 0 %",
         RemainingBalance(1200, 0, 12, 5),
         {"$100.00", "$0.00", "$500.00", "$700.00"}},
        {"18 months, 4 periods a year: 6 periods",
         FutureValueLumpSum(10000, 5, 18, 4),
         {"$10,000.00", "$773.83", "$10,773.83"}},
        {"deposits at 0 %: the contributions",
         FutureValueDeposits(1000, 0, 12, 12),
         {"$12,000.00", "$0.00", "$12,000.00"}},
        {"lump sum at 0 %",
         LumpSumForFutureValue(1000, 0, 12, 4),
         {"$1,000.00", "$0.00", "$1,000.00"}},
        {"required deposit 123.456 is cut to 123.00",
         DepositsForFutureValue(1481.472, 0, 12, 12),
         {"$123.00", "$1,476.00", "$5.47", "$1,481.47"}},
        {"required deposit at 5 %",
         DepositsForFutureValue(10000, 5, 60, 12),
         {"$147.00", "$8,820.00", "$1,180.00", "$10,000.00"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(c.results), c.texts) << c.what;
    }
    // 12 monthly periods compound monthly.
    EXPECT_NEAR(FutureValueLumpSum(1000, 12, 12, 12).values[2], 1000 * std::pow(1.01, 12), 1e-9);
}

TEST(Calculators, RemainingBalanceFollowsTheAmortisation) {
    const CalculatorResults full = LoanPayment(10000, 6.5, 60);
    // values[0] is the payment, values[1] and values[2] split the payments made into interest and
    // principal, and values[3] is the balance left.
    const CalculatorResults part = RemainingBalance(10000, 6.5, 60, 59);
    EXPECT_EQ(part.values[0], full.values[0]);
    // After 59 payments the balance plus its interest is the last payment.
    EXPECT_NEAR(part.values[3] * (1 + 6.5 / 1200), full.values[1], 0.01);
    // Interest plus principal over 59 months is exactly what 59 payments paid.
    EXPECT_NEAR(part.values[1] + part.values[2], 59 * full.values[0], 1e-6);
}

TEST(Calculators, ChecksRefuseInOrderWithTheirMessagesAndFields) {
    using O = CalculatorOption;
    const std::string notAboveZero(kNotAboveZeroMessage);
    const std::string rateRange(kRateOutOfRangeMessage);
    struct Case {
        O option;
        CalcValues values;
        int field;           // 0: accepted
        std::string message; // when refused
    };
    // Zero in both field 1 and field 3 reports field 1 only, and the rate must stay under 100.
    // Field 4 of a remaining balance must run from 1 to one less than the months, so 12 months
    // allow 1 to 11 and a one-month loan allows none. The month limit binds a loan payment but not
    // a price range, and field 4 counts only where it is shown.
    const Case cases[] = {
        {O::LoanPayment, {0, 5, 12, 0}, 1, notAboveZero},
        {O::LoanPayment, {0, 100, 0, 0}, 1, notAboveZero}, // first failure only
        {O::LoanPayment, {1000, 100, 12, 0}, 2, rateRange},
        {O::LoanPayment, {1000, 99.9999, 12, 0}, 0, ""},
        {O::PriceRange, {1000, 0, 0, 0}, 3, notAboveZero},
        {O::RemainingBalance, {1000, 5, 12, 11}, 0, ""},
        {O::RemainingBalance,
         {1000, 5, 12, 12},
         4,
         "Then number entered is out of range.\n\nPlease enter a number from 1 thru 11          "},
        {O::RemainingBalance, {1000, 5, 12, 0}, 4, OutOfRangeMessage(11)},
        {O::RemainingBalance, {1000, 5, 1, 1}, 4, OutOfRangeMessage(0)},
        {O::LoanPayment, {1000, 5, 100000, 0}, 3, OutOfRangeMessage(kMaxLoanMonths)},
        {O::PriceRange, {1000, 5, 100000, 0}, 0, ""},
        {O::FutureValueDeposits, {50, 8, 36, 0}, 4, notAboveZero},
        {O::DepositsForFutureValue, {50, 0, 36, 0.5}, 4, notAboveZero},
        {O::LoanPayment, {1000, 5, 12, 0}, 0, ""}, // field 4 is hidden
    };
    for (const Case& c : cases) {
        const auto refusal = ValidateInputs(c.option, c.values);
        if (c.field == 0) {
            // gtest evaluates the streamed text only when the expectation fails, which is when a
            // refusal exists, so refusal-> is read only then.
            EXPECT_FALSE(refusal) << NumberOf(c.option) << " " << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal) << NumberOf(c.option);
        EXPECT_EQ(refusal->field, c.field) << NumberOf(c.option);
        EXPECT_EQ(refusal->message, c.message) << NumberOf(c.option);
    }
}

TEST(Calculators, ResultsTooLargeForANumberAreRefused) {
    // 1e6 at 99 % compounded over 1e9 months grows past what a double holds, so no values come
    // back, while 1200 months still fits.
    const CalculationOutcome outcome =
        Calculate(CalculatorOption::FutureValueLumpSum, {1e6, 99, 1e9, 12});
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->message, kResultTooLargeMessage);
    EXPECT_EQ(outcome.results.count, 0);
    EXPECT_FALSE(Calculate(CalculatorOption::FutureValueLumpSum, {1e6, 99, 1200, 12}).refusal);
}

TEST(Calculators, LabelsAndOptionNumbers) {
    // Option numbers outside the list fall back to the loan payment.
    EXPECT_EQ(CalculatorOptionOf(0), CalculatorOption::LoanPayment);
    EXPECT_EQ(CalculatorOptionOf(8), CalculatorOption::LoanPayment);
    EXPECT_EQ(LabelsOf(CalculatorOption::PriceRange).title, " Price Range You Can Afford ");
    EXPECT_EQ(LabelsOf(CalculatorOption::DepositsForFutureValue).results[0],
              "Regular Deposit Required");
    EXPECT_EQ(LabelsOf(CalculatorOption::FutureValueDeposits).inputs[3],
              "Number of Deposits per Year");
}
