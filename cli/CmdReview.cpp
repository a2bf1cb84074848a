// `review PLAN --month YYYY-MM --balance NAME=AMOUNT ... [--note TEXT] [--record]` compares the
// actual balances with the plan (and with --record re-plans from them and saves the plan with
// its history); `reviews PLAN` lists the history; the report kind "review" prints one review.
#include "cli/CliCommand.h"
#include "cli/CmdExchange.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "cli/ReportOptions.h"
#include "core/files/ClientFile.h"
#include "core/files/ExtendedPlanFile.h"
#include "core/plan/CreditorEntryRules.h"
#include "core/plan/PlanLoading.h"
#include "core/review/Review.h"
#include "core/review/ReviewReportFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace quenta::cli {
namespace {

namespace fs = std::filesystem;

// The row a --balance names: "#ROW" (1-based, the main screen's order) or a creditor's name
// that no other creditor shares.
int BalanceRow(const Globals& g, const std::string& who) {
    // The size check makes a lone "#" a name, not a row. The number must fill the rest of the
    // text: "#2" gives index 1, while "#2x", "#0" or a number past CreditorCount are refused.
    if (who.size() > 1 && who[0] == '#') {
        int row = 0;
        const auto r = std::from_chars(who.data() + 1, who.data() + who.size(), row);
        if (r.ec != std::errc() || r.ptr != who.data() + who.size() || row < 1 ||
            row > g.CreditorCount) {
            throw CliRefusal("--balance " + who + ": the plan has no creditor number " +
                             who.substr(1) + " (1 to " + std::to_string(g.CreditorCount) + ").");
        }
        return row - 1;
    }
    // Names are matched exactly against every creditor; a second match is refused at once, naming
    // both rows. Example: creditors 2 and 5 both named Visa give an error suggesting #2 or #5.
    int found = -1;
    for (int i = 0; i < g.CreditorCount; ++i) {
        if (g.Creditors.CreditorName[static_cast<std::size_t>(i)] == who) {
            if (found >= 0) {
                throw CliRefusal("--balance " + who + ": two creditors are named \"" + who +
                                 "\"; name one by its row number, #" + std::to_string(found + 1) +
                                 " or #" + std::to_string(i + 1) + ".");
            }
            found = i;
        }
    }
    if (found < 0) {
        throw CliRefusal("--balance: the plan has no creditor named \"" + who + "\".");
    }
    return found;
}

// An actual balance: a plain amount from 0, rounded to cents as the creditor dialog rounds it.
double BalanceAmount(const std::string& who, const std::string& text) {
    // The negated comparisons also turn away NaN, since any comparison with NaN is false, and the
    // upper bound turns away infinity.
    double value = -1;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || !(value >= 0) ||
        !(value <= kLargestActualBalance)) {
        throw CliRefusal("--balance " + who + "=" + text +
                         ": the balance must be an amount from 0 to 999999999.99.");
    }
    return RoundCentsEven(value);
}

// Builds the review in steps: the month must parse and lie no earlier than the plan's start month,
// the plan needs creditors, PrefilledReview supplies the figures, each --balance overwrites one
// creditor's actual value, and ReviewFault checks the whole. Creditors without a --balance keep
// what PrefilledReview put in actual.
Review ReviewFromArgs(const CliArgs& args, const Globals& g) {
    const auto monthText = args.option("--month");
    if (!monthText) {
        throw CliError(kExitUsage, "--month YYYY-MM is needed");
    }
    const auto month = ParseEventMonth(*monthText);
    if (!month) {
        throw CliRefusal("--month " + *monthText + " is not a calendar month (YYYY-MM).");
    }
    // A result below 1 is what marks a month before the plan's start.
    if (PlanMonthOf(month->first, month->second, g.StartMonth, g.StartYear) < 1) {
        throw CliRefusal("The review month " + *monthText + " lies before the plan's start month " +
                         EventMonthText(g.StartYear, g.StartMonth) + ".");
    }
    if (g.CreditorCount <= 0) {
        throw CliRefusal("The plan has no creditors to review.");
    }
    Review review;
    try {
        review = PrefilledReview(g, month->first, month->second);
    } catch (const std::runtime_error& e) {
        throw CliRefusal(e.what());
    }
    // given relies on review.actual having an entry for every creditor row; it stops one creditor
    // being set twice, by name and by row number or twice the same way.
    std::vector<bool> given(review.actual.size(), false);
    for (const std::string& balance : args.optionValues("--balance")) {
        // Split at the last '=', so a name may hold '=' itself: "A=B=12" names A=B with amount 12.
        // An empty name (eq 0) is a usage error.
        const auto eq = balance.rfind('=');
        if (eq == std::string::npos || eq == 0) {
            throw CliError(kExitUsage,
                           "--balance takes NAME=AMOUNT or #ROW=AMOUNT, not \"" + balance + "\"");
        }
        const std::string who = balance.substr(0, eq);
        const int row = BalanceRow(g, who);
        if (given[static_cast<std::size_t>(row)]) {
            throw CliRefusal("--balance " + who + " is given twice.");
        }
        given[static_cast<std::size_t>(row)] = true;
        review.actual[static_cast<std::size_t>(row)] = BalanceAmount(who, balance.substr(eq + 1));
    }
    review.note = args.option("--note").value_or("");
    if (auto fault = ReviewFault(review)) {
        throw CliRefusal(*fault);
    }
    return review;
}

std::string MonthText(int year, int month) {
    return EventMonthText(year, month);
}

// Writes into an object the caller has opened. newDebtFreeMonth and newMonths are both null when
// newMonths is empty, and both set otherwise.
void WriteComparisonJson(JsonWriter& json, const ReviewComparison& c) {
    json.key("month").value(MonthText(c.year, c.month));
    json.key("planMonth").value(c.planMonth);
    json.key("creditors").beginArray();
    for (const ReviewLine& line : c.lines) {
        json.beginObject();
        json.key("name").value(line.name);
        json.key("planned").value(line.planned);
        json.key("actual").value(line.actual);
        json.key("difference").value(line.difference);
        json.endObject();
    }
    json.endArray();
    json.key("plannedTotal").value(c.plannedTotal);
    json.key("actualTotal").value(c.actualTotal);
    json.key("moneyAhead").value(c.moneyAhead);
    json.key("monthsAhead").value(c.monthsAhead);
    json.key("newDebtFreeMonth");
    if (c.newMonths) {
        json.value(MonthText(c.newYear, c.newMonth));
    } else {
        json.null();
    }
    json.key("newMonths");
    if (c.newMonths) {
        json.value(*c.newMonths);
    } else {
        json.null();
    }
}

// Where --record writes: a .qntx PLAN itself; any other PLAN is left as it is and the plan goes
// into the .qntx beside it, which must not exist yet.
fs::path RecordTarget(const std::string& plan) {
    if (HasExtendedPlanExtension(plan)) {
        return plan;
    }
    const fs::path target = ExtendedPlanPathFor(plan);
    // A target whose existence cannot be checked counts as absent, since exists then returns
    // false.
    std::error_code ec;
    if (fs::exists(target, ec)) {
        throw CliRefusal("\"" + target.string() +
                         "\" exists already; record the review in it instead: tavixcli review " +
                         target.string() + " ...");
    }
    return target;
}

// The comparison is made and checked before anything is recorded, so a refused comparison never
// saves. With --record, RecordFault, the target check, RecordReview and the save run in that
// order, and the JSON, with the written path, is printed only after a successful save.
int RunReview(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--month", "--balance", "--note", "--record"});
    const std::string path = args.positional[0];
    Globals g = LoadPlanOrFail(path);
    const Review review = ReviewFromArgs(args, g);
    ReviewComparison c;
    try {
        c = CompareReview(review);
    } catch (const std::runtime_error& e) {
        throw CliRefusal(e.what());
    }
    std::optional<fs::path> written;
    if (args.hasFlag("--record")) {
        if (auto fault = RecordFault(g, review)) {
            throw CliRefusal(*fault);
        }
        const fs::path target = RecordTarget(path);
        RecordReview(g, review);
        try {
            SavePlanDocument(g, target);
        } catch (const std::exception& e) {
            throw CliError(kExitUsage, "cannot write \"" + target.string() + "\": " + e.what());
        }
        written = target;
    }
    JsonWriter json;
    json.beginObject();
    WriteComparisonJson(json, c);
    if (written) {
        json.key("written").value(written->string());
    }
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

// Lists every stored review in order, each compared afresh and written with its note. One review
// that cannot be compared refuses the whole listing; a plan without reviews gives an empty array.
int RunReviews(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {});
    const Globals g = LoadPlanOrFail(args.positional[0]);
    JsonWriter json;
    json.beginObject();
    json.key("reviews").beginArray();
    for (const Review& review : g.Reviews) {
        ReviewComparison c;
        try {
            c = CompareReview(review);
        } catch (const std::runtime_error& e) {
            throw CliRefusal(e.what());
        }
        json.beginObject();
        WriteComparisonJson(json, c);
        json.key("note").value(review.note);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration
    kReview({"review",
             "review PLAN --month YYYY-MM [--balance NAME=AMOUNT | --balance #ROW=AMOUNT ...] "
             "[--note TEXT] [--record]",
             RunReview});
const CommandRegistration kReviews({"reviews", "reviews PLAN", RunReviews});

// The progress review report's files: client.dat and review.sum for review --review N (1-based;
// the latest by default).
void WriteReviewReport(const CliArgs& args, const fs::path& out) {
    const Globals g = LoadPlanOrFail(args.positional[0]);
    // A plan without reviews is refused before --review is read, since the option's range would
    // otherwise run from 1 to 0.
    if (g.Reviews.empty()) {
        throw CliRefusal("The plan has no reviews to print.");
    }
    // Example: with 3 reviews, no --review picks number 3, and --review 2 passes index 1 to
    // HistoryReportTexts.
    const auto number = args.intOption("--review", 1, static_cast<long long>(g.Reviews.size()))
                            .value_or(static_cast<long long>(g.Reviews.size()));
    ReviewReportTexts texts;
    try {
        // HistoryReportTexts receives the whole history together with the chosen index, not the
        // single review.
        texts = HistoryReportTexts(g.Reviews, static_cast<std::size_t>(number - 1),
                                   CurrencyOption(args));
    } catch (const std::runtime_error& e) {
        throw CliRefusal(e.what());
    }
    // The client file comes from the plan's own client; print applies --client after this writer,
    // so that option can replace it.
    WriteClientFile(out, g.Client);
    WriteReviewFile(out, texts);
}

// Registers the review report kind for print, which then allows --review and --currency besides
// the render options and --client.
const ExchangeKindRegistration
    kReviewKind({"review", {"--review", "--currency"}, WriteReviewReport});

} // namespace
} // namespace quenta::cli
