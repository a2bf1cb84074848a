// `caseload FOLDER`: every plan of a folder with its figures, and the files it refused.
#include "cli/CliCommand.h"
#include "cli/Json.h"
#include "cli/ProgressLine.h"
#include "core/caseload/CaseloadModel.h"
#include "core/caseload/CaseloadScan.h"
#include "core/files/FileIo.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanEvents.h"

#include <filesystem>
#include <system_error>

namespace quenta::cli {
namespace {

int RunCaseload(const CliArgs& args, std::ostream& out) {
    // Besides the single FOLDER positional, only --recursive and --csv are accepted.
    args.expect(1, 1, {"--recursive", "--csv"});
    const std::string folder = args.positional[0];
    const auto csv = args.option("--csv");
    // The CSV target is checked before the scan, so an unwritable path is a usage error before any
    // plan is read.
    if (csv) {
        try {
            CheckOutputTarget(*csv);
        } catch (const std::system_error& e) {
            throw CliError(kExitUsage, "cannot write \"" + *csv + "\": " + e.what());
        }
    }
    // The error_code overload keeps is_directory from throwing, so a path that cannot be checked
    // is reported as not a folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw CliError(kExitUsage, "\"" + folder + "\" is not a folder");
    }
    CaseloadScanOptions options;
    options.recursive = args.hasFlag("--recursive");
    ProgressLine progress;
    // The scan reports done and total plans; the line text is passed as a lambda that builds the
    // string only when update calls it.
    options.progress = [&progress](std::size_t done, std::size_t total) {
        progress.update([&] {
            return "caseload: " + std::to_string(done) + " of " + std::to_string(total) + " plans";
        });
    };
    // The scan is assigned inside the try so that a listing failure maps to exit code 2.
    CaseloadScan scan;
    try {
        scan = ScanCaseload(folder, options);
    } catch (const std::system_error& e) {
        throw CliError(kExitUsage, "cannot list \"" + folder + "\": " + e.what());
    }

    // Only the CSV goes through CaseloadModel and its sort by the File column; the JSON below
    // keeps the scan's row order.
    if (csv) {
        CaseloadModel model;
        model.setFolder(folder);
        model.setRows(scan.rows);
        model.sortBy(CaseloadColumn::File, true);
        try {
            WriteFileAtomically(*csv, model.csvText());
        } catch (const std::system_error& e) {
            throw CliError(kExitUsage, "cannot write \"" + *csv + "\": " + e.what());
        }
    }

    JsonWriter json;
    json.beginObject().key("plans").beginArray();
    for (const CaseloadRow& r : scan.rows) {
        // Rows without figures are skipped here and listed under "refused" in the second pass.
        if (!r.hasFigures()) {
            continue;
        }
        // date turns a plan month count into calendar text, counting from this row's start month
        // and year.
        const auto date = [&](std::int64_t k) {
            return CalendarMonthText(PlanMonthToCalendar(k, r.startMonth, r.startYear));
        };
        json.beginObject();
        json.key("file").value(r.file);
        json.key("modified").value(r.modified);
        json.key("client").value(r.client);
        json.key("title").value(r.title);
        json.key("firstName").value(r.firstName);
        json.key("lastName").value(r.lastName);
        json.key("creditors").value(r.creditors);
        json.key("creditorNames").beginArray();
        for (const std::string& name : r.creditorNames) {
            json.value(name);
        }
        json.endArray();
        json.key("totalBalance").value(r.totalBalance);
        json.key("totalPayments").value(r.totalPayments);
        json.key("pledge").value(r.pledge);
        json.key("strategy").value(r.strategyName);
        json.key("normMonths").value(r.normMonths);
        json.key("normDebtFree").value(date(r.normMonths));
        json.key("accelMonths").value(r.accelMonths);
        json.key("accelDebtFree").value(date(r.accelMonths));
        json.key("normInterest").value(r.normInterest);
        json.key("accelInterest").value(r.accelInterest);
        json.key("interestSaved").value(r.interestSaved);
        json.key("events").value(r.events);
        json.key("promoDeadline");
        // A promoDeadline of 0 means the plan has no promotional deadline, so the field is null.
        if (r.promoDeadline == 0) {
            json.null();
        } else {
            json.beginObject();
            json.key("creditor").value(r.promoCreditor);
            json.key("month").value(date(r.promoDeadline));
            json.key("clearedMonth");
            // A negative promoClearedMonth means it is never cleared, which is written as null.
            if (r.promoClearedMonth < 0) {
                json.null();
            } else {
                json.value(date(r.promoClearedMonth));
            }
            // The deferred interest is rounded to cents before it is written.
            json.key("deferredInterestCharged").value(RoundCents(r.promoCharged));
            json.endObject();
        }
        json.key("reviews").value(r.reviews);
        json.key("lastReview");
        // With no reviews there is no last review month, so the field is null.
        if (r.reviews == 0) {
            json.null();
        } else {
            json.value(EventMonthText(r.lastReviewYear, r.lastReviewMonth));
        }
        json.key("monthsAhead");
        // monthsAhead is null when there are no reviews or when its text form is empty.
        if (r.reviews == 0 || r.monthsAheadText.empty()) {
            json.null();
        } else {
            json.value(r.monthsAhead);
        }
        // This is only true when there is at least one review and aheadAtLeast is set.
        json.key("monthsAheadAtLeast").value(r.reviews > 0 && r.aheadAtLeast);
        json.endObject();
    }
    json.endArray().key("refused").beginArray();
    // This second pass lists each row without figures, with its fault as the reason.
    for (const CaseloadRow& r : scan.rows) {
        if (!r.hasFigures()) {
            json.beginObject().key("file").value(r.file).key("reason").value(r.fault).endObject();
        }
    }
    json.endArray();
    // The csv key appears only when a CSV was written.
    if (csv) {
        json.key("csv").value(*csv);
    }
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration kCaseload({"caseload", "caseload FOLDER [--recursive] [--csv OUT]",
                                     RunCaseload});

} // namespace
} // namespace quenta::cli
