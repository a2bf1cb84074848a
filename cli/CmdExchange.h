#pragma once
#include "cli/CliCommand.h"

#include <filesystem>

namespace quenta::cli {

// One kind of `tavixcli exchange`: writes into `out` exactly the files that the matching
// print button writes into the exchange folder (client.dat included).
struct ExchangeKind {
    std::string name; // "payment", "analysis", ... ; "calc" for `exchange calc OPTION ...`
    // Options the kind accepts besides --report and --out.
    std::vector<std::string> options;
    void (*write)(const CliArgs& args, const std::filesystem::path& out);
};

std::vector<ExchangeKind>& ExchangeKindRegistry();
struct ExchangeKindRegistration {
    explicit ExchangeKindRegistration(ExchangeKind kind);
};

} // namespace quenta::cli
