/*
 * Checks the money and number text helpers: rounding to cents and to even, fixed-decimal text,
 * comma grouping, padded grid cells, reading amounts back from text, whole-number text for long
 * doubles, and trimming spaces. The last test ties RoundCents to the text path, so RoundCents(v)
 * must equal ReadPlainDecimal(TwoDecimalText(v)) for every amount it draws.
 */
#include "core/plan/MoneyText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace quenta;

TEST(MoneyText, TwoDecimalTextRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // A half rounds away from zero only when the double really is a half: 0.125 and 0.375 are
    // exact in binary and round up, while 1.005 is stored below its half and stays 1.00. -0.001
    // rounds to zero and prints with no minus sign, and 999.999 carries into a fourth integer
    // digit.
    const Case cases[] = {
        {15, "15.00"},     {1234.5, "1234.50"}, {0.125, "0.13"},  {0.375, "0.38"},
        {-0.125, "-0.13"}, {2.675, "2.67"}, // binary value below the half
        {1.005, "1.00"},   {0.0, "0.00"},       {-0.001, "0.00"}, {999.999, "1000.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TwoDecimalText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FixedText(2.5, 0), "3");
    EXPECT_EQ(FixedText(0.00005, 4), "0.0001");
}

TEST(MoneyText, RoundCentsAndRoundEvenKeepTheirOwnRules) {
    EXPECT_EQ(RoundCents(0.125), 0.13);
    EXPECT_EQ(RoundCents(14.775), 14.78);
    // RoundEven sends ties to the even neighbour, so 2.5 and -2.5 both go to magnitude 2 while 3.5
    // goes to 4, unlike RoundCents just above.
    EXPECT_EQ(RoundEven(2.5), 2.0);
    EXPECT_EQ(RoundEven(3.5), 4.0);
    EXPECT_EQ(RoundEven(-2.5), -2.0);
}

TEST(MoneyText, MoneyTextPlacesCommasByLength) {
    struct Case {
        double value;
        const char* text;
    };
    // Commas go every three integer digits counted from the point, and they are placed after
    // rounding, so 999.999 becomes 1000.00 and gains a comma.
    const Case cases[] = {{999.99, "999.99"},
                          {1000, "1,000.00"},
                          {999.999, "1,000.00"},
                          {1234.56, "1,234.56"},
                          {12345.67, "12,345.67"},
                          {123456.78, "123,456.78"},
                          {1234567.89, "1,234,567.89"},
                          {12345678.9, "12,345,678.90"},
                          {123456789.01, "123,456,789.01"},
                          {1234567890.12, "1,234,567,890.12"},
                          {0, "0.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyText(c.value), c.text) << c.value;
    }
}

TEST(MoneyText, MoneyColumnTextPadsForTheGrid) {
    // In each expected value, the pad plus twice the digit count plus one per comma or point comes
    // to 32: 0.00 is 25 + 6 + 1, and 1,234.50 is 18 + 12 + 2. At nine integer digits the commas
    // are dropped, so 123456789.01 keeps the same nine-space pad as 12,345,678.90.
    EXPECT_EQ(MoneyColumnText(0), std::string(25, ' ') + "0.00");
    EXPECT_EQ(MoneyColumnText(12.5), std::string(23, ' ') + "12.50");
    EXPECT_EQ(MoneyColumnText(999.99), std::string(21, ' ') + "999.99");
    EXPECT_EQ(MoneyColumnText(1234.5), std::string(18, ' ') + "1,234.50");
    EXPECT_EQ(MoneyColumnText(1234567.89), std::string(11, ' ') + "1,234,567.89");
    EXPECT_EQ(MoneyColumnText(12345678.9), std::string(9, ' ') + "12,345,678.90");
    EXPECT_EQ(MoneyColumnText(123456789.01), std::string(9, ' ') + "123456789.01");
}

TEST(MoneyText, ReadingAmountsBack) {
    // MoneyToFloat undoes MoneyColumnText, passing over the pad and the commas, and reads only the
    // leading number, so trailing junk is ignored and empty text gives 0. ReadPlainDecimal takes
    // the longest valid decimal prefix: a second point or a bare e ends it, and an exponent past
    // the double range gives HUGE_VAL.
    EXPECT_EQ(MoneyToFloat(MoneyColumnText(1234.5)), 1234.5);
    EXPECT_EQ(MoneyToFloat("12abc"), 12.0);
    EXPECT_EQ(MoneyToFloat(""), 0.0);
    EXPECT_EQ(MoneyToFloat("1,234,567.89"), 1234567.89);
    EXPECT_EQ(ReadPlainDecimal("15.5"), 15.5);
    EXPECT_EQ(ReadPlainDecimal("-3.25x"), -3.25);
    EXPECT_EQ(ReadPlainDecimal("1.2.3"), 1.2);
    EXPECT_EQ(ReadPlainDecimal("2e3"), 2000.0);
    EXPECT_EQ(ReadPlainDecimal("2e"), 2.0);
    EXPECT_EQ(ReadPlainDecimal(".5"), 0.5);
    EXPECT_EQ(ReadPlainDecimal("."), 0.0);
    EXPECT_EQ(ReadPlainDecimal("abc"), 0.0);
    EXPECT_EQ(ReadPlainDecimal("1e999"), HUGE_VAL);
}

TEST(MoneyText, IntegerTexts) {
    EXPECT_EQ(IntText(999), "999");
    EXPECT_EQ(IntText(1000), "1,000");
    EXPECT_EQ(IntText(1000000), "1,000,000");
    // IntText takes values beyond 32 bits, as 5415696609 shows, and puts the minus sign before the
    // first group.
    EXPECT_EQ(IntText(2147483647), "2,147,483,647");
    EXPECT_EQ(IntText(5415696609), "5,415,696,609");
    EXPECT_EQ(IntText(-123), "-123");
    EXPECT_EQ(IntText(-1234), "-1,234");
    EXPECT_EQ(IntText(-1234567), "-1,234,567");
    EXPECT_EQ(MoneyText(-1234.5), "-1,234.50");
    EXPECT_EQ(MoneyText(-999.99), "-999.99");
    EXPECT_EQ(CurrencyIntText(kPoundSign, 1000), "\xC2\xA3"
                                                 "1,000");
    EXPECT_EQ(CurrencyIntText(kDollarSign, 0), "$0");
}

TEST(MoneyText, WholeNumbersOfAnySize) {
    // WholeNumberText drops the fraction toward zero and prints long doubles past the int64 range
    // digit by digit, as 2^63 and 1e25 show. It gives 0 for NaN.
    EXPECT_EQ(WholeNumberText(0.0L), "0");
    EXPECT_EQ(WholeNumberText(381269.9L), "381269");
    EXPECT_EQ(WholeNumberText(-42.0L), "-42");
    EXPECT_EQ(WholeNumberText(9223372036854775808.0L), "9223372036854775808");
    EXPECT_EQ(WholeNumberText(1e25L), "10000000000000000000000000");
    EXPECT_EQ(WholeNumberText(std::nanl("")), "0");
    // Commas as IntText places them: up to ten digits.
    for (std::int64_t v : {0LL, 999LL, 1234LL, -1234567LL, 2147483647LL, 12345678901LL}) {
        EXPECT_EQ(GroupedWholeText(static_cast<long double>(v)), IntText(v)) << v;
    }
    EXPECT_EQ(GroupedWholeText(1e25L), "10000000000000000000000000");
}

TEST(MoneyText, Trimming) {
    EXPECT_EQ(TrimLeading("  a b  "), "a b  ");
    EXPECT_EQ(TrimTrailing("  a b  "), "  a b");
    EXPECT_EQ(TrimBoth("  John  "), "John");
    EXPECT_EQ(TrimLeading(""), "");
    EXPECT_EQ(TrimLeading("   "), "");
}

TEST(MoneyText, RoundCentsMatchesItsTextForm) {
    // A fixed seed keeps the 200000 amounts the same on every run. ASSERT_EQ ends the test at the
    // first mismatch instead of reporting thousands of them.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    for (int i = 0; i < 200000; ++i) {
        double v = amounts(random);
        if (i % 3 == 0) {
            v = std::round(v * 1000) / 1000; // many near and exact halves of a cent
        }
        ASSERT_EQ(RoundCents(v), ReadPlainDecimal(TwoDecimalText(v))) << v;
    }
    // Near 1e15 doubles are an eighth apart, so 1e15 + 0.25 is exact. 4503599627370496 is 2^52,
    // where the spacing is one, so the .5 literal is already rounded before either function sees
    // it.
    for (double v : {0.005, -0.005, 0.015, 1.125, -2.375, 1e15 + 0.25, 4503599627370496.5}) {
        EXPECT_EQ(RoundCents(v), ReadPlainDecimal(TwoDecimalText(v))) << v;
    }
}
