/*
 * Registers the "calc" command and the "calc" exchange kind, which both go through RunCalculator.
 * RunCalculator parses the calculator number, commits each positional input as its field would be
 * committed, derives the values and runs Calculate, keeping any refusal beside the figures. On a
 * refusal the command prints an error object as JSON and exits with 1. The exchange kind instead
 * throws CliRefusal, and otherwise writes a default client record and the calculator summary.
 */
#include "cli/CliCommand.h"
#include "cli/CmdExchange.h"
#include "cli/Json.h"
#include "core/calculators/CalculatorInputs.h"
#include "core/calculators/CalculatorSummary.h"
#include "core/calculators/Calculators.h"
#include "core/files/ClientFile.h"
#include "core/plan/MoneyText.h"

#include <charconv>
#include <iostream>

namespace quenta::cli {
namespace {

// figures always carries the result texts; refusal is set only when Calculate refused the values.
struct CalcRun {
    CalculatorFigures figures;
    std::optional<InputRefusal> refusal;
};

// `OPTION IN1 IN2 IN3 [IN4]` from `first` on: each input is the text typed into its field,
// committed as on leaving the field, then Calculate.
CalcRun RunCalculator(const std::vector<std::string>& positional, std::size_t first,
                      std::string_view currency) {
    // at() throws std::out_of_range if first is past the end; both callers call expect before
    // this, so OPTION is there.
    const std::string& optionText = positional.at(first);
    int number = 0;
    const auto res =
        std::from_chars(optionText.data(), optionText.data() + optionText.size(), number);
    // The whole text must be the number, so "3x" fails on ptr; "0", or anything above
    // kCalculatorCount, fails the range check.
    if (res.ec != std::errc() || res.ptr != optionText.data() + optionText.size() || number < 1 ||
        number > kCalculatorCount) {
        throw CliError(kExitUsage,
                       "OPTION must be a calculator from 1 to 7, not \"" + optionText + "\"");
    }
    CalcRun run;
    CalculatorFigures& f = run.figures;
    f.option = CalculatorOptionOf(number);
    const bool field4Shown = LayoutOf(f.option).field4Shown;
    // The inputs are the positionals after OPTION: `calc 2 a b c` gives size 4 with first 0, so 3
    // inputs; on the exchange path first is 1, which skips the word "calc".
    const std::size_t inputs = positional.size() - first - 1;
    // A fourth input is allowed only when the calculator's layout shows a fourth field.
    if (inputs < 3 || inputs > (field4Shown ? 4u : 3u)) {
        throw CliError(kExitUsage, "calculator " + std::to_string(number) + " takes " +
                                       (field4Shown ? "three or four inputs" : "three inputs"));
    }
    for (std::size_t i = 0; i < inputs; ++i) {
        // CommitInputText takes 1-based field numbers.
        f.inputTexts[i] = CommitInputText(static_cast<int>(i) + 1, positional[first + 1 + i]);
    }
    // A shown fourth field that was not given is committed as empty text, as if it had been left
    // blank.
    if (field4Shown && inputs == 3) {
        f.inputTexts[3] = CommitInputText(4, ""); // left empty
    }
    f.values = CalcValuesOf(f.option, f.inputTexts);
    const CalculationOutcome outcome = Calculate(f.option, f.values);
    run.refusal = outcome.refusal;
    // The result texts are formatted even on a refusal, so figures is always complete.
    f.resultTexts = CalculatorResultTexts(outcome.results, currency);
    return run;
}

int RunCalc(const CliArgs& args, std::ostream& out) {
    // No options are accepted here, so the plain command always formats in dollars.
    args.expect(4, 5, {});
    const CalcRun run = RunCalculator(args.positional, 0, kDollarSign);
    JsonWriter json;
    json.beginObject();
    // A refusal writes {"error": message} to stdout and names the refused field on stderr.
    if (run.refusal) {
        json.key("error").value(run.refusal->message).endObject();
        out << json.str() << "\n";
        std::cerr << "tavixcli calc: field " << run.refusal->field << ": " << run.refusal->message
                  << "\n";
        return kExitRefused;
    }
    json.key("option").value(NumberOf(run.figures.option));
    json.key("results").beginArray();
    // Only the first resultCount texts are printed, as many as the calculator labels.
    const int count = LabelsOf(run.figures.option).resultCount;
    for (int i = 0; i < count; ++i) {
        json.value(run.figures.resultTexts[static_cast<std::size_t>(i)]);
    }
    json.endArray().endObject();
    out << json.str() << "\n";
    return 0;
}

void WriteCalcExchange(const CliArgs& args, const std::filesystem::path& out) {
    // The same currency rule as the analysis exchange: the dollar sign by default, otherwise the
    // dollar or pound sign only.
    const std::string currency = args.option("--currency").value_or(std::string(kDollarSign));
    if (currency != kDollarSign && currency != kPoundSign) {
        throw CliError(kExitUsage, "--currency must be $ or \xC2\xA3, not \"" + currency + "\"");
    }
    const CalcRun run = RunCalculator(args.positional, 1, currency);
    if (run.refusal) {
        throw CliRefusal(run.refusal->message);
    }
    // No plan is involved, so the client record written is a default-constructed ClientInfo.
    WriteClientFile(out, ClientInfo{});
    WriteCalculatorSummary(out, run.figures, currency);
}

const CommandRegistration kCalc({"calc", "calc OPTION IN1 IN2 IN3 [IN4]", RunCalc});
const ExchangeKindRegistration kCalcExchange({"calc", {"--currency"}, WriteCalcExchange});

} // namespace
} // namespace quenta::cli
