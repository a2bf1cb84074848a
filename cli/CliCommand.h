#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quenta::cli {

// Exit codes: 2 unusable arguments or an unreadable / non-plan file, 1 a refused input.
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Ends a command with a message on stderr and the given exit code.
struct CliError : std::runtime_error {
    CliError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// A refused input: exit code 1, the message on stderr and `{"error": message}` on stdout, as the
// calculators report a refusal.
struct CliRefusal : CliError {
    explicit CliRefusal(const std::string& message) : CliError(kExitRefused, message) {}
};

struct CliArgs {
    std::vector<std::string> positional;        // after the command name
    std::map<std::string, std::string> options; // "--pledge" -> "150"
    std::vector<std::string> flags;             // "--schedule"
    // Every option in the order given, repeated ones included ("--balance" may come many times).
    std::vector<std::pair<std::string, std::string>> optionList;

    bool hasFlag(const std::string& name) const;
    std::optional<std::string> option(const std::string& name) const;
    // Every value given to the option, in order.
    std::vector<std::string> optionValues(const std::string& name) const;
    // The option as a whole number within [lo, hi]; CliError(kExitUsage) otherwise.
    std::optional<long long> intOption(const std::string& name, long long lo, long long hi) const;
    // Refuses options not in the list, and a positional count outside [minPos, maxPos].
    void expect(std::size_t minPos, std::size_t maxPos,
                const std::vector<std::string>& allowed) const;
};

struct CliCommand {
    std::string name;
    std::string usage;
    int (*run)(const CliArgs& args, std::ostream& out);
};

// Commands register themselves from their own source files.
std::vector<CliCommand>& CommandRegistry();
struct CommandRegistration {
    explicit CommandRegistration(CliCommand command);
};

// Options that take no value.
const std::vector<std::string>& KnownFlags();

} // namespace quenta::cli
