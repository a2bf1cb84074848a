/*
 * Implements CliArgs' lookups over its parsed flags, options and positional arguments, and keeps
 * the command registry. Named options are read from the options map. Repeated ones are read in
 * order from optionList. Flags are matched in a list. expect rejects a wrong positional count or
 * any option or flag outside the allowed list by throwing CliError with kExitUsage, as intOption
 * does for bad numbers. Commands are added to a function-local registry through
 * CommandRegistration objects, and KnownFlags is a fixed list of flag names.
 */
#include "cli/CliCommand.h"

#include <algorithm>
#include <charconv>

namespace quenta::cli {

bool CliArgs::hasFlag(const std::string& name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<std::string> CliArgs::option(const std::string& name) const {
    const auto it = options.find(name);
    if (it == options.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> CliArgs::optionValues(const std::string& name) const {
    std::vector<std::string> values;
    // Returns every value given for the name, in the order given, including repeats. The result is
    // empty when the option is absent.
    for (const auto& [given, value] : optionList) {
        if (given == name) {
            values.push_back(value);
        }
    }
    return values;
}

std::optional<long long> CliArgs::intOption(const std::string& name, long long lo,
                                            long long hi) const {
    const auto text = option(name);
    if (!text) {
        return std::nullopt;
    }
    long long value = 0;
    // The whole text must parse and lie within lo to hi inclusive. "12x" fails because ptr stops
    // early, an empty string or "+5" fails to parse, and an out-of-range number gives
    // result_out_of_range. All of these throw.
    const auto res = std::from_chars(text->data(), text->data() + text->size(), value);
    if (res.ec != std::errc() || res.ptr != text->data() + text->size() || value < lo ||
        value > hi) {
        throw CliError(kExitUsage, name + " needs a whole number from " + std::to_string(lo) +
                                       " to " + std::to_string(hi) + ", not \"" + *text + "\"");
    }
    return value;
}

void CliArgs::expect(std::size_t minPos, std::size_t maxPos,
                     const std::vector<std::string>& allowed) const {
    // The positional count is checked first, then option names, then flags. The first name missing
    // from allowed throws.
    if (positional.size() < minPos || positional.size() > maxPos) {
        throw CliError(kExitUsage, "wrong number of arguments");
    }
    auto known = [&](const std::string& name) {
        return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
    };
    for (const auto& [name, value] : options) {
        if (!known(name)) {
            throw CliError(kExitUsage, "unknown option " + name);
        }
    }
    for (const auto& name : flags) {
        if (!known(name)) {
            throw CliError(kExitUsage, "unknown option " + name);
        }
    }
}

std::vector<CliCommand>& CommandRegistry() {
    // A function-local static is built on first use, so registrations made during static
    // initialisation in any file find it ready.
    static std::vector<CliCommand> registry;
    return registry;
}

CommandRegistration::CommandRegistration(CliCommand command) {
    CommandRegistry().push_back(std::move(command));
}

const std::vector<std::string>& KnownFlags() {
    static const std::vector<std::string> flags = {"--schedule", "--help",    "--dump",
                                                   "--list",     "--replace", "--skip-refused",
                                                   "--deferred", "--record",  "--recursive"};
    return flags;
}

} // namespace quenta::cli
