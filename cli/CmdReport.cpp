#include "AppPaths.h"
#include "CliCommand.h"
#include "DebtAnalysisReport.h"
#include "Json.h"
#include "ReportExport.h"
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
    DisplayList (*render)(const fs::path& exchangeFolder);
};

DisplayList RenderBudget(const fs::path&) {
    reports::TfrmBudget form;
    form.SetUp();
    return form.Generate();
}

DisplayList RenderWorksheet(const fs::path&) {
    reports::TfrmWorkSheet form;
    return form.Generate();
}

DisplayList RenderDebtAnalysis(const fs::path& exchange) {
    reports::TfrmDebtAnalysisRpt form(exchange);
    form.SetUp();
    return form.Generate();
}

const std::vector<ReportKind>& ReportKinds() {
    static const std::vector<ReportKind> kinds = {
        {"budget", false, RenderBudget},
        {"worksheet", false, RenderWorksheet},
        {"analysis", true, RenderDebtAnalysis},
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
    args.expect(1, 1, {"--pdf", "--exchange"});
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

    DisplayList pages;
    try {
        pages = kind->render(exchange);
    } catch (const std::exception& e) {
        // A missing or short exchange file: the report's own message.
        throw CliError(kExitRefused, e.what());
    }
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

const CommandRegistration kReport(
    {"report", "report budget|worksheet|analysis [--exchange DIR] --pdf OUT.pdf", RunReport});

} // namespace
} // namespace quenta::cli
