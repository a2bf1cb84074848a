#pragma once
// Calls an export of a report library the way the planner does and closes its preview as a
// user would, once the pages are generated. Message boxes the call shows are answered with OK
// and collected.
#include "platform/DialogService.h"
#include "platform/ScriptedDialogService.h"

#include <QApplication>
#include <QLibrary>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <stdexcept>

namespace quenta::testing {

struct ExportOutcome {
    QString caption;      // the preview's caption at closing; empty when none opened
    QStringList messages; // the texts of the message boxes, in order
};

// The export named `symbol` of the library at `libraryPath`, as a function of type F.
template <class F> F* ResolveExport(const char* libraryPath, const char* symbol) {
    static QLibrary library;
    library.setFileName(QString::fromUtf8(libraryPath));
    if (!library.load()) {
        throw std::runtime_error(library.errorString().toStdString());
    }
    auto* f = reinterpret_cast<F*>(library.resolve(symbol));
    if (!f) {
        throw std::runtime_error(std::string("no export ") + symbol);
    }
    return f;
}

// Runs `call` (which calls the export) and closes the preview when its caption says
// FINISHED. Returns what the user saw.
template <class Call> ExportOutcome RunExportAndClose(Call&& call) {
    auto* scripted = new platform::ScriptedDialogService;
    for (int i = 0; i < 4; ++i) {
        scripted->answerButton(platform::ButtonOk);
    }
    auto previous =
        platform::InstallDialogService(std::unique_ptr<platform::DialogService>(scripted));
    ExportOutcome outcome;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("frmPreview") && w->isVisible() &&
                w->windowTitle().endsWith(QStringLiteral("FINISHED"))) {
                outcome.caption = w->windowTitle();
                w->findChild<QToolButton*>(QStringLiteral("sbExit"))->click();
            }
        }
    });
    poll.start(5);
    call();
    poll.stop();
    outcome.messages = scripted->messageTexts();
    platform::InstallDialogService(std::move(previous));
    return outcome;
}

} // namespace quenta::testing
