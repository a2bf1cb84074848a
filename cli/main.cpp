/*
 * Entry point of the command-line tool. It handles help and version itself, finds the command
 * named by the first argument in the registry, parses the rest into CliArgs and runs the command.
 * Each exception becomes a message on stderr and an exit code. Refusals also print {"error": ...}
 * on stdout so that the output stays one JSON document.
 */
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "core/ProgramVersion.h"

#include <algorithm>
#include <clocale>
#include <exception>
#include <iostream>
#include <system_error>

using namespace quenta::cli;

namespace {

void PrintHelp(std::ostream& out) {
    // The registry is copied and sorted by name, so help lists commands in the same order whatever
    // order their static registrations ran in.
    auto commands = CommandRegistry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    out << "tavixcli - the headless companion of the Quenta Pro planner\n\nUsage:\n";
    for (const auto& c : commands) {
        out << "  tavixcli " << c.usage << "\n";
    }
    out << "\nOutput is one JSON document on stdout. Exit codes: 0 success, 1 refused input,\n"
           "2 unusable arguments or an unreadable / non-plan file.\n"
           "\n  tavixcli --version     prints the version\n"
           "  tavixcli COMMAND --help prints the usage of one command\n";
}

CliArgs ParseArgs(int argc, char** argv, int first) {
    CliArgs args;
    const auto& flags = KnownFlags();
    for (int i = first; i < argc; ++i) {
        const std::string token = argv[i];
        // Tokens longer than two characters that start with "--" are flags when listed in
        // KnownFlags, and otherwise options that take the next token, even if it starts with "--".
        // The token "--" alone and tokens like "-x" stay positional.
        if (token.size() > 2 && token.rfind("--", 0) == 0) {
            if (std::find(flags.begin(), flags.end(), token) != flags.end()) {
                args.flags.push_back(token);
            } else if (i + 1 < argc) {
                // A repeated option keeps its last value in options, while optionList keeps every
                // pair in order.
                args.options[token] = argv[i + 1];
                args.optionList.emplace_back(token, argv[++i]);
            } else {
                throw CliError(kExitUsage, token + " needs a value");
            }
        } else {
            args.positional.push_back(token);
        }
    }
    return args;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ||
        std::string(argv[1]) == "help") {
        PrintHelp(std::cout);
        // Running with no arguments prints help but still exits with the usage code.
        return argc < 2 ? kExitUsage : 0;
    }
    if (std::string(argv[1]) == "--version" || std::string(argv[1]) == "-v") {
        std::cout << "tavixcli (Quenta Pro) " << quenta::kProgramVersion << "\n";
        return 0;
    }
    const std::string name = argv[1];
    // The command is looked up before parsing, so an unknown name is reported even when its
    // arguments would not parse.
    const auto& registry = CommandRegistry();
    const auto it = std::find_if(registry.begin(), registry.end(),
                                 [&](const CliCommand& c) { return c.name == name; });
    if (it == registry.end()) {
        std::cerr << "tavixcli: unknown command \"" << name << "\" (see tavixcli --help)\n";
        return kExitUsage;
    }
    try {
        const CliArgs args = ParseArgs(argc, argv, 2);
        if (args.hasFlag("--help")) {
            std::cout << "Usage: tavixcli " << it->usage << "\n";
            return 0;
        }
        return it->run(args, std::cout);
    } catch (const CliRefusal& e) {
        JsonWriter json;
        json.beginObject().key("error").value(e.what()).endObject();
        std::cout << json.str() << "\n";
        std::cerr << "tavixcli " << name << ": " << e.what() << "\n";
        return e.code;
    } catch (const CliError& e) {
        std::cerr << "tavixcli " << name << ": " << e.what() << "\n";
        return e.code;
    } catch (const std::system_error& e) {
        std::cerr << "tavixcli " << name << ": " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "tavixcli " << name << ": " << e.what() << "\n";
        return kExitUsage;
    }
}
