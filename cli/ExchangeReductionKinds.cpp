// The exchange files of the debt reduction screen's print buttons.
#include "cli/CmdExchange.h"
#include "cli/PlanInput.h"
#include "cli/ReductionSetUp.h"
#include "cli/ReportOptions.h"
#include "core/files/PlanReportFiles.h"
#include "core/files/Prefs.h"
#include "core/plan/MoneyText.h"
#include "core/plan/Real6.h"

namespace quenta::cli {
namespace {

// Builds one of the print-button reports for the plan in args.positional[0] and writes it to out.
// The options are read before the plan is loaded, so a bad --currency or --wealth-rate fails
// without touching the file. The plan is sorted with its own strategy, and any --strategy is then
// applied on the model, as the screen's strategy list does.
void WritePlanReport(PlanReport report, const CliArgs& args, const std::filesystem::path& out) {
    const std::string currency = CurrencyOption(args);
    const double wealthRate = WealthRateOption(args);
    const auto strategy = StrategyOption(args);
    const auto pledge = args.intOption("--pledge", 0, 2147483647);
    const Globals g = LoadSortedPlan(args.positional[0], std::nullopt);

    ReductionModel model(g.PlanBuffer, currency, g.Events);
    const bool listsMonths =
        report == PlanReport::PaymentSchedule || report == PlanReport::BalanceReport;
    // Month-by-month rows are kept only for the two reports that list months, and only those
    // reports are checked against the schedule's length after the run.
    model.keepSchedule(listsMonths);
    SetUpOrRefuse(model);
    // The screen's strategy list and "Change Pledge Money to", then Recalculate.
    if (strategy && *strategy != model.currentStrategy()) {
        model.changeStrategy(*strategy);
    }
    if (pledge) {
        // Option 2's button, then its amount: the amount alone would be taken as unchanged when
        // it equals the option's current one (0 at first).
        model.clickOption(2);
        model.changeAltPledge(static_cast<std::int32_t>(*pledge));
    }
    // Recalculate runs only when the model reports it enabled, as the screen's button would be;
    // otherwise the set-up results are reported.
    if (model.recalculateEnabled()) {
        RecalculateOrRefuse(model);
    }
    if (listsMonths) {
        RefuseScheduleTooLong(model);
    }

    // The client details come from the loaded plan, not from the model.
    WritePlanReportFiles(report, out, model, g.Client, wealthRate);
}

// All five report kinds accept the same options; each registration passes its own PlanReport to
// WritePlanReport.
const std::vector<std::string> kOptions = {"--strategy", "--pledge", "--wealth-rate", "--currency"};

const ExchangeKindRegistration kPayment({"payment", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::PaymentSchedule, a, o);
                                         }});
const ExchangeKindRegistration kBalance({"balance", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::BalanceReport, a, o);
                                         }});
const ExchangeKindRegistration kSummary1({"summary1", kOptions,
                                          [](const CliArgs& a, const auto& o) {
                                              WritePlanReport(PlanReport::PayoffSummary1, a, o);
                                          }});
const ExchangeKindRegistration kSummary2({"summary2", kOptions,
                                          [](const CliArgs& a, const auto& o) {
                                              WritePlanReport(PlanReport::PayoffSummary2, a, o);
                                          }});
const ExchangeKindRegistration kProfile({"profile", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::Profile, a, o);
                                         }});

} // namespace
} // namespace quenta::cli
