#pragma once
#include "core/files/ScheduleCsv.h"
#include "core/plan/PlanState.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QAction;
class QMenu;
class TMainForm;

// The main screen's CSV commands in its Tools menu: creditors in from a spreadsheet (through a
// preview), and the creditors and the accelerated payoff's schedules out to one.
class CsvTransfer : public QObject {
    Q_OBJECT
public:
    CsvTransfer(TMainForm& form, quenta::TextGrid& grid, QMenu* tools);

private slots:
    void menuImportCreditorsClick();
    void menuExportCreditorsClick();
    void menuExportPaymentsClick();
    void menuExportBalancesClick();
    void toolsMenuAboutToShow();

private:
    void exportSchedule(quenta::ScheduleFigures figures, const QString& title,
                        const QString& nameSuffix, const QString& what);
    // Asks for the file and writes the text produced by `make` into it.
    void exportText(const QString& title, const QString& nameSuffix, const QString& what,
                    const std::function<std::optional<std::string>()>& make);

    TMainForm& form_;
    quenta::TextGrid& grid_;
    QAction* menuImportCreditors = nullptr;
    QAction* menuExportCreditors = nullptr;
    QAction* menuExportPayments = nullptr;
    QAction* menuExportBalances = nullptr;
};
