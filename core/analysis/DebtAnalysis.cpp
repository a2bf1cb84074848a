#include "core/analysis/DebtAnalysis.h"

#include "core/payoff/EndlessRunGuard.h"
#include "core/payoff/EvenStretch.h"
#include "core/plan/MoneyText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace quenta {
namespace {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the final figures are evaluated in 80-bit extended precision");

// How a scenario pays from month 2 on.
struct PaymentRule {
    // A credit card's statement payment: the payment ratio times the month's opening balance,
    // to the cent, at least the minimum payment, then `extra` on top. Otherwise `fixed`.
    bool followsBalance = false;
    double fixed = 0.0;
    double ratio = 0.0;
    double minimum = 0.0;
    double extra = 0.0;

    double payment(double openingBalance) const {
        if (!followsBalance) {
            return fixed;
        }
        double p = RoundCents(openingBalance * ratio);
        if (p < minimum) {
            p = minimum;
        }
        return p + extra;
    }
};

constexpr bool IsCreditCard(const AnalysisInputs& in) {
    return in.kind == 1;
}

double BasePayment(AnalysisScenario s, const AnalysisInputs& in, std::int32_t plus) {
    switch (s) {
    case AnalysisScenario::StatementPaymentPlus:
    case AnalysisScenario::ConstantPaymentPlus:
        return in.payment + plus;
    default:
        return in.payment;
    }
}

PaymentRule RuleOf(AnalysisScenario s, const AnalysisInputs& in, std::int32_t plus) {
    PaymentRule rule;
    const double base = BasePayment(s, in, plus);
    rule.fixed = base;
    const bool statement =
        s == AnalysisScenario::StatementPayment || s == AnalysisScenario::StatementPaymentPlus;
    if (!statement || !IsCreditCard(in)) {
        return rule;
    }
    const double extra = s == AnalysisScenario::StatementPaymentPlus ? plus : 0.0;
    if (base != in.minPayment) {
        rule.followsBalance = true;
        rule.ratio = in.payRatio;
        rule.minimum = in.minPayment;
        rule.extra = extra;
    } else {
        // The base payment equals the minimum: it is paid as it is (and the Plus Amount of the
        // statement payment plus comes on top once more).
        rule.fixed = base + extra;
    }
    return rule;
}

// The monthly step: interest on the opening balance, then the payment, at most what is owed.
void PayMonth(double& balance, double monthlyRate, double payment, ScenarioResult& r) {
    const double interest = RoundCents(balance * monthlyRate);
    balance = balance + interest;
    if (payment >= balance) {
        payment = balance;
    }
    balance = balance - payment;
    r.interest += interest;
    r.paid += payment;
    r.months += 1;
}

// Stretches shorter than this run month by month; after a month that could not start one, the
// next try waits kStretchRetry months (keeps ordinary months cheap).
constexpr std::int32_t kShortestSkip = 256;
constexpr std::int32_t kStretchRetry = 64;

// Months from month 2 on whose interest and payment do not change, taken at once when the
// balance falls (both only move one way as it falls, so checking the stretch's ends suffices) (see
// EvenStretch.h); they end on a month whose count is a multiple of 12. The months taken, 0 when
// that does not apply.
std::int32_t SkipEvenMonths(double& balance, double monthlyRate, const PaymentRule& rule,
                            ScenarioResult& r) {
    const std::int64_t most = std::numeric_limits<std::int32_t>::max() - 1 - r.months;
    if (!(balance > 0) || most < kShortestSkip) {
        return 0;
    }
    const double payment = rule.payment(balance);
    const auto interestOn = [monthlyRate](double b) { return RoundCents(b * monthlyRate); };
    const double interest = interestOn(balance);
    if (!(balance / 2 >= kShortestSkip * std::fabs(payment - interest))) {
        return 0; // the stretch could not stay inside the balance's binade for long enough
    }
    const EvenStretch falls =
        EvenStretchFrom(balance, std::fabs(interest) + std::fabs(payment), most,
                        [interest, payment](double b) { return (b + interest) - payment; });
    // A balance that falls too slowly is left to the month-by-month guard, which stops it.
    if (!(-falls.step >= LeastMonthlyProgress(balance))) {
        return 0;
    }
    const EvenStretch paid = EvenStretchFrom(r.paid, std::fabs(payment), most,
                                             [payment](double t) { return t + payment; });
    EvenStretch charged{0.0, most};
    if (interest != 0) {
        charged = EvenStretchFrom(r.interest, std::fabs(interest), most,
                                  [interest](double t) { return t + interest; });
    }
    std::int64_t k = std::min({falls.months, paid.months, charged.months});
    k -= (r.months + k) % 12;
    for (; k >= kShortestSkip; k = k / 2 - (r.months + k / 2) % 12) {
        const double last = falls.after(balance, k);
        if (interestOn(last) == interest && rule.payment(last) == payment &&
            payment < last + interest) {
            break;
        }
    }
    if (k < kShortestSkip) {
        return 0;
    }
    balance = falls.after(balance, k);
    r.paid = paid.after(r.paid, k);
    if (interest != 0) {
        r.interest = charged.after(r.interest, k);
    }
    r.months += static_cast<std::int32_t>(k);
    return static_cast<std::int32_t>(k);
}

// True when a month of a balance-following payment that did not lower the balance (from
// `before` to `after`) starts a run whose balance can never fall again. While the ratio payment
// stays below the minimum, the payment is fixed and the step is monotone, so a balance that did
// not fall keeps not falling; where the ratio payment applies, the bound below shows that
// every month adds more interest than it pays. The bound allows for the cent rounding of
// interest and payment (half a cent each, plus a few units in the last place) and for the
// rounding of the two additions.
bool GrowsForEver(double before, double after, double monthlyRate, const PaymentRule& rule) {
    constexpr long double eps = 0x1p-50L;
    const long double r = monthlyRate;
    const long double q = rule.ratio;
    if (r < 0 || q <= 0) {
        return false;
    }
    const long double ratioSlope = r * (1 - eps) - q * (1 + eps) - eps * (1 + r + q);
    if (ratioSlope <= 0) {
        return false;
    }
    const long double slack = 0.0102L + eps * (std::fabs(rule.minimum) + std::fabs(rule.extra));
    const auto ratioPartGrows = [&](long double from) {
        return from * ratioSlope - slack - rule.extra > 0;
    };
    const auto belowMinimum = [&](double balance) {
        return RoundCents(balance * rule.ratio) < rule.minimum;
    };
    if (!belowMinimum(after)) {
        return ratioPartGrows(after); // every larger balance pays the ratio payment too
    }
    if (!belowMinimum(before)) {
        return false;
    }
    const long double ratioStart = (rule.minimum - 0.0051L) / (q * (1 + eps));
    return ratioPartGrows(std::max<long double>(after, ratioStart));
}

// Detects a balance that can never reach zero. From month 2 on the next balance is a function
// of the balance alone, so a repeated balance means a cycle and a balance that stops making
// progress never ends (the payoff engine's guard); a balance that grows is caught by the two
// rules where growth provably goes on for ever.
class ScenarioStallGuard {
public:
    ScenarioStallGuard(double monthlyRate, const PaymentRule& rule, double balanceAfterMonth1)
        : rate_(monthlyRate), rule_(rule),
          // The step never lowers a larger balance below a smaller one's next balance when the
          // payment does not rise with the balance and the rate is not negative.
          monotone_(monthlyRate >= 0 && (!rule.followsBalance || rule.ratio <= 0)) {
        balance_.start(balanceAfterMonth1);
    }
    // After months taken at once.
    void restart(double balance) { balance_.start(balance); }

    // After a month from `before` to `after` (both still owed): true when the run never ends.
    bool endless(double before, double after, std::int32_t months) {
        if (!std::isfinite(after) || months == std::numeric_limits<std::int32_t>::max()) {
            return true;
        }
        if (after >= before) {
            if (monotone_) {
                return true;
            }
            if (rule_.followsBalance && GrowsForEver(before, after, rate_, rule_)) {
                return true;
            }
        }
        return balance_.endless(after);
    }

private:
    double rate_;
    PaymentRule rule_;
    bool monotone_;
    BalanceGuard balance_;
};

void SetFinalFigures(AnalysisScenario s, ScenarioResult& r, const ScenarioResult& sp) {
    if (s == AnalysisScenario::StatementPayment) {
        r.averagePayment =
            r.months == 0
                ? 0.0
                : static_cast<double>(
                      std::trunc(static_cast<long double>(r.paid) / r.months * 100.0L) / 100.0L);
        return;
    }
    if (!sp.finished) {
        return; // nothing to compare with
    }
    if (s == AnalysisScenario::ConstantPaymentPlus) {
        r.moneySaved = RoundEven(sp.paid) - RoundEven(r.paid);
    } else {
        r.moneySaved = sp.paid - r.paid;
    }
    const std::int32_t d = sp.months - r.months;
    r.yearsSaved = d / 12;
    r.monthsSaved = d % 12;
}

bool Tell(const AnalysisObserver& observer, AnalysisScenario s, const ScenarioResult& r,
          AnalysisProgress p) {
    return !observer || observer(s, r, p);
}

// The debt's rate changes as a run meets them, month by month.
class RateEvents {
public:
    explicit RateEvents(const AnalysisInputs& in) : steps_(in.rateSteps), sums_(steps_.size()) {}

    std::int64_t lastMonth() const { return steps_.empty() ? 0 : steps_.back().month; }

    // The rate of `month`; first adds deferred interest falling due to an owed balance (as
    // interest of the month) and counts what pending promotional rates would charge.
    double rateAt(std::int64_t month, double& balance, ScenarioResult& r, double rate) {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            const AnalysisRateStep& step = steps_[i];
            if (step.month == month) {
                rate = step.monthlyRate;
                if (step.deferred && balance > 0) {
                    balance = balance + sums_[i];
                    r.interest += sums_[i];
                }
            }
        }
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (steps_[i].deferred && steps_[i].month > month && balance > 0) {
                sums_[i] += RoundCents(balance * steps_[i].monthlyRate);
            }
        }
        return rate;
    }

private:
    const std::vector<AnalysisRateStep>& steps_;
    std::vector<double> sums_;
};

} // namespace

AnalysisInputs AnalysisInputsOf(const PlanRecord& plan, int debt, const PlanEvents& events) {
    if (debt < 1 || debt > kMaxCreditors) {
        throw std::out_of_range("debt " + std::to_string(debt) + " is not a row of the plan");
    }
    const int row = debt - 1;
    AnalysisInputs in;
    in.monthlyRate = Real6ToDouble(plan.apr(row)) / 1200.0;
    in.balance = Real6ToDouble(plan.balance(row));
    in.payment = Real6ToDouble(plan.payment(row));
    in.minPayment = Real6ToDouble(plan.minPayment(row));
    in.payRatio = Real6ToDouble(plan.payRatio(row));
    in.kind = plan.kind(row);
    const bool named = CreditorsNamed(plan, plan.name(row)) == 1;
    for (const PlanEvent& e : events) {
        if (named && e.kind == PlanEventKind::RateChange &&
            TrimBoth(e.creditor) == TrimBoth(plan.name(row))) {
            const std::int64_t month = PlanMonthOf(e, plan);
            if (month >= 1) {
                in.rateSteps.push_back({month, e.apr / 1200.0, e.deferred});
            }
        }
    }
    std::stable_sort(
        in.rateSteps.begin(), in.rateSteps.end(),
        [](const AnalysisRateStep& a, const AnalysisRateStep& b) { return a.month < b.month; });
    return in;
}

ScenarioResult RunScenario(AnalysisScenario scenario, const AnalysisInputs& in,
                           std::int32_t plusAmount, const ScenarioResult& statementPayment,
                           const AnalysisObserver& observer) {
    ScenarioResult r;
    const ScenarioResult& sp =
        scenario == AnalysisScenario::StatementPayment ? r : statementPayment;
    double balance = in.balance;
    RateEvents events(in);
    double rate = events.rateAt(1, balance, r, in.monthlyRate);
    if (balance > 0) {
        PayMonth(balance, rate, BasePayment(scenario, in, plusAmount), r);
        if (!Tell(observer, scenario, r, AnalysisProgress::FirstMonth)) {
            return r;
        }
        const PaymentRule rule = RuleOf(scenario, in, plusAmount);
        // The guard watches the months after the last event, which all take the same step.
        std::optional<ScenarioStallGuard> guard;
        if (events.lastMonth() <= 1) {
            guard.emplace(rate, rule, balance);
        }
        // (A balance that is not a number counts as owed, so that the guard stops it.)
        std::int64_t retryAt = 0;
        while (!(balance <= 0)) {
            if (r.months >= retryAt && r.months >= events.lastMonth()) {
                if (SkipEvenMonths(balance, rate, rule, r) > 0) {
                    guard->restart(balance);
                    if (!Tell(observer, scenario, r, AnalysisProgress::YearDone)) {
                        return r;
                    }
                } else {
                    retryAt = std::int64_t{r.months} + kStretchRetry;
                }
            }
            rate = events.rateAt(std::int64_t{r.months} + 1, balance, r, rate);
            const double before = balance;
            PayMonth(balance, rate, rule.payment(before), r);
            if (!guard && r.months >= events.lastMonth()) {
                guard.emplace(rate, rule, balance);
            } else if (guard && !(balance <= 0) && guard->endless(before, balance, r.months)) {
                r.neverPaidOff = true;
                Tell(observer, scenario, r, AnalysisProgress::RunEnded);
                return r;
            }
            if (r.months % 12 == 0 && !Tell(observer, scenario, r, AnalysisProgress::YearDone)) {
                return r;
            }
        }
    }
    SetFinalFigures(scenario, r, sp);
    r.finished = true;
    Tell(observer, scenario, r, AnalysisProgress::RunEnded);
    return r;
}

bool RunScenario(DebtAnalysis& a, AnalysisScenario scenario, const AnalysisObserver& observer) {
    ScenarioResult& result = ResultOf(a.Results, scenario);
    result = ScenarioResult{};
    result = RunScenario(scenario, AnalysisInputsOf(a.AnalysisPlan, a.AnalysisDebt, a.Events),
                         a.PlusAmount, ResultOf(a.Results, AnalysisScenario::StatementPayment),
                         observer);
    return result.finished || result.neverPaidOff;
}

bool RunAllScenarios(DebtAnalysis& a, const AnalysisObserver& observer) {
    for (ScenarioResult& r : a.Results) {
        r = ScenarioResult{};
    }
    for (AnalysisScenario s : kAllScenarios) {
        if (!RunScenario(a, s, observer)) {
            return false;
        }
    }
    return true;
}

} // namespace quenta
