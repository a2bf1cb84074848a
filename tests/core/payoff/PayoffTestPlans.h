/*
 * Turns short debt lists into payoff inputs or plan records for the payoff tests, and runs both
 * payoffs on a set of inputs. MakePlanRecord builds its figures through MakeInputs, so both share
 * the same defaults for the minimum and the ratio; it then stores each figure through
 * DoubleToReal6. RunBoth computes the summary and the normal payoff first, because the accelerated
 * run takes both, and points the options at the result's own schedule so it gets filled.
 */
#pragma once
// Small plans built by the payoff tests themselves.
#include "core/payoff/PayoffEngine.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"

#include <string>
#include <vector>

namespace quenta::test {

// One debt as a test writes it. APR is in percent, as MonthlyRate receives it. A negative minimum
// or ratio asks MakeInputs for the default.
struct TestDebt {
    double apr;
    double balance;
    double payment;
    double minimum = -1; // -1: a loan (minimum equal to its payment)
    double ratio = -1;   // -1: payment / balance
    std::string name = "";
};

inline PayoffInputs MakeInputs(const std::vector<TestDebt>& debts, double pledge = 0,
                               bool deferred = false, int startMonth = 1, int startYear = 2024) {
    PayoffInputs in;
    in.count = static_cast<int>(debts.size());
    for (int i = 0; i < in.count; ++i) {
        const TestDebt& d = debts[i];
        in.apr[i] = d.apr;
        in.balance[i] = d.balance;
        in.payment[i] = d.payment;
        in.minimum[i] = d.minimum < 0 ? d.payment : d.minimum;
        in.ratio[i] = d.ratio >= 0 ? d.ratio : (d.balance == 0 ? 0 : d.payment / d.balance);
        in.rate[i] = MonthlyRate(d.apr);
    }
    in.pledge = pledge;
    in.deferred = deferred;
    in.startMonth = startMonth;
    in.startYear = startYear;
    return in;
}

// The same debts as a plan record, as the main screen hands it over.
inline PlanRecord MakePlanRecord(const std::vector<TestDebt>& debts, double pledge = 0,
                                 bool deferred = false, int startMonth = 1, int startYear = 2024,
                                 std::uint8_t strategy = 2) {
    PlanRecord r;
    InitPlanRecord(r);
    r.setStartMonth(static_cast<std::uint8_t>(startMonth));
    r.setStartYear(startYear);
    r.setStrategy(strategy);
    // The pledge and every debt figure pass through Real6, which is how the plan record holds
    // money.
    r.setPledge(DoubleToReal6(pledge));
    r.setRepayPlan(deferred ? 1 : 0);
    r.setCount(static_cast<std::int32_t>(debts.size()));
    const PayoffInputs in = MakeInputs(debts, pledge, deferred, startMonth, startYear);
    for (int i = 0; i < in.count; ++i) {
        const std::string& name = debts[i].name;
        // An empty name becomes "Debt 1", "Debt 2" and so on, by position.
        r.setName(i, name.empty() ? "Debt " + std::to_string(i + 1) : name);
        r.setApr(i, DoubleToReal6(in.apr[i]));
        r.setBalance(i, DoubleToReal6(in.balance[i]));
        r.setPayment(i, DoubleToReal6(in.payment[i]));
        r.setMinPayment(i, DoubleToReal6(in.minimum[i]));
        r.setPayRatio(i, DoubleToReal6(in.ratio[i]));
        // Kind 2 marks a debt whose minimum equals its payment (a loan by TestDebt's rule). Any
        // other debt, a card, gets 1.
        r.setKind(i, in.minimum[i] == in.payment[i] ? 2 : 1);
    }
    return r;
}

// Normal payoff, then the accelerated payoff with its schedule.
struct BothRuns {
    DebtSummary summary;
    NormPayoff norm;
    AccelPayoff accel;
    AccelSchedule schedule;
};
// The schedule pointer targets r's own member, so the returned runs carry the schedule the
// accelerated payoff wrote.
inline BothRuns RunBoth(const PayoffInputs& in) {
    BothRuns r;
    r.summary = ShowDebtSummary(in);
    r.norm = RunNormPayoff(in);
    AccelOptions options;
    options.schedule = &r.schedule;
    r.accel = RunAccelPayoff(in, r.summary, r.norm, options);
    return r;
}

} // namespace quenta::test
