// `report KIND` renders a report of the report libraries from exchange files; `print PLAN
// --report KIND` writes the plan's exchange files into a private folder first.
#include "cli/CliCommand.h"
#include "cli/CmdExchange.h"
#include "cli/Json.h"
#include "cli/ReportOptions.h"
#include "core/files/ExchangeText.h"
#include "core/files/FileIo.h"
#include "plan-reports/PlanReportList.h"
#include "platform/report/DisplayListText.h"
#include "platform/report/PagePainter.h"
#include "report-builder/BuilderReportList.h"
#include "report-common/ReportExport.h"

#include <QApplication>
#include <QTemporaryDir>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

namespace quenta::cli {
namespace {
namespace fs = std::filesystem;
using platform::report::DisplayList;
using reports::ReportEntry;

std::vector<const ReportEntry*> AllReports() {
    std::vector<const ReportEntry*> all;
    for (const auto& e : reports::PlanReports()) {
        all.push_back(&e);
    }
    for (const auto& e : reports::BuilderReports()) {
        all.push_back(&e);
    }
    return all;
}

const ReportEntry& FindReportOrFail(const std::string& name) {
    std::string names;
    for (const ReportEntry* e : AllReports()) {
        if (e->name == name) {
            return *e;
        }
        names += (names.empty() ? "" : ", ") + e->name;
    }
    throw CliError(kExitUsage, "unknown report \"" + name + "\" (reports: " + names + ")");
}

// --date YYYY-MM-DD: the date the report says it was prepared on (today's by default).
std::string DatePreparedOption(const CliArgs& args) {
    const auto text = args.option("--date");
    if (!text) {
        return {};
    }
    YearMonthDay d;
    const char* p = text->data();
    const char* end = p + text->size();
    auto part = [&](int& value, bool last) {
        const auto r = std::from_chars(p, end, value);
        p = r.ptr;
        const bool ok = r.ec == std::errc() && (last ? p == end : (p != end && *p++ == '-'));
        return ok;
    };
    if (!part(d.year, false) || !part(d.month, false) || !part(d.day, true) || d.month < 1 ||
        d.month > 12 || d.day < 1 || d.day > 31 || d.year < 1) {
        throw CliError(kExitUsage, "--date must be YYYY-MM-DD, not \"" + *text + "\"");
    }
    return reports::DatePreparedText(d);
}

// --client FILE: the four lines of a client.dat (Windows-1252) take the place of the plan's
// client in the exchange folder.
void UseClientFile(const CliArgs& args, const fs::path& exchange) {
    const auto file = args.option("--client");
    if (!file) {
        return;
    }
    std::vector<std::string> lines;
    try {
        lines = ReadExchangeFile(*file);
    } catch (const std::exception& e) {
        throw CliError(kExitUsage, "--client: " + std::string(e.what()));
    }
    if (lines.size() < 4) {
        throw CliError(kExitUsage, "--client: " + *file + " holds " + std::to_string(lines.size()) +
                                       " lines instead of four");
    }
    lines.resize(4);
    WriteExchangeFile(exchange / "client.dat", lines);
}

// Qt's chatter about the missing display and runtime folder is of no use here.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << "\n";
    }
}

// Renders the report from the exchange folder into a PDF and / or a page dump on `out`.
// `option` is the report's own number when the command line gives it otherwise than by
// --option (the calculator of `print calc`).
int Render(const ReportEntry& entry, const fs::path& exchange, const CliArgs& args,
           const std::string& command, std::ostream& out, std::optional<int> option = {}) {
    const auto pdf = args.option("--pdf");
    const bool dump = args.hasFlag("--dump");
    if ((!pdf || pdf->empty()) && !dump) {
        throw CliError(kExitUsage, "--pdf OUT.pdf or --dump is needed");
    }
    if (pdf && !pdf->empty()) {
        // Refused at once, before the report is laid out: where the PDF cannot go.
        try {
            CheckOutputTarget(*pdf);
        } catch (const std::system_error& e) {
            throw CliError(kExitUsage, "cannot write \"" + *pdf + "\": " + e.what());
        }
    }
    const std::string date = DatePreparedOption(args);
    const std::string currency = CurrencyOption(args);
    const double wealthRate = WealthRateOption(args);
    if (!option) {
        option = static_cast<int>(args.intOption("--option", 0, 255).value_or(0));
    }

    // Reports are laid out and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char appName[] = "tavixcli";
    static char* argv[] = {appName, nullptr};
    QApplication app(argc, argv);
    reports::SetReportMessageHandler([command](reports::ReportMessageKind, const QString& text) {
        std::cerr << "tavixcli " << command << ": " << text.toStdString() << "\n";
    });

    reports::ReportContext context = reports::ExportContext(entry);
    context.exchangeFolder = exchange;
    context.datePrepared = date;
    context.currency = currency;
    context.wealthRate = wealthRate;
    context.option = *option;
    DisplayList pages;
    try {
        pages = reports::RenderReport(entry, context);
    } catch (const std::exception& e) {
        throw CliError(kExitRefused, e.what());
    }
    if (pdf && !pdf->empty()) {
        // Saved by the same rules as every output: a pipe or device written into, only a
        // regular file replaced, no link of another user in a shared folder followed.
        const QByteArray bytes = platform::report::PdfBytes(pages);
        try {
            WriteFileAtomically(
                *pdf, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        } catch (const std::system_error& e) {
            throw CliError(kExitUsage, "cannot write \"" + *pdf + "\": " + e.what());
        }
    }
    if (dump) {
        out << platform::report::DisplayListText(pages).toStdString();
        return 0;
    }
    JsonWriter json;
    json.beginObject();
    json.key("report").value(entry.name);
    json.key("pdf").value(*pdf);
    json.key("pages").value(pages.pageCount());
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const std::vector<std::string> kRenderOptions = {"--pdf",         "--dump",   "--currency",
                                                 "--wealth-rate", "--option", "--date"};

int RunReport(const CliArgs& args, std::ostream& out) {
    if (args.hasFlag("--list")) {
        args.expect(0, 0, {"--list"});
        JsonWriter json;
        json.beginObject();
        json.key("reports").beginArray();
        for (const ReportEntry* e : AllReports()) {
            json.value(e->name);
        }
        json.endArray();
        json.endObject();
        out << json.str() << "\n";
        return 0;
    }
    std::vector<std::string> allowed = kRenderOptions;
    allowed.push_back("--exchange");
    args.expect(1, 1, allowed);
    const ReportEntry& entry = FindReportOrFail(args.positional[0]);
    fs::path exchange;
    if (const auto folder = args.option("--exchange")) {
        exchange = *folder;
        std::error_code ec;
        if (!fs::is_directory(exchange, ec)) {
            throw CliError(kExitUsage, "no exchange folder " + exchange.string());
        }
    } else if (!entry.exchangeFiles.empty()) {
        throw CliError(kExitUsage, "the " + entry.name + " report needs --exchange DIR");
    }
    return Render(entry, exchange, args, "report", out);
}

// `print PLAN --report KIND ...` (or `print calc OPTION IN1 IN2 IN3 [IN4] ...`): the exchange
// files of `tavixcli exchange` in a private temporary folder, then the report from them.
int RunPrint(const CliArgs& args, std::ostream& out) {
    if (args.positional.empty()) {
        throw CliError(kExitUsage, "a plan file or \"calc\" is needed");
    }
    const bool calc = args.positional[0] == "calc";
    const std::string kindName = calc ? "calc" : args.option("--report").value_or("");
    const auto& kinds = ExchangeKindRegistry();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const ExchangeKind& k) { return k.name == kindName; });
    if (kind == kinds.end()) {
        std::string names;
        for (const auto& k : kinds) {
            names += (names.empty() ? "" : ", ") + k.name;
        }
        throw CliError(kExitUsage,
                       "unknown report \"" + kindName + "\" (plan reports: " + names + ")");
    }
    const ReportEntry& entry = FindReportOrFail(kindName);
    std::vector<std::string> allowed = kRenderOptions;
    allowed.insert(allowed.end(), kind->options.begin(), kind->options.end());
    allowed.push_back("--client");
    if (calc) {
        args.expect(5, 6, allowed);
    } else {
        allowed.push_back("--report");
        args.expect(1, 1, allowed);
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw CliError(kExitUsage, "no temporary folder: " + folder.errorString().toStdString());
    }
    const fs::path exchange = folder.path().toStdString();
    kind->write(args, exchange);
    UseClientFile(args, exchange);
    std::optional<int> option;
    if (calc) {
        option = std::stoi(args.positional[1]); // checked by the calculator when writing
    }
    return Render(entry, exchange, args, "print", out, option);
}

const CommandRegistration
    kReport({"report",
             "report KIND [--exchange DIR] (--pdf OUT.pdf | --dump) [--currency $|\xC2\xA3] "
             "[--wealth-rate R] [--option N] [--date YYYY-MM-DD]\n  tavixcli report --list",
             RunReport});
const CommandRegistration
    kPrint({"print",
            "print PLAN --report KIND (--pdf OUT.pdf | --dump) [--strategy S] [--pledge N] "
            "[--debt I] [--plus N] [--wealth-rate R] [--currency $|\xC2\xA3] [--date YYYY-MM-DD] "
            "[--client FILE]\n"
            "  tavixcli print calc OPTION IN1 IN2 IN3 [IN4] (--pdf OUT.pdf | --dump) "
            "[--currency $|\xC2\xA3] [--date YYYY-MM-DD] [--client FILE]",
            RunPrint});

} // namespace
} // namespace quenta::cli
