/*
 * Registers "events", which lists a plan's events as JSON or adds or removes one, then writes the
 * plan record and its events to an extended plan file. An add goes through EventFromArgs for
 * parsing and shape checks, then TargetOf to choose the file, then the event limit and EventFault,
 * and the list is sorted. A remove takes a 1-based index into the current list. TargetOf runs
 * before the count and index checks because it can replace g.Events with those of an extended file
 * that is already there.
 */
#include "cli/CliCommand.h"
#include "cli/EventsJson.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "core/files/ExtendedPlanFile.h"
#include "core/plan/MoneyText.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace quenta::cli {
namespace {

namespace fs = std::filesystem;

// Positional layout: [0] PLAN, [1] add, [2] KIND, [3] YYYY-MM, [4] AMOUNT for every kind but rate.
PlanEvent EventFromArgs(const CliArgs& args) {
    // events PLAN add KIND YYYY-MM [AMOUNT]
    const auto kind = PlanEventKindFromName(args.positional.size() > 2 ? args.positional[2] : "");
    if (!kind) {
        throw CliError(kExitUsage, "add needs a kind: lump, pledge-step or rate");
    }
    // A rate change has no amount, so it takes four positionals; a lump sum and a pledge step take
    // five.
    const std::size_t wanted = *kind == PlanEventKind::RateChange ? 4 : 5;
    if (args.positional.size() != wanted) {
        throw CliError(kExitUsage, "wrong number of arguments");
    }
    PlanEvent event;
    event.kind = *kind;
    const auto month = ParseEventMonth(args.positional[3]);
    if (!month) {
        // A badly written month is a refusal with exit code 1, not a usage error.
        throw CliRefusal("\"" + args.positional[3] + "\" is not a month (YYYY-MM)");
    }
    event.year = month->first;
    event.month = month->second;
    // The whole text must parse as a finite double; from_chars accepts "inf" and "nan", which
    // isfinite then refuses.
    const auto number = [](const std::string& text, const char* what) {
        double value = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
        if (res.ec != std::errc() || res.ptr != text.data() + text.size() ||
            !std::isfinite(value)) {
            throw CliRefusal(std::string(what) + " \"" + text + "\" is not a number");
        }
        return value;
    };
    // The creditor is trimmed at both ends and is empty when --creditor is absent.
    event.creditor = TrimBoth(args.option("--creditor").value_or(""));
    switch (*kind) {
    case PlanEventKind::LumpSum:
        event.amount = number(args.positional[4], "the amount");
        break;
    case PlanEventKind::PledgeStep:
        event.amount = number(args.positional[4], "the amount");
        if (!event.creditor.empty()) {
            throw CliError(kExitUsage, "a pledge step names no creditor");
        }
        break;
    case PlanEventKind::RateChange: {
        const auto apr = args.option("--apr");
        if (!apr) {
            throw CliError(kExitUsage, "a rate change needs --apr R");
        }
        event.apr = number(*apr, "the APR");
        event.deferred = args.hasFlag("--deferred");
        break;
    }
    }
    // This is checked after the switch, so a lump sum or pledge step given --apr or --deferred is
    // a usage error.
    if (*kind != PlanEventKind::RateChange &&
        (args.option("--apr") || args.hasFlag("--deferred"))) {
        throw CliError(kExitUsage, "--apr and --deferred belong to rate changes");
    }
    return event;
}

// Where the changed plan goes: an extended plan file as it is, or beside a plain one with the
// extension .qntx (the plain file stays untouched). An extended file already there for the
// same plan record carries on with its events; one holding another plan is never overwritten.
fs::path TargetOf(const std::string& path, Globals& g) {
    // An extended plan file is rewritten in place, keeping the events it was loaded with.
    if (HasExtendedPlanExtension(path)) {
        return path;
    }
    const fs::path target = ExtendedPlanPathFor(path);
    std::error_code ec;
    // The error_code overload means a target that cannot be checked counts as absent and is then
    // written.
    if (fs::exists(target, ec)) {
        ExtendedPlan twin;
        try {
            twin = ReadExtendedPlanFile(target);
        } catch (const std::exception& e) {
            throw CliRefusal("\"" + target.string() + "\" is in the way and cannot be read (" +
                             e.what() + "); move it away first");
        }
        // The twin counts as the same plan only when its record bytes equal the loaded plan's
        // bytes exactly.
        if (twin.record.bytes() != g.PlanBuffer.bytes()) {
            throw CliRefusal("\"" + target.string() +
                             "\" already holds another plan; name it as PLAN or move it away");
        }
        // The twin's events replace those loaded with the plain plan, so the add or remove acts on
        // them.
        g.Events = twin.events;
    }
    return target;
}

int RunEvents(const CliArgs& args, std::ostream& out) {
    args.expect(1, 5, {"--creditor", "--apr", "--deferred"});
    const std::string& path = args.positional[0];
    Globals g = LoadPlanOrFail(path);
    // PLAN alone lists the events, and no add options are allowed.
    if (args.positional.size() == 1) {
        if (args.option("--creditor") || args.option("--apr") || args.hasFlag("--deferred")) {
            throw CliError(kExitUsage, "options belong to add");
        }
        JsonWriter json;
        json.beginObject();
        WriteEventsJson(json, g.Events);
        json.endObject();
        out << json.str() << "\n";
        return 0;
    }
    const std::string& action = args.positional[1];
    fs::path target;
    if (action == "add") {
        const PlanEvent event = EventFromArgs(args);
        target = TargetOf(path, g);
        // The limit is counted after TargetOf, so it includes events taken over from the twin.
        if (g.Events.size() >= static_cast<std::size_t>(kMaxPlanEvents)) {
            throw CliRefusal("the plan already has 100 events, the most a plan holds");
        }
        if (const auto fault = EventFault(event, g.PlanBuffer)) {
            throw CliRefusal(*fault);
        }
        g.Events.push_back(event);
        // Sorting after the append can shift the numbers that remove uses.
        SortEvents(g.Events);
    } else if (action == "remove") {
        // remove takes exactly PLAN, remove and INDEX, with no options or flags.
        if (args.positional.size() != 3 || !args.options.empty() || !args.flags.empty()) {
            throw CliError(kExitUsage, "remove takes one argument: the event's number");
        }
        target = TargetOf(path, g);
        std::size_t index = 0;
        const std::string& text = args.positional[2];
        // The index is parsed as an unsigned whole text, so "-1", "2x", "0", or a number above the
        // event count is refused.
        const auto res = std::from_chars(text.data(), text.data() + text.size(), index);
        if (res.ec != std::errc() || res.ptr != text.data() + text.size() || index < 1 ||
            index > g.Events.size()) {
            throw CliRefusal("there is no event " + text + " (the plan has " +
                             std::to_string(g.Events.size()) + ")");
        }
        // The user's 1-based number is turned into a 0-based position.
        g.Events.erase(g.Events.begin() + static_cast<std::ptrdiff_t>(index - 1));
    } else {
        throw CliError(kExitUsage, "unknown action \"" + action + "\" (add or remove)");
    }
    // The target receives the unchanged plan record together with the edited, sorted events.
    WriteExtendedPlanFile(target, {g.PlanBuffer, g.Events});
    JsonWriter json;
    json.beginObject();
    json.key("written").value(target.string());
    WriteEventsJson(json, g.Events);
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kEvents(
    {"events",
     "events PLAN [add lump YYYY-MM AMOUNT [--creditor NAME] | add pledge-step YYYY-MM AMOUNT | "
     "add rate YYYY-MM --creditor NAME --apr R [--deferred] | remove INDEX]",
     RunEvents});

} // namespace
} // namespace quenta::cli
