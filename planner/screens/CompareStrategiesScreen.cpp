/*
 * Builds the strategy comparison dialog from ComparisonModel. The constructor wires the buttons
 * and the table, runs `model_.compute()` under a wait cursor, then `refresh()` paints the buttons,
 * text, table and chart from the model. A pledge button asks for an amount and recomputes through
 * `changePledge`. A table click only reselects and redraws the chart. Table rows are strategies,
 * and column j+1 holds pledge j. Print writes the client and comparison files into the exchange
 * folder, calls the report, then clears the folder; Use stores the choice and accepts.
 */
#include "planner/screens/CompareStrategiesScreen.h"

#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/plan/StrategyText.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/PledgeEntry.h"
#include "planner/program/HelpLinks.h"
#include "planner/program/QtText.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "platform/chart/ChartWidget.h"
#include "ui_CompareStrategiesScreen.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Background for each cell that `model_.isBest` marks; `fillTable` also makes that cell bold.
const QColor kBestCell(0xC8, 0xF0, 0xC8);
const QColor kNormalLine = QColor::fromRgb(quenta::kNormalCurveRgb);
const QColor kAccelLine = QColor::fromRgb(quenta::kAccelCurveRgb);

} // namespace

CompareStrategiesScreen::CompareStrategiesScreen(quenta::Globals& plan,
                                                 std::function<void()> printReport, QWidget* parent)
    : QDialog(parent), g_(plan), printReport_(std::move(printReport)),
      model_(plan, plan.CurrencySymbol), ui_(std::make_unique<Ui::CompareStrategiesScreen>()) {
    ui_->setupUi(this);
    // Fixed at the designer size, so the dialog cannot be resized.
    setFixedSize(size());
    setProperty("helpSection", QStringLiteral("compare"));
    // Passes a lambda that reads `g_.Background` instead of a fixed value.
    InstallScreenBackground(this, [this] { return static_cast<int>(g_.Background); });
    if (g_.Background != 0) {
        // Captions stand on the dark gradient.
        for (QLabel* label : {ui_->lblPledges, ui_->lblNormal, ui_->lblTable}) {
            label->setStyleSheet(QStringLiteral("color: white;"));
        }
    }
    chart_ = new platform::chart::ChartWidget(ui_->frmChart);
    auto* layout = new QVBoxLayout(ui_->frmChart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);

    QPushButton* pledgeButtons[] = {ui_->btnPledge1, ui_->btnPledge2, ui_->btnPledge3,
                                    ui_->btnPledge4};
    // Each lambda captures its own index, so one slot serves all four buttons; `i` is both the
    // button and the pledge slot given to the model.
    for (int i = 0; i < 4; ++i) {
        connect(pledgeButtons[i], &QPushButton::clicked, this, [this, i] { btnPledgeClick(i); });
    }
    connect(ui_->tblStrategies, &QTableWidget::currentCellChanged, this,
            &CompareStrategiesScreen::tblStrategiesCellChanged);
    connect(ui_->btnUse, &QPushButton::clicked, this, &CompareStrategiesScreen::btnUseClick);
    connect(ui_->btnPrint, &QPushButton::clicked, this, &CompareStrategiesScreen::btnPrintClick);
    connect(ui_->btnHelp, &QPushButton::clicked, this, &CompareStrategiesScreen::btnHelpClick);
    connect(ui_->btnGoBack, &QPushButton::clicked, this, &QDialog::reject);

    // Qt keeps override cursors on a stack, so every `setOverrideCursor` here is matched by one
    // `restoreOverrideCursor`.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.compute();
    QApplication::restoreOverrideCursor();
    refresh();
}

CompareStrategiesScreen::~CompareStrategiesScreen() = default;

void CompareStrategiesScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        btnHelpClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CompareStrategiesScreen::refresh() {
    QPushButton* pledgeButtons[] = {ui_->btnPledge1, ui_->btnPledge2, ui_->btnPledge3,
                                    ui_->btnPledge4};
    // Caption and enabled state come from the model for all four buttons; a button past
    // `pledges().size()` gets an empty accessible name.
    for (std::size_t i = 0; i < 4; ++i) {
        pledgeButtons[i]->setText(Q(model_.pledgeCaption(i)));
        pledgeButtons[i]->setEnabled(model_.pledgeButtonEnabled(i));
        // Heard as its column is headed ("Pledge $200"), not as a bare amount.
        pledgeButtons[i]->setAccessibleName(
            i < model_.pledges().size() ? QStringLiteral("Pledge ") + pledgeButtons[i]->text()
                                        : QString());
    }
    // A refusal from the model replaces the normal payoff text and also keeps Print off.
    ui_->lblNormal->setText(model_.refusal() ? Q(*model_.refusal()) : Q(model_.normalText()));
    fillTable();
    showChart();
    ui_->btnUse->setEnabled(model_.useEnabled());
    ui_->btnPrint->setEnabled(printReport_ && !model_.refusal());
}

void CompareStrategiesScreen::fillTable() {
    // `filling_` makes `tblStrategiesCellChanged` ignore the currentCellChanged signals fired by
    // `clear`, `setItem` and `setCurrentCell`, so rebuilding the table does not feed the selection
    // back into the model.
    filling_ = true;
    QTableWidget* table = ui_->tblStrategies;
    const auto& pledges = model_.pledges();
    table->clear();
    table->setRowCount(quenta::kStrategyCount);
    // One column per pledge plus the name column; for example, three pledges give four columns,
    // with pledge 2 in column 3.
    table->setColumnCount(static_cast<int>(pledges.size()) + 1);
    QStringList headers{QStringLiteral("Strategy")};
    for (std::size_t j = 0; j < pledges.size(); ++j) {
        headers << QStringLiteral("Pledge ") + Q(model_.pledgeCaption(j));
    }
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    for (int s = 0; s < quenta::kStrategyCount; ++s) {
        auto* name = new QTableWidgetItem(QString::fromLatin1(kStrategyTexts[s].name));
        // With only ItemIsEnabled, name cells can be neither selected nor edited.
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(s, 0, name);
        for (std::size_t j = 0; j < pledges.size(); ++j) {
            auto* item = new QTableWidgetItem(Q(model_.cellText(s, j)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Screen readers hear the model's spoken text instead of the displayed figure.
            item->setData(Qt::AccessibleTextRole, Q(model_.cellSpokenText(s, j)));
            if (model_.isBest(s, j)) {
                item->setBackground(kBestCell);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            table->setItem(s, static_cast<int>(j) + 1, item);
        }
    }
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Pledge columns share the width; the name column fits its text.
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->resizeRowsToContents();
    // Restores the model's selection; the +1 skips the name column.
    table->setCurrentCell(model_.selectedStrategy(), static_cast<int>(model_.selectedPledge()) + 1);
    filling_ = false;
}

void CompareStrategiesScreen::showChart() {
    platform::chart::ChartData data;
    data.kind = platform::chart::ChartKind::Line;
    data.title = {Q(model_.chartTitle())};
    data.titlePointSize = 8;
    data.showMarks = false;
    data.showLegend = true;
    data.leftAxisFormat = Q(g_.CurrencySymbol) + QStringLiteral("#,##0");
    data.bottomAxisTitle = QStringLiteral("Months");
    data.lines.push_back({QStringLiteral("Normal payoff"), kNormalLine, model_.normalCurve()});
    // The second line is named after the selected strategy, so it follows table clicks.
    data.lines.push_back({QString::fromLatin1(kStrategyTexts[model_.selectedStrategy()].name),
                          kAccelLine, model_.accelCurve()});
    chart_->setChartData(data);
}

void CompareStrategiesScreen::btnPledgeClick(int index) {
    // An empty slot starts the dialog at 0; a filled slot starts at its current pledge.
    std::int64_t amount = static_cast<std::size_t>(index) < model_.pledges().size()
                              ? model_.pledges()[static_cast<std::size_t>(index)]
                              : 0;
    if (!AskPledgeMoney(amount, Q(g_.CurrencySymbol))) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.changePledge(static_cast<std::size_t>(index), amount);
    QApplication::restoreOverrideCursor();
    refresh();
}

void CompareStrategiesScreen::tblStrategiesCellChanged(int row, int column, int, int) {
    // Row -1 means no current cell.
    if (filling_ || row < 0) {
        return;
    }
    // `max(column, 1) - 1` maps columns 0 and 1 to pledge 0 and column 3 to pledge 2.
    model_.selectCell(row, static_cast<std::size_t>(std::max(column, 1) - 1));
    showChart();
    ui_->btnUse->setEnabled(model_.useEnabled());
}

void CompareStrategiesScreen::btnUseClick() {
    if (!model_.useEnabled()) {
        return;
    }
    // `choice_` is set only on this path, which lets callers tell Use from Go Back.
    choice_ = Choice{model_.selectedStrategy(), model_.chosenPledge()};
    accept();
}

void CompareStrategiesScreen::btnPrintClick() {
    // If the client-info step returns false, printing is cancelled.
    if (!printReport_ || !ClientInfoBeforePrint(g_)) {
        return;
    }
    const std::filesystem::path folder = g_.ExchangeFolder;
    // The dialog stays disabled while the files are written and the report runs.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = true;
    try {
        quenta::WriteClientFile(folder, g_.Client);
        quenta::WriteComparisonFile(folder, model_.reportTexts());
    } catch (const std::exception& e) {
        written = false;
        // The cursor is restored before the error box; the success path restores it before
        // `printReport_`, so each branch restores exactly once.
        QApplication::restoreOverrideCursor();
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The report files could not be written.\n\n") + Q(e.what()),
            platform::ButtonOk);
    }
    if (written) {
        QApplication::restoreOverrideCursor();
        printReport_();
    }
    // The folder is cleared whether or not writing succeeded.
    try {
        quenta::ClearExchangeFolder(folder);
    } catch (const std::exception&) {
        // Left-over files are replaced by the next report.
    }
    setEnabled(true);
    ui_->btnPrint->setFocus();
}

void CompareStrategiesScreen::btnHelpClick() {
    if (!OpenHelpFile(QStringLiteral("compare"))) {
        platform::Dialogs().messageBox(platform::MessageKind::Information,
                                       QStringLiteral("The user guide could not be opened."),
                                       platform::ButtonOk);
    }
}
