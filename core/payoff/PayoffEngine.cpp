#include "core/payoff/PayoffEngine.h"

#include "core/payoff/EndlessRunGuard.h"
#include "core/payoff/EvenStretch.h"
#include "core/payoff/PayoffMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quenta {
namespace {

static_assert(kMaxGuardedBalances >= kMaxCreditors);

bool Beyond(double amount) {
    return !(std::fabs(amount) < kLargestAmount);
}

// Steady stretches shorter than this run month by month, so that ordinary plans show their
// progress as they always did.
constexpr std::int64_t kShortestSkip = 4096;
// Months to wait after a month that could not start a stretch before trying again.
constexpr std::int64_t kStretchRetry = 64;

// Tells whether a row of the normal payoff can never be paid off, from the balance before and
// after one of its months (second month on). A month's balance depends only on the one before,
// so a balance seen again means a cycle; a balance that stops falling means no progress where
// the month's step is monotone, or where the interest outgrows the share paid.
class NormalStallGuard {
public:
    NormalStallGuard(const PayoffInputs& in, int i, double rate)
        : rate_(rate), ratio_(in.ratio[i]) {
        // A fixed payment (a loan), or a card share that cannot grow with the balance, makes
        // the next balance a non-decreasing function of this one.
        monotone_ = rate_ >= 0 && (in.payment[i] == in.minimum[i] || ratio_ <= 0);
    }

    bool stuck(double before, double after) {
        if (after >= before) {
            if (monotone_) {
                return true;
            }
            // A card whose interest exceeds its share of the balance by more than the
            // roundings can take back grows for ever once it has stopped falling.
            const double excess = rate_ - ratio_;
            if (rate_ >= 0 && excess > 1e-9 && before * excess >= 1.0) {
                return true;
            }
        }
        return balance_.endless(after);
    }
    void start(double balance) { balance_.start(balance); }

private:
    double rate_;
    double ratio_;
    bool monotone_ = false;
    BalanceGuard balance_;
};

} // namespace

double MonthlyRate(double apr) {
    return static_cast<double>(std::rint(static_cast<Ext>(apr) / 12 * 100000) / 10000000);
}

std::string MonthAbbrev(int month) {
    static const char* const kNames[12] = {"Dec", "Jan", "Feb", "Mar", "Apr", "May",
                                           "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
    return kNames[((month % 12) + 12) % 12];
}

std::string MonthLabel(std::int64_t k, int startMonth, int startYear) {
    const std::int64_t a = startMonth + k - 1;
    const std::int64_t m = a % 12;
    std::int64_t year = a / 12 + startYear;
    if (m == 0) {
        --year;
    }
    return MonthAbbrev(static_cast<int>(m)) + "  " + std::to_string(year);
}

PayoffInputs ReadPayoffInputs(const PlanRecord& plan, const PlanEvents& events) {
    PayoffInputs in;
    if (!events.empty()) {
        in.events = CompilePayoffEvents(events, plan);
    }
    in.count = std::clamp(plan.count(), 0, kMaxCreditors);
    for (int i = 0; i < in.count; ++i) {
        in.apr[i] = Real6ToDouble(plan.apr(i));
        in.balance[i] = Real6ToDouble(plan.balance(i));
        in.payment[i] = Real6ToDouble(plan.payment(i));
        in.minimum[i] = Real6ToDouble(plan.minPayment(i));
        in.ratio[i] = Real6ToDouble(plan.payRatio(i));
        in.rate[i] = MonthlyRate(in.apr[i]);
    }
    in.pledge = Real6ToDouble(plan.pledge());
    in.deferred = plan.repayPlan() == 1;
    in.startMonth = plan.startMonth();
    in.startYear = plan.startYear();
    return in;
}

OutOfRange FindOutOfRangeInput(const PayoffInputs& in) {
    for (int i = 0; i < in.count; ++i) {
        if (Beyond(in.balance[i])) {
            return {i, FigureKind::Balance};
        }
        if (Beyond(in.payment[i]) || Beyond(in.minimum[i])) {
            return {i, FigureKind::Payment};
        }
    }
    if (Beyond(in.pledge)) {
        return {kPlanEnds, FigureKind::Pledge};
    }
    return {};
}

DebtSummary ShowDebtSummary(const PayoffInputs& in) {
    DebtSummary s;
    double balances = 0.0;
    for (int i = 0; i < in.count; ++i) {
        balances = Store(static_cast<Ext>(balances) + in.balance[i]);
        s.TotalPayments = AddMoney(s.TotalPayments, WholeUnits(in.payment[i]));
    }
    s.TotalBalance = WholeUnits(balances);
    s.PaymentsPlusPledge = AddMoney(s.TotalPayments, WholeUnits(in.pledge));
    return s;
}

NormalDebtRun::NormalDebtRun(const PayoffInputs& in, int row)
    : rate_(in.rate[row]), ratio_(in.ratio[row]), entered_(in.payment[row]),
      minimum_(in.minimum[row]), balance_(in.balance[row]), owedAtStart_(balance_ > 0) {
    if (!in.events) {
        return;
    }
    for (const EventMonth& month : in.events->months) {
        for (const RateStep& step : month.rates) {
            if (step.row == row) {
                rates_.emplace_back(month.month, step.rate);
                lastEvent_ = std::max(lastEvent_, month.month);
            }
        }
    }
    for (const DeferredCharge& charge : in.events->deferred) {
        if (charge.row == row) {
            deferred_.push_back({charge.month, charge.rate, 0.0, charge.event});
            lastEvent_ = std::max(lastEvent_, charge.month);
        }
    }
}

void NormalDebtRun::applyEvents(std::int64_t month) {
    while (nextRate_ < rates_.size() && rates_[nextRate_].first <= month) {
        rate_ = rates_[nextRate_].second;
        ++nextRate_;
    }
    for (Deferred& d : deferred_) {
        if (d.month == month && !d.reached) {
            d.reached = true;
            if (balance_ > 0) {
                d.charged = d.sum;
                balance_ = Store(static_cast<Ext>(balance_) + d.sum);
                totalInterest_ = Store(static_cast<Ext>(totalInterest_) + d.sum);
            }
        }
    }
    for (Deferred& d : deferred_) {
        if (d.month > month && balance_ > 0) {
            d.sum = Store(static_cast<Ext>(d.sum) + Cents(static_cast<Ext>(balance_) * d.rate));
        }
    }
}

void NormalDebtRun::addPromoOutcomes(int row, bool paidOff, std::vector<PromoOutcome>& out) const {
    // A debt that owed nothing at the start was never in the promotion's way.
    const std::int64_t cleared = !paidOff ? -1 : owedAtStart_ ? months_ : 0;
    for (const Deferred& d : deferred_) {
        out.push_back({d.event, row, d.month, cleared, d.charged});
    }
}

void NormalDebtRun::nextMonth() {
    if (!rates_.empty() || !deferred_.empty()) {
        applyEvents(months_ + 1);
    }
    double pay = entered_;
    if (months_ > 0 && entered_ != minimum_) {
        pay = RoundWhole(static_cast<Ext>(balance_) * ratio_);
        if (pay < minimum_) {
            pay = minimum_;
        }
    }
    interest_ = Cents(static_cast<Ext>(balance_) * rate_);
    balance_ = Store(static_cast<Ext>(balance_) + interest_);
    if (pay >= balance_) {
        pay = balance_; // the last payment clears the balance exactly
    }
    balance_ = Store(static_cast<Ext>(balance_) - pay);
    payment_ = pay;
    totalInterest_ = Store(static_cast<Ext>(totalInterest_) + interest_);
    totalPaid_ = Store(static_cast<Ext>(totalPaid_) + pay);
    ++months_;
}

std::int64_t NormalDebtRun::skipSteadyMonths(std::int64_t most) {
    if (std::any_of(deferred_.begin(), deferred_.end(),
                    [](const Deferred& d) { return !d.reached; })) {
        return 0; // each month adds to what the deferred interest will be
    }
    if (nextRate_ < rates_.size()) {
        most = std::min(most, rates_[nextRate_].first - 1 - months_);
    }
    if (months_ == 0 || months_ < retryAt_ || !(balance_ > 0) || most < kShortestSkip) {
        return 0;
    }
    const std::int64_t taken = takeSteadyMonths(most);
    if (taken == 0) {
        retryAt_ = months_ + kStretchRetry; // keeps ordinary months cheap
    }
    return taken;
}

std::int64_t NormalDebtRun::takeSteadyMonths(std::int64_t most) {
    // A loan pays its fixed payment; a card its share of the balance, at least its minimum.
    const auto paymentOn = [this](double balance) {
        if (entered_ == minimum_) {
            return entered_;
        }
        const double share = RoundWhole(static_cast<Ext>(balance) * ratio_);
        return share < minimum_ ? minimum_ : share;
    };
    const double pay = paymentOn(balance_);
    const auto interestOn = [this](double balance) {
        return Cents(static_cast<Ext>(balance) * rate_);
    };
    const double interest = interestOn(balance_);
    if (!(balance_ / 2 >= kShortestSkip * std::fabs(pay - interest))) {
        return 0; // the stretch could not stay inside the balance's binade for long enough
    }
    const auto nextBalance = [pay, interest](double balance) {
        return Store(static_cast<Ext>(Store(static_cast<Ext>(balance) + interest)) - pay);
    };
    const EvenStretch falls =
        EvenStretchFrom(balance_, std::fabs(interest) + std::fabs(pay), most, nextBalance);
    // A balance that falls too slowly is left to the month-by-month guard, which stops it.
    if (!(-falls.step >= LeastMonthlyProgress(balance_))) {
        return 0;
    }
    const EvenStretch paid = EvenStretchFrom(totalPaid_, std::fabs(pay), most, [pay](double t) {
        return Store(static_cast<Ext>(t) + pay);
    });
    EvenStretch charged{0.0, most};
    if (interest != 0) {
        charged = EvenStretchFrom(totalInterest_, std::fabs(interest), most, [interest](double t) {
            return Store(static_cast<Ext>(t) + interest);
        });
    }
    // Interest and payment only move one way as the balance falls, so when they are the same
    // at both ends of the stretch they are the same in every month of it.
    std::int64_t k = std::min({falls.months, paid.months, charged.months});
    for (; k >= kShortestSkip; k /= 2) {
        const double last = falls.after(balance_, k);
        if (interestOn(last) == interest && paymentOn(last) == pay &&
            pay < Store(static_cast<Ext>(last) + interest)) {
            break;
        }
    }
    if (k < kShortestSkip) {
        return 0;
    }
    balance_ = falls.after(balance_, k);
    totalPaid_ = paid.after(totalPaid_, k);
    if (interest != 0) {
        totalInterest_ = charged.after(totalInterest_, k);
    }
    interest_ = interest;
    payment_ = pay;
    months_ += k;
    return k;
}

NormPayoff RunNormPayoff(const PayoffInputs& in, const PayoffObserver& observer) {
    NormPayoff out;
    double allInterest = 0.0;
    double allPaid = 0.0;
    std::int64_t shownInterest = 0;
    std::int64_t shownPaid = 0;
    auto show = [&](bool final) {
        return observer && observer({out.NormMonths, shownInterest, shownPaid, final});
    };
    for (int i = 0; i < in.count; ++i) {
        NormalDebtRun debt(in, i);
        // The guard watches the months after the row's last event, which all take one step.
        const std::int64_t watchFrom = std::max<std::int64_t>(1, debt.lastEventMonth());
        std::optional<NormalStallGuard> guard;
        const auto stop = [&] {
            debt.addPromoOutcomes(i, false, out.Promos);
            return out;
        };
        do {
            if (const std::int64_t skipped =
                    debt.skipSteadyMonths(std::numeric_limits<std::int64_t>::max())) {
                out.NormMonths = std::max(out.NormMonths, debt.months());
                if (guard) {
                    guard->start(debt.balance());
                }
                if (observer) {
                    shownPaid = AddMoney(shownPaid, MulMoney(skipped, WholeUnits(debt.payment())));
                    shownInterest =
                        AddMoney(shownInterest, MulMoney(skipped, WholeUnits(debt.interest())));
                    if (show(false)) {
                        out.Aborted = true;
                        return out;
                    }
                }
            }
            const double before = debt.balance();
            debt.nextMonth();
            const std::int64_t j = debt.months();
            out.NormMonths = std::max(out.NormMonths, j);
            if (observer) {
                shownInterest = AddMoney(shownInterest, WholeUnits(debt.interest()));
                shownPaid = AddMoney(shownPaid, WholeUnits(debt.payment()));
                if ((j == 1 || j % 36 == 0) && show(false)) {
                    out.Aborted = true;
                    return out;
                }
            }
            if (j == watchFrom) {
                guard.emplace(in, i, debt.rate());
                guard->start(debt.balance());
            } else if (j > watchFrom && debt.balance() > 0 &&
                       guard->stuck(before, debt.balance())) {
                out.NeverEndingRow = i;
                out.NormDebtInterest[i] = debt.totalInterest();
                return stop();
            }
            if (Beyond(debt.balance()) || Beyond(debt.totalInterest()) ||
                Beyond(debt.totalPaid())) {
                out.Overflow = {i, Beyond(debt.balance())         ? FigureKind::Balance
                                   : Beyond(debt.totalInterest()) ? FigureKind::Interest
                                                                  : FigureKind::MoneyPaid};
                return stop();
            }
        } while (debt.balance() > 0);
        debt.addPromoOutcomes(i, true, out.Promos);
        out.NormDebtInterest[i] = debt.totalInterest();
        allInterest = Store(static_cast<Ext>(allInterest) + debt.totalInterest());
        allPaid = Store(static_cast<Ext>(allPaid) + debt.totalPaid());
        if (Beyond(allInterest) || Beyond(allPaid)) {
            out.Overflow = {i, Beyond(allInterest) ? FigureKind::Interest : FigureKind::MoneyPaid};
            return out;
        }
        out.NormInterest = WholeUnits(allInterest);
        out.NormPaid = WholeUnits(allPaid);
        shownInterest = out.NormInterest;
        shownPaid = out.NormPaid;
    }
    std::stable_sort(
        out.Promos.begin(), out.Promos.end(),
        [](const PromoOutcome& a, const PromoOutcome& b) { return a.event < b.event; });
    show(true);
    return out;
}

namespace {

// Tells whether the accelerated payoff can never end. While no debt finishes, every month
// applies the same step to the balances: each open debt gets a fixed payment (the first one
// also the freed payments and the pledge). With rates of 0 or more that step is monotone, so
// once no open balance falls, none ever will. Cycles of the whole state are caught as well.
class AccelStallGuard {
public:
    AccelStallGuard(const PayoffInputs& in) : n_(in.count) {
        for (int i = 0; i < n_; ++i) {
            const double b = in.balance[i];
            const double r = in.rate[i];
            if ((b > 0 && r < 0) || (b < 0 && r != 0)) {
                monotone_ = false;
            }
        }
    }

    // `calm`: no debt finished and no open balance fell this month.
    bool stuck(bool calm, const double* balances) {
        if (calm && monotone_) {
            return true;
        }
        const auto owed = [this, balances] {
            Ext total = 0;
            for (int i = 0; i < n_; ++i) {
                total += balances[i];
            }
            return Store(total);
        };
        if (!started_) {
            started_ = true;
            window_.start(owed());
            cycle_.start(balances, n_);
            return false;
        }
        return !window_.progressing(owed) || cycle_.seenAgain(balances);
    }

private:
    int n_;
    bool monotone_ = true;
    bool started_ = false;
    ProgressWindow window_;
    CycleFinder cycle_;
};

} // namespace

namespace {

// What an open debt pays in each month of a steady stretch, and how its balance moves.
struct SteadyDebt {
    double paid = 0.0;
    double step = 0.0;
};

// At 0 %, a month in which no debt finishes takes the same amounts off the same debts: the first
// open debt pays its payment, the freed payments and the pledge, every other one its payment.
// Finds how many such months may be taken at once (see EvenStretch.h), leaving a few months
// before the first debt could finish, and what each debt pays in them; 0 when that does not
// apply.
std::int64_t SteadyMonths(int n, const double* r, const double* B, const double* p, double pledge,
                          std::int64_t most, SteadyDebt* steady) {
    // The pool the month hands to the first open debt, added up as the month adds it.
    double pool = 0.0;
    for (int i = 0; i < n; ++i) {
        // A finished debt's rate no longer matters (while it is a number).
        if (B[i] < 0 || (B[i] > 0 ? r[i] != 0 : !std::isfinite(r[i])) || !(p[i] >= 0)) {
            return 0;
        }
        if (B[i] == 0) {
            pool = Store(static_cast<Ext>(pool) + p[i]);
        }
    }
    pool = Store(static_cast<Ext>(pool) + pledge);
    std::int64_t k = most;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        steady[i] = {};
        if (B[i] > 0) {
            const double paid = first ? Store(static_cast<Ext>(pool) + p[i]) : p[i];
            first = false;
            if (!(paid >= 0)) {
                return 0;
            }
            if (paid == 0) {
                continue; // waits unchanged for the debts before it
            }
            const EvenStretch falls = EvenStretchFrom(B[i], paid, k, [paid](double balance) {
                return Store(static_cast<Ext>(balance) - paid);
            });
            if (!(falls.step < 0)) {
                return 0;
            }
            steady[i] = {paid, falls.step};
            k = std::min(k, falls.months);
        }
    }
    // A plan that falls too slowly is left to the month-by-month guard, which stops it.
    Ext owed = 0;
    Ext falling = 0;
    for (int i = 0; i < n; ++i) {
        owed += B[i];
        falling -= steady[i].step;
    }
    if (!(falling >= LeastMonthlyProgress(Store(owed)))) {
        return 0;
    }
    // Balances only fall: a debt still owing more than it is due and paid at the end of the
    // stretch did so in every month of it.
    const auto stillOpen = [&](std::int64_t months) {
        for (int i = 0; i < n; ++i) {
            const double last = B[i] + static_cast<double>(months) * steady[i].step;
            if (B[i] > 0 && !(Cents(last) > p[i] && last > steady[i].paid)) {
                return false;
            }
        }
        return true;
    };
    while (k >= kShortestSkip && !stillOpen(k)) {
        k /= 2;
    }
    return k >= kShortestSkip ? k : 0;
}

} // namespace

AccelPayoff RunAccelPayoff(const PayoffInputs& in, const DebtSummary& summary,
                           const NormPayoff& norm, const AccelOptions& options) {
    AccelPayoff out;
    const int n = in.count;
    std::array<double, kMaxCreditors> r{};
    std::array<double, kMaxCreditors> B{};
    std::array<double, kMaxCreditors> B0{};
    std::array<double, kMaxCreditors> p{};
    std::array<double, kMaxCreditors> P{};
    std::array<std::int64_t, kMaxCreditors> paidNow{};
    std::array<std::int64_t, kMaxCreditors> owedNow{};
    for (int i = 0; i < n; ++i) {
        r[i] = in.rate[i];
        B[i] = in.balance[i];
        p[i] = RoundWhole(in.payment[i]);
        P[i] = p[i];
    }
    if (options.schedule) {
        options.schedule->clear(n);
    }
    if (options.paidOffMonths) {
        for (int i = 0; i < n; ++i) {
            (*options.paidOffMonths)[i] = B[i] > 0 ? -1 : 0;
        }
    }
    // Runs while the balances add up to more than 0; without negative balances (a damaged
    // plan file) that is while any balance is above 0.
    const bool anyNegative = std::any_of(B.begin(), B.begin() + n, [](double b) { return b < 0; });
    const auto stillOwed = [&] {
        if (anyNegative) {
            Ext total = 0;
            for (int i = 0; i < n; ++i) {
                total += B[i];
            }
            return total > 0;
        }
        return std::any_of(B.begin(), B.begin() + n, [](double b) { return b > 0; });
    };
    AccelStallGuard guard(in);
    // The plan's events: the next month to apply, the pledge steps so far, and the promotional
    // rates' deferred interest (worked out month by month until its month).
    const PayoffEventPlan* events = in.hasEvents() ? in.events.get() : nullptr;
    std::size_t nextEvent = 0;
    double pledgeSteps = 0.0;
    std::array<double, kMaxCreditors> lump{};
    std::array<std::int64_t, kMaxCreditors> clearedIn{};
    for (int i = 0; i < n; ++i) {
        clearedIn[i] = B[i] > 0 ? -1 : 0;
    }
    struct Deferred {
        const DeferredCharge* charge;
        double sum = 0.0;
        double charged = 0.0;
    };
    std::vector<Deferred> deferred;
    if (events) {
        for (const DeferredCharge& charge : events->deferred) {
            deferred.push_back({&charge});
        }
    }
    std::size_t deferredDone = 0; // deferred is by month: those before this index are charged
    const auto promoOutcomes = [&] {
        std::vector<PromoOutcome> promos;
        for (const Deferred& d : deferred) {
            promos.push_back({d.charge->event, d.charge->row, d.charge->month,
                              clearedIn[d.charge->row], d.charged});
        }
        std::stable_sort(
            promos.begin(), promos.end(),
            [](const PromoOutcome& a, const PromoOutcome& b) { return a.event < b.event; });
        return promos;
    };
    const std::int64_t lastEvent = events ? events->lastMonth() : 0;
    std::int64_t k = 0;
    std::int64_t retryAt = 0;
    std::int64_t shownInterest = 0;
    for (;;) {
        if (!stillOwed()) {
            break;
        }
        if (options.monthLimit > 0 && k == options.monthLimit) {
            out.PastLimit = true;
            out.AccelMonths = k + 1;
            return out;
        }
        const bool singly =
            options.everyMonthSingly || (options.schedule && options.schedule->recording());
        const bool quietAhead = deferredDone == deferred.size();
        if (k >= 1 && k >= retryAt && !anyNegative && !singly && quietAhead) {
            std::array<SteadyDebt, kMaxCreditors> steady{};
            const double pledgeNow =
                events ? std::max(0.0, Store(static_cast<Ext>(in.pledge) + pledgeSteps))
                       : in.pledge;
            std::int64_t m = SteadyMonths(n, r.data(), B.data(), p.data(), pledgeNow,
                                          std::numeric_limits<std::int64_t>::max(), steady.data());
            if (options.monthLimit > 0) {
                m = std::min(m, options.monthLimit - k); // the limit is still checked
            }
            if (events && nextEvent < events->months.size()) {
                // A stretch ends before the next event month.
                m = std::min(m, events->months[nextEvent].month - 1 - k);
                if (m < kShortestSkip) {
                    m = 0;
                }
            }
            if (m == 0) {
                retryAt = k + kStretchRetry;
            }
            if (m > 0) {
                std::int64_t paidPerMonth = 0;
                for (int i = 0; i < n; ++i) {
                    B[i] = B[i] + static_cast<double>(m) * steady[i].step;
                    paidPerMonth = AddMoney(paidPerMonth, UnitsOf(RoundWhole(steady[i].paid)));
                }
                out.AccelPaid = AddMoney(out.AccelPaid, MulMoney(m, paidPerMonth));
                k += m;
                if (options.observer &&
                    options.observer({k, shownInterest, out.AccelPaid, false})) {
                    out.Aborted = true;
                    out.AccelMonths = k;
                    return out;
                }
                continue;
            }
        }
        ++k;
        const bool firstDeferred = k == 1 && in.deferred;
        double pledge = firstDeferred ? 0.0 : in.pledge;
        const EventMonth* happening = nullptr;
        if (events) {
            if (nextEvent < events->months.size() && events->months[nextEvent].month == k) {
                happening = &events->months[nextEvent++];
                pledgeSteps = Store(static_cast<Ext>(pledgeSteps) + happening->pledgeStep);
                for (const RateStep& step : happening->rates) {
                    r[step.row] = step.rate;
                }
            }
            // Deferred interest falls due on a debt that still owes.
            for (; deferredDone < deferred.size() && deferred[deferredDone].charge->month == k;
                 ++deferredDone) {
                Deferred& d = deferred[deferredDone];
                const int row = d.charge->row;
                if (B[row] > 0) {
                    d.charged = d.sum;
                    B[row] = Store(static_cast<Ext>(B[row]) + d.sum);
                }
            }
            for (std::size_t j = deferredDone; j < deferred.size(); ++j) {
                Deferred& d = deferred[j];
                const int row = d.charge->row;
                if (B[row] > 0) {
                    d.sum = Store(static_cast<Ext>(d.sum) +
                                  Cents(static_cast<Ext>(B[row]) * d.charge->rate));
                }
            }
            if (!firstDeferred) {
                pledge = std::max(0.0, Store(static_cast<Ext>(in.pledge) + pledgeSteps));
            }
        }

        // Pass 1: what each debt is due, and the payments it no longer needs.
        bool calm = true;
        double pool = 0.0;
        for (int i = 0; i < n; ++i) {
            B0[i] = B[i];
            if (B[i] > 0) {
                const double due = Cents(static_cast<Ext>(B0[i]) * r[i] + B0[i]);
                if (due > p[i]) {
                    P[i] = p[i];
                } else {
                    pool = Store(static_cast<Ext>(pool) + (static_cast<Ext>(p[i]) - due));
                    P[i] = due;
                    calm = false;
                }
            } else {
                P[i] = 0.0;
                pool = Store(static_cast<Ext>(pool) + p[i]);
            }
        }
        pool = Store(static_cast<Ext>(pool) + pledge);
        if (happening) {
            pool = Store(static_cast<Ext>(pool) + happening->poolLump);
            for (const auto& [row, amount] : happening->rowLump) {
                if (B0[row] > 0) {
                    lump[row] = Store(static_cast<Ext>(lump[row]) + amount);
                } else {
                    pool = Store(static_cast<Ext>(pool) + amount); // the debt is paid off
                }
            }
        }

        // Pass 2: the pool tops up the first open debts in table order.
        for (int i = 0; i < n; ++i) {
            const double owed = Store(static_cast<Ext>(B0[i]) * r[i] + B0[i]);
            B[i] = owed;
            if (lump[i] != 0) {
                P[i] = Store(static_cast<Ext>(P[i]) + lump[i]); // a lump sum for this debt
                lump[i] = 0.0;
            }
            if (owed > 0) {
                pool = Store(static_cast<Ext>(pool) + P[i]);
                P[i] = pool;
                if (owed > P[i]) {
                    pool = 0.0;
                    B[i] = Store(static_cast<Ext>(owed) - P[i]);
                } else {
                    P[i] = owed;
                    pool = Store(static_cast<Ext>(pool) - P[i]);
                    B[i] = 0.0;
                    if (B0[i] > 0) {
                        clearedIn[i] = k;
                        if (options.paidOffMonths) {
                            (*options.paidOffMonths)[i] = k;
                        }
                    }
                }
            }
            if (B0[i] > 0) {
                if (!(B[i] > 0 && B[i] >= B0[i])) {
                    calm = false;
                }
            }
        }

        std::int64_t paidThisMonth = 0;
        for (int i = 0; i < n; ++i) {
            P[i] = std::rint(P[i]); // a double's whole number, as RoundWhole gives it
            paidNow[i] = UnitsOf(P[i]);
            if (options.schedule) {
                owedNow[i] = WholeUnits(B[i]);
            }
            paidThisMonth = AddMoney(paidThisMonth, paidNow[i]);
        }
        out.AccelPaid = AddMoney(out.AccelPaid, paidThisMonth);
        for (int i = 0; i < n && !out.Overflow; ++i) {
            if (Beyond(B[i])) {
                out.Overflow = {i, FigureKind::Balance};
            } else if (Beyond(P[i]) || Beyond(static_cast<double>(out.AccelPaid))) {
                out.Overflow = {i, FigureKind::MoneyPaid};
            }
        }
        if (out.Overflow) {
            out.AccelMonths = k;
            return out;
        }
        if (options.schedule) {
            options.schedule->append(paidNow.data(), owedNow.data());
        }
        if (options.observer) {
            Ext interest = 0;
            for (int i = 0; i < n; ++i) {
                interest += static_cast<Ext>(B0[i]) * r[i];
            }
            shownInterest = AddMoney(shownInterest, WholeUnits(interest));
            if (k % 7 == 0 && options.observer({k, shownInterest, out.AccelPaid, false})) {
                out.Aborted = true;
                out.AccelMonths = k;
                return out;
            }
        }

        // From here on every month applies the same step until a debt finishes (once the
        // last event has happened).
        if (!firstDeferred && k >= lastEvent && guard.stuck(calm, B.data())) {
            for (int i = 0; i < n; ++i) {
                if (B[i] > 0) {
                    out.NeverEndingRow = i;
                    break;
                }
            }
            out.AccelMonths = k;
            out.Promos = promoOutcomes();
            return out;
        }
    }
    out.AccelMonths = k;
    out.Promos = promoOutcomes();
    out.AccelInterest = SubMoney(out.AccelPaid, summary.TotalBalance);
    const std::int64_t saved = SubMoney(norm.NormPaid, out.AccelPaid);
    out.LossPerMonth = k > 0 ? saved / k : 0;
    out.LossPerYear = MulMoney(out.LossPerMonth, 12);
    if (options.observer) {
        options.observer({k, out.AccelInterest, out.AccelPaid, true});
    }
    return out;
}

} // namespace quenta
