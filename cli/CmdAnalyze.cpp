/*
 * Registers the "analyze" command and the "analysis" exchange kind, which both load a plan through
 * LoadSortedPlan and go through AnalysisFromArgs. That function checks the debt index against the
 * creditor count, fills a DebtAnalysis and runs every scenario into its Results. The command
 * prints each scenario's figures as JSON and requires --debt. The exchange kind lets the debt
 * default to 1, takes --strategy and --currency, and writes the client file and the analysis
 * summary texts into the output folder.
 */
#include "cli/CliCommand.h"
#include "cli/CmdExchange.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "core/analysis/AnalysisTexts.h"
#include "core/analysis/DebtAnalysis.h"
#include "core/files/ClientFile.h"
#include "core/plan/MoneyText.h"

namespace quenta::cli {
namespace {

// The plan as the "Debt Analysis" button hands it over, with the debt and Plus Amount asked for.
DebtAnalysis AnalysisFromArgs(const CliArgs& args, const Globals& g, bool debtRequired) {
    // This check has to come first: with no creditors, the range [1, 0] passed to intOption below
    // would be empty.
    if (g.CreditorCount < 1) {
        throw CliError(kExitUsage, "the plan has no debts to analyse");
    }
    // A --debt outside 1..CreditorCount is already a usage error inside intOption, so a value that
    // is present is in range.
    const auto debt = args.intOption("--debt", 1, g.CreditorCount);
    if (!debt && debtRequired) {
        throw CliError(kExitUsage,
                       "--debt I is needed (1 to " + std::to_string(g.CreditorCount) + ")");
    }
    DebtAnalysis a;
    a.AnalysisPlan = g.PlanBuffer;
    a.Events = g.Events;
    // AnalysisDebt is 1-based, as the `- 1` in RunAnalyze's name lookup shows; without --debt,
    // which only the exchange path allows, the first debt is analysed.
    a.AnalysisDebt = static_cast<std::int32_t>(debt.value_or(1));
    // --plus must be a whole number from 0 to kMaxPlusAmount and falls back to kFirstPlusAmount
    // when absent.
    a.PlusAmount = static_cast<std::int32_t>(
        args.intOption("--plus", 0, kMaxPlusAmount).value_or(kFirstPlusAmount));
    RunAllScenarios(a);
    return a;
}

void WriteScenario(JsonWriter& json, const ScenarioResult& r, const ScenarioResult& sp) {
    json.beginObject();
    // A scenario that never pays off gets null for every figure; its savings are also null unless
    // the statement-payment scenario finished.
    const bool figures = !r.neverPaidOff;
    const bool savings = figures && sp.finished;
    // Each helper writes the key, then either the value or JSON null; whole keeps the int32 fields
    // as whole numbers.
    const auto number = [&](const char* key, bool known, double value) {
        json.key(key);
        known ? json.value(value) : json.null();
    };
    const auto whole = [&](const char* key, bool known, std::int32_t value) {
        json.key(key);
        known ? json.value(value) : json.null();
    };
    whole("months", figures, r.months);
    number("interest", figures, r.interest);
    number("paid", figures, r.paid);
    number("averagePayment", figures, r.averagePayment);
    number("moneySaved", savings, r.moneySaved);
    whole("yearsSaved", savings, r.yearsSaved);
    whole("monthsSaved", savings, r.monthsSaved);
    // The neverPaidOff key appears only when true and is left out otherwise.
    if (r.neverPaidOff) {
        json.key("neverPaidOff").value(true);
    }
    json.endObject();
}

int RunAnalyze(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--debt", "--plus"});
    const Globals g = LoadSortedPlan(args.positional[0], std::nullopt);
    const DebtAnalysis a = AnalysisFromArgs(args, g, true);
    // The statement-payment result is looked up once and passed to every scenario, since each
    // scenario's savings fields depend on it.
    const ScenarioResult& sp = ResultOf(a.Results, AnalysisScenario::StatementPayment);
    JsonWriter json;
    json.beginObject();
    json.key("debt").value(a.AnalysisDebt);
    json.key("name").value(a.AnalysisPlan.name(a.AnalysisDebt - 1));
    json.key("scenarios").beginArray();
    for (const ScenarioResult& r : a.Results) {
        WriteScenario(json, r, sp);
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    return 0;
}

// The currency defaults to the dollar sign; only the dollar or pound sign is accepted, compared as
// UTF-8 text.
std::string CurrencyOption(const CliArgs& args) {
    const std::string sign = args.option("--currency").value_or(std::string(kDollarSign));
    if (sign != kDollarSign && sign != kPoundSign) {
        throw CliError(kExitUsage, "--currency must be $ or \xC2\xA3, not \"" + sign + "\"");
    }
    return sign;
}

void WriteAnalysisExchange(const CliArgs& args, const std::filesystem::path& out) {
    const std::string currency = CurrencyOption(args);
    // Unlike analyze, which passes nullopt, this path hands --strategy to the loader.
    const Globals g = LoadSortedPlan(args.positional[0], StrategyOption(args));
    const DebtAnalysis a = AnalysisFromArgs(args, g, false);
    WriteClientFile(out, g.Client);
    WriteAnalysisSummary(out, AnalysisTextsOf(a, currency));
}

// These namespace-scope objects are constructed at start-up and append the command and the
// exchange kind to their registries.
const CommandRegistration kAnalyze({"analyze", "analyze PLAN --debt I [--plus N]", RunAnalyze});
const ExchangeKindRegistration kAnalysisExchange({"analysis",
                                                  {"--debt", "--plus", "--strategy", "--currency"},
                                                  WriteAnalysisExchange});

} // namespace
} // namespace quenta::cli
