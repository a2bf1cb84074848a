/*
 * Registers "compare", which loads a plan and compares every strategy at the given or default
 * pledges through CompareStrategies. It prints the baseline figures, the best entry for each
 * pledge and every strategy's cells as JSON. The "compare" exchange kind writes the client file
 * and the comparison file for one strategy at the first pledge. Both go through PledgesOption for
 * the amounts and through CompareOrRefuse, which turns a ComparisonRefusal into exit code 1.
 */
#include "cli/CliCommand.h"
#include "cli/CmdExchange.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "cli/ReportOptions.h"
#include "core/comparison/ComparisonFile.h"
#include "core/comparison/StrategyComparison.h"
#include "core/files/ClientFile.h"
#include "core/plan/Real6.h"
#include "core/plan/StrategyText.h"

#include <charconv>

namespace quenta::cli {
namespace {

// --pledges P1,P2,... (whole amounts, up to four), or the defaults for the plan's pledge.
std::vector<std::int64_t> PledgesOption(const CliArgs& args, const Globals& g) {
    // Without --pledges, the defaults come from the plan's pledge, converted from Real6 to double.
    const auto text = args.option("--pledges");
    if (!text) {
        return DefaultComparisonPledges(Real6ToDouble(g.PlanBuffer.pledge()));
    }
    std::vector<std::int64_t> pledges;
    const char* at = text->data();
    const char* end = text->data() + text->size();
    // Using `<=` means an empty text or a trailing comma parses one more, empty, field, which
    // from_chars rejects: "100," fails after 100 is read. In "0,100,250", the last number ends at
    // end, so at moves past it and the loop stops.
    while (at <= end) {
        std::int64_t value = -1;
        const auto r = std::from_chars(at, end, value);
        // from_chars accepts a leading minus, so negatives are caught by value < 0; amounts above
        // the int32 maximum are refused; and a number must be followed by a comma or the end, so
        // "100x" is refused.
        if (r.ec != std::errc() || value < 0 || value > 2147483647 ||
            (r.ptr != end && *r.ptr != ',')) {
            throw CliError(kExitUsage, "--pledges takes whole amounts separated by commas, "
                                       "e.g. 0,100,250");
        }
        pledges.push_back(value);
        at = r.ptr + 1;
    }
    // The count is checked only after every amount has parsed, so five valid amounts fail here.
    if (pledges.size() > kMostComparedPledges) {
        throw CliError(kExitUsage, "--pledges takes at most four amounts");
    }
    return pledges;
}

StrategyComparison CompareOrRefuse(const Globals& g, const std::vector<std::int64_t>& pledges) {
    try {
        return CompareStrategies(g, pledges);
    } catch (const ComparisonRefusal& e) {
        // A refusal of the comparison becomes exit code 1 with its message; other exceptions pass
        // through unchanged.
        throw CliError(kExitRefused, e.what());
    }
}

int RunCompare(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--pledges"});
    // compare loads through LoadPlanOrFail, not the sorted loader that analyze uses.
    const Globals g = LoadPlanOrFail(args.positional[0]);
    const StrategyComparison c = CompareOrRefuse(g, PledgesOption(args, g));
    JsonWriter json;
    json.beginObject();
    json.key("pledges").beginArray();
    for (std::int64_t p : c.pledges) {
        json.value(p);
    }
    json.endArray();
    json.key("normMonths").value(c.normMonths);
    json.key("normInterest").value(c.normInterest);
    json.key("normPaid").value(c.normPaid);
    json.key("normDebtFreeDate").value(c.normDebtFreeDate);
    json.key("best").beginArray();
    // There is one best entry per pledge, in the order of c.pledges, and null where best(j) gives
    // nothing.
    for (std::size_t j = 0; j < c.pledges.size(); ++j) {
        if (const auto best = c.best(j)) {
            json.value(*best);
        } else {
            json.null();
        }
    }
    json.endArray();
    json.key("strategies").beginArray();
    for (const StrategyRow& row : c.rows) {
        json.beginObject();
        json.key("strategy").value(row.strategy);
        // The display name is found by indexing kStrategyTexts with the row's strategy number.
        json.key("name").value(kStrategyTexts[static_cast<std::size_t>(row.strategy)].name);
        json.key("order").beginArray();
        for (const std::string& name : row.order) {
            json.value(name);
        }
        json.endArray();
        json.key("cells").beginArray();
        for (const StrategyCell& cell : row.cells) {
            json.beginObject();
            json.key("pledge").value(cell.pledge);
            json.key("neverEnds").value(cell.neverEnds);
            // A cell that never ends names the creditor that is never paid off instead of giving
            // the payoff figures.
            if (cell.neverEnds) {
                json.key("neverEndingCreditor").value(cell.neverEndingName);
            } else {
                json.key("accelMonths").value(cell.months);
                json.key("debtFreeDate").value(cell.debtFreeDate);
                json.key("accelInterest").value(cell.interest);
                json.key("accelPaid").value(cell.paid);
                json.key("interestSaved").value(cell.interestSaved);
            }
            // paidOffMonth is written for every cell, whether or not it ends.
            json.key("paidOffMonth").beginArray();
            for (std::int64_t m : cell.paidOffMonth) {
                json.value(m);
            }
            json.endArray().endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kCompare({"compare", "compare PLAN [--pledges P1,P2,...]", RunCompare});

// The comparison report's files: client.dat and compare.sum, the chart for --strategy (the
// plan's own by default) at the first pledge.
void WriteComparisonReport(const CliArgs& args, const std::filesystem::path& out) {
    const Globals g = LoadPlanOrFail(args.positional[0]);
    const std::string currency = CurrencyOption(args);
    const StrategyComparison c = CompareOrRefuse(g, PledgesOption(args, g));
    // --strategy picks the charted strategy, the plan's own by default; the 0 passed below selects
    // the first pledge.
    const int strategy = StrategyOption(args).value_or(g.Strategy);
    WriteClientFile(out, g.Client);
    WriteComparisonFile(out, ComparisonReportTexts(g, c, strategy, 0, currency));
}

const ExchangeKindRegistration
    kCompareKind({"compare", {"--pledges", "--strategy", "--currency"}, WriteComparisonReport});

} // namespace
} // namespace quenta::cli
