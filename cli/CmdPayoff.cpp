/*
 * Registers the payoff command, which loads a plan, runs the payoff calculation for the chosen
 * strategy and pledge, and prints the result as one JSON object. RunPlanPayoff returns a
 * ReductionModel holding the summary, the normal and accelerated payoffs and, with --schedule, the
 * month-by-month schedule. A model that never ends is refused, and with --schedule so is one whose
 * schedule is too long. Event counts and promotion deadlines appear only for plans that have
 * events.
 */
#include "cli/CliCommand.h"
#include "cli/EventsJson.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "cli/ProgressLine.h"
#include "cli/ReductionSetUp.h"
#include "core/payoff/PlanPayoff.h"

namespace quenta::cli {
namespace {

int RunPayoff(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--strategy", "--pledge", "--schedule"});
    PlanPayoffRequest request;
    // The strategy option is parsed before the plan file is loaded.
    request.strategy = StrategyOption(args);
    Globals g = LoadPlanOrFail(args.positional[0]);
    // --pledge accepts 0 to 2147483647, the largest 32-bit signed value.
    request.pledge = args.intOption("--pledge", 0, 2147483647);
    const bool withSchedule = args.hasFlag("--schedule");
    // The schedule is kept only when asked for, since it holds a payment and a balance for every
    // debt in every month.
    request.keepSchedule = withSchedule;
    ProgressLine progress;
    const ReductionModel model = RunPlanPayoff(g, request, progress.reductionObservers());
    RefuseNeverEnding(model);
    if (withSchedule) {
        RefuseScheduleTooLong(model);
    }

    const DebtSummary& s = model.summary();
    const NormPayoff& norm = model.norm();
    const AccelPayoff& accel = model.accel();
    const std::vector<std::string> names = model.creditorNames();
    JsonWriter json;
    json.beginObject();
    json.key("order").beginArray();
    for (const std::string& name : names) {
        json.value(name);
    }
    json.endArray();
    json.key("totalBalance").value(s.TotalBalance);
    json.key("totalPayments").value(s.TotalPayments);
    json.key("paymentsPlusPledge").value(s.PaymentsPlusPledge);
    json.key("normMonths").value(norm.NormMonths);
    json.key("normInterest").value(norm.NormInterest);
    json.key("normPaid").value(norm.NormPaid);
    json.key("normDebtInterest").beginArray();
    // Indexed by the count of names, so NormDebtInterest must hold at least one entry per
    // creditor, in the same order as order.
    for (std::size_t i = 0; i < names.size(); ++i) {
        json.value(norm.NormDebtInterest[i]);
    }
    json.endArray();
    json.key("zeroPledgeMonths");
    // The key is always written, so readers can rely on it being present, null or a month count.
    if (const auto zero = model.zeroPledgeMonths()) {
        json.value(*zero);
    } else {
        json.null(); // never ends without pledge
    }
    json.key("accelMonths").value(accel.AccelMonths);
    json.key("accelInterest").value(accel.AccelInterest);
    json.key("accelPaid").value(accel.AccelPaid);
    json.key("lossPerMonth").value(accel.LossPerMonth);
    json.key("lossPerYear").value(accel.LossPerYear);
    if (!g.Events.empty()) {
        json.key("events").value(static_cast<std::int64_t>(g.Events.size()));
        // promoDeadlines is written only when either run has promotions; both normal and
        // accelerated are then present, even if one list is empty.
        if (!norm.Promos.empty() || !accel.Promos.empty()) {
            json.key("promoDeadlines").beginObject();
            json.key("normal");
            WritePromoDeadlinesJson(json, norm.Promos, g.PlanBuffer);
            json.key("accelerated");
            WritePromoDeadlinesJson(json, accel.Promos, g.PlanBuffer);
            json.endObject();
        }
    }
    if (withSchedule) {
        const AccelSchedule& schedule = model.schedule();
        json.key("schedule").beginArray();
        // Schedule months are indexed from 1 to months() inclusive; each month gives one payment
        // and one balance per debt, in debt order.
        for (std::int64_t k = 1; k <= schedule.months(); ++k) {
            const MonthRecord month = schedule[k];
            json.beginObject().key("payment").beginArray();
            for (int i = 0; i < schedule.debts(); ++i) {
                json.value(month.payment[i]);
            }
            json.endArray().key("balance").beginArray();
            for (int i = 0; i < schedule.debts(); ++i) {
                json.value(month.balance[i]);
            }
            json.endArray().endObject();
        }
        json.endArray();
    }
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kPayoff({"payoff", "payoff PLAN [--strategy S] [--pledge N] [--schedule]",
                                   RunPayoff});

} // namespace
} // namespace quenta::cli
