#include "cli/CmdExchange.h"

#include "core/files/FileIo.h"

#include <algorithm>
#include <filesystem>

namespace quenta::cli {

std::vector<ExchangeKind>& ExchangeKindRegistry() {
    static std::vector<ExchangeKind> registry;
    return registry;
}

ExchangeKindRegistration::ExchangeKindRegistration(ExchangeKind kind) {
    ExchangeKindRegistry().push_back(std::move(kind));
}

namespace {

const ExchangeKind& FindKind(const std::string& name) {
    const auto& kinds = ExchangeKindRegistry();
    const auto it = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const ExchangeKind& k) { return k.name == name; });
    if (it == kinds.end()) {
        throw CliError(kExitUsage, "unknown report kind \"" + name + "\"");
    }
    return *it;
}

// `exchange PLAN --report KIND --out DIR [...]` or `exchange calc OPTION IN1 IN2 IN3 [IN4]
// --out DIR`.
int RunExchange(const CliArgs& args, std::ostream&) {
    if (args.positional.empty()) {
        throw CliError(kExitUsage, "a plan file or \"calc\" is needed");
    }
    const bool calc = args.positional[0] == "calc";
    const ExchangeKind& kind =
        calc ? FindKind("calc") : FindKind(args.option("--report").value_or(""));
    std::vector<std::string> allowed = kind.options;
    allowed.push_back("--out");
    if (!calc) {
        allowed.push_back("--report");
        args.expect(1, 1, allowed);
    } else {
        args.expect(5, 6, allowed);
    }
    const auto out = args.option("--out");
    if (!out || out->empty()) {
        throw CliError(kExitUsage, "--out DIR is needed");
    }
    std::filesystem::path folder;
    try {
        // The folder named here is where the files go, even through a link (but not through
        // another user's link in a shared folder).
        folder = ResolveOutputFolder(*out);
        EnsureFolder(folder);
    } catch (const std::exception& e) {
        throw CliError(kExitUsage, e.what());
    }
    kind.write(args, folder);
    return 0;
}

const CommandRegistration kExchange(
    {"exchange",
     "exchange PLAN --report KIND --out DIR [--strategy S] [--pledge N] [--debt I] [--plus N] "
     "[--wealth-rate R] [--currency $|\xC2\xA3]\n  tavixcli exchange calc OPTION IN1 IN2 IN3 [IN4] "
     "--out DIR",
     RunExchange});

} // namespace
} // namespace quenta::cli
