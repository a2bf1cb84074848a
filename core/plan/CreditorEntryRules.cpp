/*
 * Checks a creditor's payment against a required minimum and rewrites APR, balance and payment
 * field texts as two-decimal figures, rounding cents with halves to even.
 */
#include "core/plan/CreditorEntryRules.h"

#include "core/plan/MoneyText.h"

#include <cmath>

namespace quenta {

double RoundCentsEven(double value) {
    return RoundEven(value * 100.0) / 100.0;
}

MinimumPaymentCheck CheckMinimumPayment(double balance, double payment, double apr,
                                        bool creditCard) {
    MinimumPaymentCheck c;
    c.wholeBalance = std::trunc(RoundCentsEven(balance));
    c.wholePayment = std::trunc(RoundCentsEven(payment));
    // The rate is read back from its four-decimal text, so it is the rounded figure shown.
    c.rate = ReadPlainDecimal(FixedText(apr, 4));
    if (c.rate < 0) {
        c.rate = 0;
    }
    const double monthly = c.rate / 1200.0;
    if (creditCard) {
        const double monthlyPlusTenth = monthly + 0.001;
        c.required =
            c.rate > 0 ? std::trunc(c.wholeBalance * monthlyPlusTenth) + 1 : c.wholePayment;
        if (c.required < c.wholePayment) {
            c.required = c.wholePayment;
        }
    } else {
        // Example: 1000 at 18% gives 15 + 5 = 20; below, every minimum is raised to at least 15.
        c.required = c.rate > 0 ? std::trunc(c.wholeBalance * monthly) + 5 : 5;
    }
    if (c.required < 15) {
        c.required = 15;
    }
    return c;
}

std::string NormalizedAprText(std::string_view text) {
    // Only five characters are read ("18.999" is 18.99), and the output is also cut to five
    // (123.45 gives "123.4").
    double value = ReadPlainDecimal(text.substr(0, 5));
    if (value < 0) {
        value = 0;
    }
    return TwoDecimalText(RoundCentsEven(value)).substr(0, 5);
}

std::string NormalizedAmountText(std::string_view text) {
    double value = ReadPlainDecimal(text);
    if (value < 0) {
        value = 0;
    }
    return TwoDecimalText(RoundCentsEven(value));
}

std::string PaymentTooLowMessage(std::string_view typedPayment, double required) {
    return "There's a problem with the payment you entered.\n\n$" + std::string(typedPayment) +
           " is too low and will never pay off this debt.  It will automatically " +
           "be adjusted to $" + TwoDecimalText(required) + ".";
}

std::string EditFieldText(double value) {
    return TwoDecimalText(value).substr(0, 15);
}

} // namespace quenta
