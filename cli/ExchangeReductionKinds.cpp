// The exchange files of the debt reduction screen's print buttons.
#include "ClientFile.h"
#include "CmdExchange.h"
#include "PlanExchangeFiles.h"
#include "PlanInput.h"
#include "Prefs.h"
#include "Real6.h"
#include "ReductionSetUp.h"
#include "ReportOptions.h"
#include "Strstuff.h"
#include "WealthProjection.h"

namespace quenta::cli {
namespace {

enum class PlanReport { Payment, Balance, Summary1, Summary2, Profile };

void WritePlanReport(PlanReport report, const CliArgs& args, const std::filesystem::path& out) {
    const std::string currency = CurrencyOption(args);
    const double wealthRate = WealthRateOption(args);
    const auto strategy = StrategyOption(args);
    const auto pledge = args.intOption("--pledge", 0, 2147483647);
    const Globals g = LoadSortedPlan(args.positional[0], std::nullopt);

    ReductionModel model(g.PlanBuffer, currency);
    SetUpOrRefuse(model);
    // The screen's strategy list and "Change Pledge Money to", then Recalculate.
    if (strategy && *strategy != model.currentStrategy()) {
        model.changeStrategy(*strategy);
    }
    if (pledge) {
        model.changeAltPledge(static_cast<std::int32_t>(*pledge));
    }
    if (model.recalculateEnabled()) {
        model.recalculate();
        RefuseNeverEnding(model);
    }

    WriteClientFile(out, g.Client);
    const PayoffSummaryData data = model.payoffSummaryData();
    WritePayoffSummary(out, data);
    switch (report) {
    case PlanReport::Payment:
    case PlanReport::Balance:
        WritePaymentTables(out, model.creditorNames(), model.schedule(), data.startMonth,
                           data.startYear);
        break;
    case PlanReport::Profile:
        WriteTagList(out, g.Client, data, WriteWealthFile(out, data, wealthRate));
        break;
    default:
        break;
    }
}

const std::vector<std::string> kOptions = {"--strategy", "--pledge", "--wealth-rate", "--currency"};

const ExchangeKindRegistration kPayment({"payment", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::Payment, a, o);
                                         }});
const ExchangeKindRegistration kBalance({"balance", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::Balance, a, o);
                                         }});
const ExchangeKindRegistration kSummary1({"summary1", kOptions,
                                          [](const CliArgs& a, const auto& o) {
                                              WritePlanReport(PlanReport::Summary1, a, o);
                                          }});
const ExchangeKindRegistration kSummary2({"summary2", kOptions,
                                          [](const CliArgs& a, const auto& o) {
                                              WritePlanReport(PlanReport::Summary2, a, o);
                                          }});
const ExchangeKindRegistration kProfile({"profile", kOptions, [](const CliArgs& a, const auto& o) {
                                             WritePlanReport(PlanReport::Profile, a, o);
                                         }});

} // namespace
} // namespace quenta::cli
