#include "AppPaths.h"
#include "CliCommand.h"
#include "Json.h"
#include "ReportExport.h"
#include "SampleReports.h"
#include "Strstuff.h"
#include "Worksheet.h"
#include "budget.h"
#include "report/PagePainter.h"

#include <QApplication>

#include <filesystem>
#include <iostream>

namespace quenta::cli {
namespace {
namespace fs = std::filesystem;
using platform::report::DisplayList;

// One report of the report libraries, rendered from the exchange files in a folder.
struct ReportKind {
    std::string name;
    bool readsExchangeFiles;
    DisplayList (*render)(const fs::path& exchangeFolder, const CliArgs& args);
};

// "$" or the pound sign, as the planner passes it.
std::string CurrencyOption(const CliArgs& args) {
    const std::string sign = args.option("--currency").value_or(std::string(kDollarSign));
    if (sign != kDollarSign && sign != kPoundSign) {
        throw CliError(kExitUsage, "--currency must be $ or \xC2\xA3, not \"" + sign + "\"");
    }
    return sign;
}

DisplayList RenderBudget(const fs::path&, const CliArgs&) {
    reports::TfrmBudget form;
    form.SetUp();
    return form.Generate();
}

DisplayList RenderWorksheet(const fs::path&, const CliArgs&) {
    reports::TfrmWorkSheet form;
    return form.Generate();
}

// The report builder's samples, in the saved settings.
DisplayList RenderLandscapeSample(const fs::path&, const CliArgs&) {
    reports::LoadSettingsForReport();
    reports::TfrmBlank01 form;
    form.SetUp();
    return form.Generate();
}

DisplayList RenderPortraitSample(const fs::path&, const CliArgs& args) {
    reports::LoadSettingsForReport();
    reports::TfrmBlank03 form(CurrencyOption(args));
    form.SetUp();
    return form.Generate();
}

const std::vector<ReportKind>& ReportKinds() {
    static const std::vector<ReportKind> kinds = {
        {"budget", false, RenderBudget},
        {"worksheet", false, RenderWorksheet},
        {"sample-landscape", false, RenderLandscapeSample},
        {"sample-portrait", false, RenderPortraitSample},
    };
    return kinds;
}

// Qt's chatter about the missing display and runtime folder is of no use here.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << "\n";
    }
}

int RunReport(const CliArgs& args, std::ostream& out) {
    args.expect(1, 1, {"--pdf", "--exchange", "--currency"});
    const auto& kinds = ReportKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const ReportKind& k) {
        return k.name == args.positional[0];
    });
    if (kind == kinds.end()) {
        std::string names;
        for (const auto& k : kinds) {
            names += (names.empty() ? "" : ", ") + k.name;
        }
        throw CliError(kExitUsage,
                       "unknown report \"" + args.positional[0] + "\" (reports: " + names + ")");
    }
    const auto pdf = args.option("--pdf");
    if (!pdf || pdf->empty()) {
        throw CliError(kExitUsage, "--pdf OUT.pdf is needed");
    }
    fs::path exchange;
    if (const auto folder = args.option("--exchange")) {
        exchange = *folder;
        std::error_code ec;
        if (!fs::is_directory(exchange, ec)) {
            throw CliError(kExitUsage, "no exchange folder " + exchange.string());
        }
    } else if (kind->readsExchangeFiles) {
        throw CliError(kExitUsage, "the " + kind->name + " report needs --exchange DIR");
    }

    // Reports are laid out and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char appName[] = "tavixcli";
    static char* argv[] = {appName, nullptr};
    QApplication app(argc, argv);
    reports::SetReportMessageHandler([](reports::ReportMessageKind, const QString& text) {
        std::cerr << "tavixcli report: " << text.toStdString() << "\n";
    });

    CurrencyOption(args);
    const DisplayList pages = kind->render(exchange, args);
    platform::report::WritePdf(pages, QString::fromStdString(*pdf));

    JsonWriter json;
    json.beginObject();
    json.key("report").value(kind->name);
    json.key("pdf").value(*pdf);
    json.key("pages").value(pages.pageCount());
    json.endObject();
    out << json.str() << "\n";
    return 0;
}

const CommandRegistration
    kReport({"report",
             "report budget|worksheet|sample-landscape|sample-portrait [--exchange DIR] "
             "--pdf OUT.pdf [--currency $|\xC2\xA3]",
             RunReport});

} // namespace
} // namespace quenta::cli
