/*
 * Registers the import-csv command, which reads a CSV file of creditors and merges its rows into a
 * plan file, appending by default or replacing with --replace. RunImportCsv reads the CSV, loads
 * the plan (or starts a new one when the file does not exist) and lets ReadCreditorImport mark
 * each row accepted, repaired or refused. The plan is saved only when at least one row is accepted
 * and either no row was refused or --skip-refused was given. The JSON report on every row is
 * printed after that decision and any save, so its written field is true only when the save
 * succeeded.
 */
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/PlanInput.h"
#include "core/files/CreditorImport.h"
#include "core/files/FileIo.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanRecord.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace quenta::cli {
namespace {

// Refused falls through to the return after the switch, so any value outside the three named cases
// also reads as refused.
const char* StatusText(ImportRowStatus status) {
    switch (status) {
    case ImportRowStatus::Accepted:
        return "accepted";
    case ImportRowStatus::Repaired:
        return "repaired";
    case ImportRowStatus::Refused:
        break;
    }
    return "refused";
}

// The plan to import into: the file as Open reads it, or a new plan when there is none yet.
Globals PlanToImportInto(const std::string& path) {
    std::error_code ec;
    // With the error_code overload, a path whose existence cannot be checked does not throw;
    // exists returns false and a new plan is built instead.
    if (std::filesystem::exists(path, ec)) {
        return LoadPlanOrFail(path);
    }
    // A new plan is reset and its record initialised before the import, in that order, so the
    // import works on an empty creditor table.
    Globals g;
    ResetPlanState(g);
    InitPlanRecord(g.PlanBuffer);
    return g;
}

void WriteReport(JsonWriter& json, const CreditorImport& import) {
    json.key("separator").value(import.separatorName);
    json.key("encoding").value(import.encoding);
    json.key("header").value(import.hasHeader);
    json.key("mode").value(import.mode == ImportMode::Replace ? "replace" : "append");
    json.key("rows").beginArray();
    for (const ImportRow& row : import.rows) {
        json.beginObject();
        json.key("line").value(row.line);
        json.key("status").value(StatusText(row.status));
        // Refused rows report only their line, status and notes; the field values are written for
        // accepted and repaired rows alone.
        if (row.status != ImportRowStatus::Refused) {
            json.key("name").value(row.name);
            json.key("apr").value(row.apr);
            json.key("balance").value(row.balance);
            json.key("payment").value(row.payment);
            json.key("minPayment").value(row.minPayment);
            json.key("kind").value(static_cast<int>(row.kind));
        }
        json.key("notes").beginArray();
        for (const std::string& note : row.notes) {
            json.value(note);
        }
        json.endArray().endObject();
    }
    json.endArray();
    json.key("accepted").value(import.acceptedCount());
    json.key("refused").value(import.refusedCount());
}

// Prints the refusal as a one-key JSON object before throwing, so the output stays parseable. The
// int return type only lets callers write return Refuse(...); the function never returns normally.
int Refuse(std::ostream& out, const std::string& message) {
    JsonWriter json;
    json.beginObject().key("error").value(message).endObject();
    out << json.str() << "\n";
    throw CliError(kExitRefused, message);
}

int RunImportCsv(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--plan", "--replace", "--skip-refused"});
    const auto planPath = args.option("--plan");
    if (!planPath) {
        throw CliError(kExitUsage, "--plan PLAN is required");
    }
    const std::string csvPath = args.positional[0];
    std::string bytes;
    try {
        // At most kMaxCsvBytes + 1 bytes are read; the extra byte is what can show the file is
        // longer than the limit.
        bytes = ReadFilePrefix(csvPath, kMaxCsvBytes + 1);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, "cannot read \"" + csvPath + "\": " + e.what());
    }
    // The plan is loaded only after the CSV has been read, so an unreadable CSV ends the command
    // first; the plan's current creditor count goes to the parser.
    Globals g = PlanToImportInto(*planPath);
    const ImportMode mode = args.hasFlag("--replace") ? ImportMode::Replace : ImportMode::Append;
    CreditorImport import;
    // A CsvRefusal becomes a JSON error object and a kExitRefused exit, and no plan is written.
    try {
        import = ReadCreditorImport(bytes, g.CreditorCount, mode);
    } catch (const CsvRefusal& e) {
        return Refuse(out, e.what());
    }
    const bool skipRefused = args.hasFlag("--skip-refused");
    // Example: acceptedCount 3 with refusedCount 1 writes only with --skip-refused; acceptedCount
    // 0 never writes, even with the flag; 3 accepted and 0 refused always writes.
    const bool write = import.acceptedCount() > 0 && (import.refusedCount() == 0 || skipRefused);
    // The report says whether the plan was written, so it comes after the write.
    std::optional<std::string> writeError;
    if (write) {
        // The table is shown in the grid before the import and stored back into the record after
        // it; that order carries the imported rows into the plan that is saved.
        PlainTextGrid grid;
        ShowTableInGrid(g, grid);
        ApplyCreditorImport(g, grid, import);
        StoreTableInRecord(g);
        try {
            // In the plan's own format: an extended plan file keeps its events.
            SavePlanDocument(g, *planPath);
        } catch (const std::exception& e) {
            // A failed save does not stop the report: the message is kept and thrown only after
            // the JSON, with written false, has been printed.
            writeError = "cannot write \"" + *planPath + "\": " + e.what();
        }
    }
    JsonWriter json;
    json.beginObject();
    WriteReport(json, import);
    json.key("written").value(write && !writeError);
    json.endObject();
    out << json.str() << "\n";
    // A failed save exits with kExitUsage, a refusal to write with kExitRefused; either way the
    // report has already been printed.
    if (writeError) {
        throw CliError(kExitUsage, *writeError);
    }
    if (!write) {
        throw CliError(kExitRefused,
                       import.acceptedCount() == 0
                           ? "no row could be imported; the plan was not changed"
                           : std::to_string(import.refusedCount()) +
                                 " row(s) refused; the plan was not changed (--skip-refused "
                                 "imports the others)");
    }
    return 0;
}

const CommandRegistration kImportCsv({"import-csv",
                                      "import-csv CSV --plan PLAN [--replace] [--skip-refused]",
                                      RunImportCsv});

} // namespace
} // namespace quenta::cli
