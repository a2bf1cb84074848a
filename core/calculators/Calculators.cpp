/*
 * Validates the four input numbers of seven loan and investment calculators and runs the chosen
 * formula. It reports either a refusal naming the field to focus or up to four result figures.
 * Calculate is the entry point: ValidateInputs first, then the computation the option selects,
 * then a check that every result is finite. Loan calculators amortise month by month with each
 * month's interest rounded to the cent, while investment calculators use closed compound-interest
 * formulas whose named values pass through extended precision and Store. The label table supplies
 * captions, indexed by option number.
 */
#include "core/calculators/Calculators.h"

#include "core/payoff/PayoffMath.h"
#include "core/plan/MoneyText.h"

#include <cmath>
#include <limits>

namespace quenta {
namespace {

// Power and the compounding values rely on a long double with at least a 64-bit mantissa; a build
// where long double is no wider than double stops here.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "powers are evaluated in 80-bit extended precision");

constexpr std::string_view kLoanGroup = "Loan Calculations";
constexpr std::string_view kInvestmentGroup = "Investment Calculations";
constexpr std::string_view kRateExpected = "Annual Interest Rate Expected";
constexpr std::string_view kInvestmentMonths = "Length of Investment in Months";
constexpr std::string_view kCompoundPeriods = "Number of Compound Periods per Year";
constexpr std::string_view kDepositsPerYear = "Number of Deposits per Year";
constexpr std::string_view kContribution = "Investor's Contribution";
constexpr std::string_view kAccumulatedInterest = "Total Accumulated Interest";
constexpr std::string_view kTotalValue = "Total Value of Investment";

// One entry per option in enum order, so option number N uses entry N−1; each resultCount equals
// the number of non-empty result labels in its entry.
const std::array<CalculatorLabels, kCalculatorCount> kLabels = {{
    {" Calculate a Loan Payment ",
     kLoanGroup,
     {"Principal Amount", "Annual Interest Rate", "Length in Months", ""},
     {"Monthly Payment", "Last Payment", "Interest Paid", "Total Money Paid"},
     4},
    {" Price Range You Can Afford ",
     kLoanGroup,
     {"Monthly Payment You Can Afford", "Annual Interest Rate", "Length in Months", ""},
     {"Price Range You Can Afford", "", "", ""},
     1},
    {" Remaining Balance on a Loan ",
     kLoanGroup,
     {"Principal Amount", "Annual Interest Rate", "Length in Months", "Monthly Payments Made"},
     {"Monthly Payment", "Interest Paid to Date", "Principal Paid to Date", "Remaining Balance"},
     4},
    {" Future Value of a Lump Sum ",
     kInvestmentGroup,
     {"One-Time Deposit Amount", kRateExpected, kInvestmentMonths, kCompoundPeriods},
     {kContribution, kAccumulatedInterest, kTotalValue, ""},
     3},
    {" Future Value of Regular Deposits ",
     kInvestmentGroup,
     {"Regular Deposit Amount", kRateExpected, kInvestmentMonths, kDepositsPerYear},
     {kContribution, kAccumulatedInterest, kTotalValue, ""},
     3},
    {" Lump Sum Required for FV ",
     kInvestmentGroup,
     {"Total Amount Desired", kRateExpected, kInvestmentMonths, kCompoundPeriods},
     {"One-Time Deposit", kAccumulatedInterest, kTotalValue, ""},
     3},
    {" Regular Deposits Required for FV ",
     kInvestmentGroup,
     {"Total Amount Desired", kRateExpected, kInvestmentMonths, kDepositsPerYear},
     {"Regular Deposit Required", kContribution, kAccumulatedInterest, kTotalValue},
     4},
}};

// base^exponent as e^(exponent * ln base), in extended precision.
long double Power(long double base, long double exponent) {
    // The log/exp route takes fractional and negative exponents, which the compounding code needs
    // for non-whole period counts and for discounting.
    return std::exp(exponent * std::log(base));
}

// The level monthly payment of a loan, to the cent.
double LevelPayment(double principal, double monthlyRate, std::int64_t months) {
    // A zero rate would make the factor 0/0, so the payment is the plain share of the principal.
    if (monthlyRate == 0) {
        return RoundCents(principal / static_cast<double>(months));
    }
    const long double i = monthlyRate;
    // Annuity factor i / (1 − (1+i)^−n): for i = 0.01 and n = 12 it is about 0.088849, so 1000
    // borrowed gives a payment of about 88.85.
    const long double factor = i / (1 - Power(1 + i, -static_cast<long double>(months)));
    return RoundCents(static_cast<double>(factor * principal));
}

CalculatorResults Results(std::initializer_list<double> values) {
    CalculatorResults r;
    for (double v : values) {
        // Values fill the slots in order and count records how many were given; the callers here
        // pass one to four.
        r.values[static_cast<std::size_t>(r.count++)] = v;
    }
    return r;
}

// Periods t = (n / 12) * k, periodic rate j = r / 100 / k and growth g = (1 + j)^t: each one
// evaluated in extended precision and stored as a double, like every other named value.
struct Compounding {
    double periods;
    double periodRate;
    double growth;
};
Compounding CompoundingOf(double rate, double months, double perYear) {
    Compounding c{};
    // Example: 18 months with 4 periods a year gives t = 6, 8 percent gives j = 0.02, and g =
    // 1.02^6 ≈ 1.126162. The rate is stored before g is computed, so g is built from the stored j.
    c.periods = Store(static_cast<Ext>(months) / 12 * perYear);
    c.periodRate = Store(static_cast<Ext>(rate) / 100 / perYear);
    c.growth = Store(Power(1 + static_cast<Ext>(c.periodRate), c.periods));
    return c;
}

bool AllFinite(const CalculatorResults& r) {
    // Only the first count slots are checked, since the rest are not results.
    for (int i = 0; i < r.count; ++i) {
        if (!std::isfinite(r.values[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

} // namespace

CalculatorOption CalculatorOptionOf(int number) {
    // Any number outside 1..7 falls back to the loan payment calculator instead of producing an
    // undefined enumerator.
    return number >= 1 && number <= kCalculatorCount ? static_cast<CalculatorOption>(number)
                                                     : CalculatorOption::LoanPayment;
}

const CalculatorLabels& LabelsOf(CalculatorOption option) {
    // The round trip through CalculatorOptionOf sends an out-of-range enum value to entry 0
    // instead of indexing past the table.
    return kLabels[static_cast<std::size_t>(NumberOf(CalculatorOptionOf(NumberOf(option))) - 1)];
}

std::string OutOfRangeMessage(std::int64_t highest) {
    return "Then number entered is out of range.\n\nPlease enter a number from 1 thru " +
           std::to_string(highest) + "          ";
}

std::optional<InputRefusal> ValidateInputs(CalculatorOption option, const CalcValues& v) {
    const auto refuse = [](int field, std::string message) {
        return std::optional<InputRefusal>(InputRefusal{field, std::move(message)});
    };
    // Each test is written as !(value passes) so that a NaN input fails it; the order of the
    // checks decides which field is reported when several are wrong.
    if (!(v[0] > 0)) {
        return refuse(1, std::string(kNotAboveZeroMessage));
    }
    // Only the upper bound is tested, so a negative rate passes.
    if (!(v[1] <= kMaxRate)) {
        return refuse(2, std::string(kRateOutOfRangeMessage));
    }
    // Counts are truncated, so 12.7 months counts as 12 and 0.5 is refused as not above zero.
    const double n = std::trunc(v[2]);
    if (!(n >= 1)) {
        return refuse(3, std::string(kNotAboveZeroMessage));
    }
    const bool amortised =
        option == CalculatorOption::LoanPayment || option == CalculatorOption::RemainingBalance;
    // Only the two calculators that loop month by month are capped, which bounds their loops at
    // kMaxLoanMonths iterations.
    if (amortised && n > static_cast<double>(kMaxLoanMonths)) {
        return refuse(3, OutOfRangeMessage(kMaxLoanMonths));
    }
    const double k = std::trunc(v[3]);
    // Payments made must leave at least one payment to come: for 360 months the range is 1 thru
    // 359, and the message names 359.
    if (option == CalculatorOption::RemainingBalance && !(k >= 1 && k <= n - 1)) {
        return refuse(4, OutOfRangeMessage(static_cast<std::int64_t>(n) - 1));
    }
    // The loan payment and price range calculators never reach a check on the fourth field.
    if (!IsLoanCalculator(option) && !(k >= 1)) {
        return refuse(4, std::string(kNotAboveZeroMessage));
    }
    return std::nullopt;
}

CalculatorResults LoanPayment(double principal, double rate, std::int64_t months) {
    // With no interest the payment is rounded to the cent and the last payment takes up the
    // difference. For 1000 over 3 months with a payment of 333.33, the last is 1000 − 2 × 333.33 =
    // 333.34.
    if (rate == 0) {
        const double payment = RoundCents(principal / static_cast<double>(months));
        const double last = principal - static_cast<double>(months - 1) * payment;
        return Results({payment, last, 0.0, principal});
    }
    const double i = rate / 1200.0;
    const double payment = LevelPayment(principal, i, months);
    double balance = principal;
    double interestTotal = 0.0;
    // Runs months−1 regular payments: each month's interest is rounded to the cent and added up,
    // and the balance drops by the payment less that interest.
    for (std::int64_t month = 1; month < months; ++month) {
        const double interest = RoundCents(balance * i);
        interestTotal += interest;
        balance -= payment - interest;
    }
    const double interest = RoundCents(balance * i);
    // The last payment is the remaining balance plus its interest, so it absorbs the drift between
    // the rounded level payment and the exact schedule.
    const double last = balance + interest;
    interestTotal += interest;
    return Results({payment, last, interestTotal, principal + interestTotal});
}

CalculatorResults PriceRange(double monthlyPayment, double rate, double months) {
    // Present value of the monthly payment over n months, payment / factor with the same annuity
    // factor as LevelPayment, left unrounded. Any rate not above zero, negative ones included,
    // takes the product branch below.
    if (rate > 0) {
        const long double i = rate / 100.0 / 12.0;
        const long double factor = i / (1 - Power(1 + i, -static_cast<long double>(months)));
        return Results({static_cast<double>(monthlyPayment / factor)});
    }
    return Results({monthlyPayment * months});
}

CalculatorResults RemainingBalance(double principal, double rate, std::int64_t months,
                                   std::int64_t paymentsMade) {
    const double i = rate / 1200.0;
    const double payment = LevelPayment(principal, i, months);
    // With no interest every payment is principal, so no schedule is replayed; LevelPayment has
    // already split the principal evenly.
    if (rate == 0) {
        const double principalToDate = static_cast<double>(paymentsMade) * payment;
        return Results({payment, 0.0, principalToDate, principal - principalToDate});
    }
    double balance = principal;
    double interestToDate = 0.0;
    double principalToDate = 0.0;
    // Replays the first paymentsMade months of the same schedule LoanPayment uses. Validation
    // keeps paymentsMade below months, so no last-payment adjustment is needed.
    for (std::int64_t month = 1; month <= paymentsMade; ++month) {
        const double interest = RoundCents(balance * i);
        interestToDate += interest;
        const double principalPart = payment - interest;
        principalToDate += principalPart;
        balance -= principalPart;
    }
    return Results({payment, interestToDate, principalToDate, balance});
}

CalculatorResults FutureValueLumpSum(double deposit, double rate, double months,
                                     double periodsPerYear) {
    const Compounding c = CompoundingOf(rate, months, periodsPerYear);
    // With the compounding example above, 1000 grows to about 1126.16, and the interest is that
    // value less the deposit.
    const double value = Store(static_cast<Ext>(deposit) * c.growth);
    return Results({deposit, Store(static_cast<Ext>(value) - deposit), value});
}

CalculatorResults FutureValueDeposits(double deposit, double rate, double months,
                                      double depositsPerYear) {
    const Compounding c = CompoundingOf(rate, months, depositsPerYear);
    // Contribution is years times deposits per year times deposit: 100 quarterly over 18 months is
    // 6 × 100 = 600.
    const double contribution = Store(static_cast<Ext>(months) / 12 * depositsPerYear * deposit);
    // Future value of deposits made at each period's end, (g − 1) / j × deposit, which is about
    // 630.81 for the example above. A zero rate would divide by zero, so the value is then just
    // the contribution.
    const double value = c.periodRate == 0
                             ? contribution
                             : Store((static_cast<Ext>(c.growth) - 1) / c.periodRate * deposit);
    return Results({contribution, Store(static_cast<Ext>(value) - contribution), value});
}

CalculatorResults LumpSumForFutureValue(double desired, double rate, double months,
                                        double periodsPerYear) {
    const Compounding c = CompoundingOf(rate, months, periodsPerYear);
    // Discounts the desired sum by (1 + j)^−t: 1000 over the example's six periods at 2 percent
    // needs about 887.97 deposited now.
    const double deposit =
        Store(desired * Power(1 + static_cast<Ext>(c.periodRate), -static_cast<Ext>(c.periods)));
    return Results({deposit, Store(static_cast<Ext>(desired) - deposit), desired});
}

CalculatorResults DepositsForFutureValue(double desired, double rate, double months,
                                         double depositsPerYear) {
    const Compounding c = CompoundingOf(rate, months, depositsPerYear);
    // Inverts the deposits formula; with a zero rate it is the desired sum split evenly over the
    // periods.
    const Ext exact = c.periodRate == 0
                          ? static_cast<Ext>(desired) / c.periods
                          : desired / ((static_cast<Ext>(c.growth) - 1) / c.periodRate);
    const double deposit = Store(std::trunc(std::rint(exact * 100) / 100));
    // Contribution and interest come from the deposit as stored, not the exact figure, so the
    // three derived results agree with the deposit shown.
    const double contribution = Store(static_cast<Ext>(months) / 12 * depositsPerYear * deposit);
    return Results(
        {deposit, contribution, Store(static_cast<Ext>(desired) - contribution), desired});
}

CalculationOutcome Calculate(CalculatorOption option, const CalcValues& v) {
    CalculationOutcome outcome;
    outcome.refusal = ValidateInputs(option, v);
    if (outcome.refusal) {
        return outcome;
    }
    // Validation has passed, so n ≥ 1 and both counts lose their fractional parts exactly as they
    // did there.
    const double n = std::trunc(v[2]);
    const double k = std::trunc(v[3]);
    const auto whole = [](double x) { return static_cast<std::int64_t>(x); };
    switch (option) {
    case CalculatorOption::LoanPayment:
        outcome.results = LoanPayment(v[0], v[1], whole(n));
        break;
    case CalculatorOption::PriceRange:
        outcome.results = PriceRange(v[0], v[1], n);
        break;
    case CalculatorOption::RemainingBalance:
        outcome.results = RemainingBalance(v[0], v[1], whole(n), whole(k));
        break;
    case CalculatorOption::FutureValueLumpSum:
        outcome.results = FutureValueLumpSum(v[0], v[1], n, k);
        break;
    case CalculatorOption::FutureValueDeposits:
        outcome.results = FutureValueDeposits(v[0], v[1], n, k);
        break;
    case CalculatorOption::LumpSumForFutureValue:
        outcome.results = LumpSumForFutureValue(v[0], v[1], n, k);
        break;
    case CalculatorOption::DepositsForFutureValue:
        outcome.results = DepositsForFutureValue(v[0], v[1], n, k);
        break;
    }
    // Investment month counts are not capped, so growth can overflow to infinity. Such results are
    // refused on field 1 and cleared so that no partial figures remain.
    if (!AllFinite(outcome.results)) {
        outcome.refusal = InputRefusal{1, std::string(kResultTooLargeMessage)};
        outcome.results = {};
    }
    return outcome;
}

std::string CalculatorResultText(std::string_view currencySymbol, double value) {
    return std::string(currencySymbol) + MoneyText(value);
}

} // namespace quenta
