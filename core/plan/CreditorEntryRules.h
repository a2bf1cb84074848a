#pragma once
#include <string>
#include <string_view>

namespace quenta {

// The figures the creditor dialog's OK button checks the payment with. All of it is held in
// double: 1000 x (18 / 1200 + 0.001) is just above 16 in double and just below it in extended
// precision, and the required minimum is the whole part of it plus one.
struct MinimumPaymentCheck {
    double wholeBalance = 0; // balance rounded to cents, cut to whole units
    double wholePayment = 0; // payment treated the same way
    double rate = 0;         // APR with four decimals, 0 when negative
    double required = 0;     // the smallest whole payment that pays the debt off
    bool paymentHighEnough() const { return wholePayment >= required; }
};

MinimumPaymentCheck CheckMinimumPayment(double balance, double payment, double apr,
                                        bool creditCard);

// The text an APR field is left with: its first five characters read as a number, negative
// read as 0, rounded to cents (halves to even), two decimals, at most five characters.
std::string NormalizedAprText(std::string_view text);
// The text a balance or payment field is left with: read as a number, negative read as 0,
// rounded to cents (halves to even), two decimals.
std::string NormalizedAmountText(std::string_view text);
// Rounded to cents with an exact half going to the even cent.
double RoundCentsEven(double value);

// The error shown when the payment is raised to the required minimum. The texts always use
// the dollar sign.
std::string PaymentTooLowMessage(std::string_view typedPayment, double required);

// A creditor field as the edit dialog shows it: two decimals, at most 15 characters.
std::string EditFieldText(double value);

} // namespace quenta
