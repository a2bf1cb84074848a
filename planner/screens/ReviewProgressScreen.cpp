/*
 * Shows a follow-up review as a fixed-size dialog over a ReviewModel built for a default month.
 * The month picker, the creditor table's editable Actual column and the note all feed changes into
 * the model. After each change, fillTable and refresh copy the model's texts, totals and chart
 * back into the widgets. The filling_ flag keeps the cellChanged signals that fillTable itself
 * raises from being taken as user edits. Re-plan writes into the shared Globals and closes with
 * accept; Print goes through PrintReviewReport, which writes the exchange files, runs the print
 * callback and clears the folder.
 */
#include "planner/screens/ReviewProgressScreen.h"

#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/plan/Win1252.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/program/HelpLinks.h"
#include "planner/program/QtText.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "platform/chart/ChartWidget.h"
#include "ui_ReviewProgressScreen.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor kPlannedLine = QColor::fromRgb(0x266FA2);
const QColor kActualPoints = QColor::fromRgb(0xB22222);
// Column indices of the creditor table, in the order the headers are set below; only Actual is
// made editable.
enum Column { Name, Planned, Actual, Difference };

// The date editor works in whole dates while the model works in a year and a month, so every month
// is pinned to its first day.
QDate MonthDate(int year, int month) {
    return QDate(year, month, 1);
}

} // namespace

void PrintReviewReport(quenta::Globals& plan, const quenta::ReviewReportTexts& texts,
                       const std::function<void()>& printReport) {
    // Returns before the folder is touched or the wait cursor is set when there is no callback or
    // ClientInfoBeforePrint returns false.
    if (!printReport || !ClientInfoBeforePrint(plan)) {
        return;
    }
    // Taken once, so writing and clearing use the same folder.
    const std::filesystem::path folder = plan.ExchangeFolder;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = true;
    try {
        quenta::WriteClientFile(folder, plan.Client);
        quenta::WriteReviewFile(folder, texts);
    } catch (const std::exception& e) {
        // The cursor is restored before the message box shows, and printReport is skipped when
        // either file failed.
        written = false;
        QApplication::restoreOverrideCursor();
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The report files could not be written.\n\n") + Q(e.what()),
            platform::ButtonOk);
    }
    // On success the cursor is restored here instead, just before the report library runs.
    if (written) {
        QApplication::restoreOverrideCursor();
        printReport();
    }
    // Clearing runs whether or not writing succeeded, so a half-written pair is also removed; a
    // failure to clear is ignored.
    try {
        quenta::ClearExchangeFolder(folder);
    } catch (const std::exception&) {
        // Left-over files are replaced by the next report.
    }
}

ReviewProgressScreen::ReviewProgressScreen(quenta::Globals& plan, std::function<void()> printReport,
                                           QWidget* parent)
    : QDialog(parent), g_(plan), printReport_(std::move(printReport)),
      ui_(std::make_unique<Ui::ReviewProgressScreen>()) {
    setObjectName(QStringLiteral("ReviewProgressScreen"));
    ui_->setupUi(this);
    // Fixes the dialog at the size setupUi gave it.
    setFixedSize(size());
    setProperty("helpSection", QStringLiteral("review"));
    // The lambda reads g_.Background at every paint, so the background follows the shared state at
    // the next repaint.
    InstallScreenBackground(this, [this] { return static_cast<int>(g_.Background); });
    // White captions are used only with a gradient; kind 0 paints the plain window colour, where
    // the default text colour stays.
    if (g_.Background != 0) {
        // Captions and figures stand on the dark gradient.
        for (QLabel* label : {ui_->lblMonth, ui_->lblTable, ui_->lblTotalsCaption, ui_->lblTotals,
                              ui_->lblAhead, ui_->lblNewDebtFree, ui_->lblNote}) {
            label->setStyleSheet(QStringLiteral("color: white;"));
        }
    }
    QFont bold = ui_->lblAhead->font();
    bold.setBold(true);
    ui_->lblAhead->setFont(bold);
    // The figures are heard with what they are.
    ui_->lblTotals->setAccessibleDescription(ui_->lblTotalsCaption->text());
    // The chart fills frmChart through a layout without margins; the frame owns the chart as its
    // Qt child.
    chart_ = new platform::chart::ChartWidget(ui_->frmChart);
    auto* layout = new QVBoxLayout(ui_->frmChart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);

    // DefaultMonth picks the starting month; the editor is then bounded from the plan's start
    // month to December of kLastEventYear.
    const auto [year, month] = quenta::ReviewModel::DefaultMonth(g_);
    model_ = std::make_unique<quenta::ReviewModel>(g_, year, month);
    ui_->dtMonth->setMinimumDate(MonthDate(g_.StartYear, g_.StartMonth));
    ui_->dtMonth->setMaximumDate(MonthDate(quenta::kLastEventYear, 12));
    // setDate runs before dateChanged is connected below, so this first date never reaches
    // dtMonthChange.
    ui_->dtMonth->setDate(MonthDate(year, month));

    QTableWidget* table = ui_->tblCreditors;
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({QStringLiteral("Creditor"), QStringLiteral("Planned"),
                                      QStringLiteral("Actual"), QStringLiteral("Difference")});
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Every column stretches except Name, which sizes to its text.
    header->setSectionResizeMode(Name, QHeaderView::ResizeToContents);
    // The first fill happens before cellChanged is connected; later refills rely on filling_
    // instead.
    fillTable();

    connect(ui_->dtMonth, &QDateEdit::dateChanged, this, &ReviewProgressScreen::dtMonthChange);
    connect(table, &QTableWidget::cellChanged, this,
            &ReviewProgressScreen::tblCreditorsItemChanged);
    connect(ui_->memNote, &QPlainTextEdit::textChanged, this, &ReviewProgressScreen::memNoteChange);
    connect(ui_->btnReplan, &QPushButton::clicked, this, &ReviewProgressScreen::btnReplanClick);
    connect(ui_->btnPrint, &QPushButton::clicked, this, &ReviewProgressScreen::btnPrintClick);
    connect(ui_->btnHelp, &QPushButton::clicked, this, &ReviewProgressScreen::btnHelpClick);
    // Go Back only rejects, so replanned_ stays false.
    connect(ui_->btnGoBack, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

ReviewProgressScreen::~ReviewProgressScreen() = default;

// F1 opens the review help like the Help button; every other key keeps QDialog's handling.
void ReviewProgressScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        btnHelpClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReviewProgressScreen::fillTable() {
    // Set while cells are written so tblCreditorsItemChanged ignores the cellChanged signals that
    // setText raises.
    filling_ = true;
    QTableWidget* table = ui_->tblCreditors;
    // setRowCount drops the items of removed rows and keeps the rest, so items are created only
    // where none exist yet and otherwise just get new text.
    table->setRowCount(model_->rows());
    for (int row = 0; row < model_->rows(); ++row) {
        const QString texts[] = {Q(model_->name(row)), Q(model_->plannedText(row)),
                                 Q(model_->actualText(row)), Q(model_->differenceText(row))};
        for (int column = Name; column <= Difference; ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                // Only Actual cells are editable; flags and alignment are set once, when the item
                // is made.
                item->setFlags(column == Actual
                                   ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (column != Name) {
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                }
                table->setItem(row, column, item);
            }
            item->setText(texts[column]);
        }
    }
    table->resizeRowsToContents();
    filling_ = false;
}

void ReviewProgressScreen::refresh() {
    const quenta::ReviewModel& m = *model_;
    // The totals line shows only when the model has a comparison; otherwise it is blanked.
    ui_->lblTotals->setText(m.comparison()
                                ? QStringLiteral("planned ") + Q(m.plannedTotalText()) +
                                      QStringLiteral(", actual ") + Q(m.actualTotalText()) +
                                      QStringLiteral(", difference ") + Q(m.differenceTotalText())
                                : QString());
    ui_->lblAhead->setText(Q(m.aheadText()));
    ui_->lblNewDebtFree->setText(Q(m.newDebtFreeText()));
    // Re-plan needs a comparison; Print also needs a print callback.
    ui_->btnReplan->setEnabled(m.comparison().has_value());
    ui_->btnPrint->setEnabled(printReport_ && m.comparison().has_value());
    showChart();
}

void ReviewProgressScreen::showChart() {
    const quenta::ReviewChart c = model_->chart();
    platform::chart::ChartData data;
    data.kind = platform::chart::ChartKind::Line;
    data.title = {QStringLiteral("Total owed: planned and actual")};
    data.titlePointSize = 8;
    data.showMarks = false;
    data.showLegend = true;
    // The left axis labels put the plan's currency symbol before a grouped whole-number pattern.
    data.leftAxisFormat = Q(g_.CurrencySymbol) + QStringLiteral("#,##0");
    data.bottomAxisTitle = Q(c.axisTitle);
    platform::chart::ChartLine planned{QStringLiteral("Planned total"), kPlannedLine, {}};
    // Each chart point is a pair of x (element 0) and y (element 1), widened to double for
    // ChartLine.
    for (const auto& p : c.planned) {
        planned.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[1]));
    }
    platform::chart::ChartLine actual{QStringLiteral("Actual totals"), kActualPoints, {}};
    // Actual totals are drawn as separate points, while the planned total is a joined line.
    actual.pointsOnly = true;
    for (const auto& p : c.actual) {
        actual.points.emplace_back(static_cast<double>(p[0]), static_cast<double>(p[1]));
    }
    data.lines = {planned, actual};
    chart_->setChartData(data);
}

void ReviewProgressScreen::dtMonthChange() {
    const QDate date = ui_->dtMonth->date();
    // The model moves to the picked month first; the table and the rest are then rebuilt from it.
    model_->changeMonth(date.year(), date.month());
    fillTable();
    refresh();
}

void ReviewProgressScreen::tblCreditorsItemChanged(int row, int column) {
    // Skips signals raised by fillTable itself and any column other than Actual.
    if (filling_ || column != Actual) {
        return;
    }
    const QString text = ui_->tblCreditors->item(row, column)->text();
    // The raw typed text goes to changeActual; a refusal beeps and explains the limit.
    if (!model_->changeActual(row, S(text))) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(platform::MessageKind::Error,
                                       QStringLiteral("A balance must be at most 999,999,999.99."),
                                       platform::ButtonOk);
    }
    // The table is refilled either way: a refused entry is replaced by the model's text, an
    // accepted one takes the model's formatting, and the differences and totals are recomputed.
    fillTable();
    refresh();
}

void ReviewProgressScreen::memNoteChange() {
    QString text = ui_->memNote->toPlainText();
    // At most 500 characters, each one a report can print.
    QString kept;
    // Characters are kept in order until kLongestReviewNote is reached. Newlines are kept, as are
    // characters from 0x20 up that IsWin1252Representable accepts; a tab or any other control
    // character is dropped.
    for (const QChar c : text) {
        if (kept.size() >= static_cast<int>(quenta::kLongestReviewNote)) {
            break;
        }
        if (c == QLatin1Char('\n') ||
            (c.unicode() >= 0x20 && quenta::IsWin1252Representable(c.unicode()))) {
            kept += c;
        }
    }
    // The editor is rewritten only when something was dropped; the QSignalBlocker keeps
    // setPlainText from re-entering this slot, and the cursor is put at the end.
    if (kept != text) {
        platform::Dialogs().beep();
        const QSignalBlocker block(ui_->memNote);
        ui_->memNote->setPlainText(kept);
        ui_->memNote->moveCursor(QTextCursor::End);
    }
    // The model always gets the kept text, whether or not the editor was rewritten.
    model_->changeNote(S(kept));
}

void ReviewProgressScreen::btnReplanClick() {
    // A fault text from replanFault stops the re-plan before the question is asked.
    if (const auto fault = model_->replanFault()) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(*fault), platform::ButtonOk);
        return;
    }
    if (platform::Dialogs().messageBox(
            platform::MessageKind::Confirmation, Q(model_->replanQuestion()),
            platform::ButtonYes | platform::ButtonNo) != platform::ButtonYes) {
        return;
    }
    // replan writes into g_, the main screen's state; accept then closes with replanned_ set for
    // the caller.
    model_->replan(g_);
    replanned_ = true;
    accept();
}

void ReviewProgressScreen::btnPrintClick() {
    quenta::ReviewReportTexts texts;
    try {
        // The texts are built before anything is disabled; if building throws, its message is
        // shown and nothing is written.
        texts = model_->reportTexts();
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
        return;
    }
    // The whole dialog is disabled while the report is written and printed, then focus goes back
    // to Print.
    setEnabled(false);
    PrintReviewReport(g_, texts, printReport_);
    setEnabled(true);
    ui_->btnPrint->setFocus();
}

void ReviewProgressScreen::btnHelpClick() {
    // A help file that fails to open only produces an information box.
    if (!OpenHelpFile(QStringLiteral("review"))) {
        platform::Dialogs().messageBox(platform::MessageKind::Information,
                                       QStringLiteral("The user guide could not be opened."),
                                       platform::ButtonOk);
    }
}
