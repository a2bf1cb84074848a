/*
 * Lists the plan's events and edits them through a PlanEventsEditor built from the plan as it
 * stands when the dialog opens. Add and Edit run the shared PlanEventEntryDialog with the editor's
 * add or edit as its check. Delete removes the current row directly. After each change takeChanges
 * copies the events into the globals and marks the plan modified, and refresh rebuilds the table
 * around the affected row.
 */
#include "planner/dialogs/PlanEventsDialog.h"

#include "planner/dialogs/PlanEventEntryDialog.h"
#include "planner/program/HelpLinks.h"
#include "planner/program/QtText.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "ui_PlanEventsDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

enum Column { Month, Kind, Creditor, Amount, Deferred, ColumnCount };

} // namespace

// Works on a copy whose change callback is removed, so storing the table into the copy notifies no
// one; g and its PlanBuffer stay as they were.
quenta::PlanRecord CurrentPlanRecord(const quenta::Globals& g) {
    quenta::Globals copy = g;
    copy.OnModifiedChanged = nullptr;
    quenta::StoreTableInRecord(copy);
    return copy.PlanBuffer;
}

PlanEventsDialog::PlanEventsDialog(quenta::Globals& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PlanEventsDialog>()), g_(g),
      editor_(std::make_unique<quenta::PlanEventsEditor>(CurrentPlanRecord(g), g.Events,
                                                         g.CurrencySymbol)) {
    setObjectName(QStringLiteral("PlanEventsDialog"));
    setProperty("helpSection", QStringLiteral("events")); // where F1 opens the guide
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->setupUi(this);
    // The lambda holds g by reference, so g must outlive this dialog and its entry form. The label
    // colours below follow the background only as it is now.
    const auto background = [&g] { return static_cast<int>(g.Background); };
    InstallScreenBackground(this, background);
    if (g.Background != 0) {
        for (QLabel* label : {ui_->lblEvents, ui_->lblCount}) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            label->setPalette(p);
        }
    }
    // One entry form, owned by this dialog, serves every Add and Edit.
    entry_ = new PlanEventEntryDialog(background, this);

    QTableWidget* table = ui_->tblEvents;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({QStringLiteral("Month"), QStringLiteral("Kind"),
                                      QStringLiteral("Creditor"), QStringLiteral("Amount or APR"),
                                      QStringLiteral("Deferred interest")});
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Creditor, QHeaderView::Stretch);
    table->setAccessibleName(QStringLiteral("Plan events"));

    connect(ui_->btnAdd, &QPushButton::clicked, this, &PlanEventsDialog::btnAddClick);
    connect(ui_->btnEdit, &QPushButton::clicked, this, &PlanEventsDialog::btnEditClick);
    connect(ui_->btnDelete, &QPushButton::clicked, this, &PlanEventsDialog::btnDeleteClick);
    connect(ui_->btnHelp, &QPushButton::clicked, this, &PlanEventsDialog::btnHelpClick);
    connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(table, &QTableWidget::cellDoubleClicked, this, &PlanEventsDialog::btnEditClick);
    refresh(0);
    (editor_->count() > 0 ? static_cast<QWidget*>(table) : ui_->btnAdd)->setFocus();
}

PlanEventsDialog::~PlanEventsDialog() = default;

int PlanEventsDialog::currentEvent() const {
    const int row = ui_->tblEvents->currentRow();
    // The current row counts only while it is within the editor's events. Otherwise the result is
    // -1, which Edit and Delete answer with a beep.
    return row >= 0 && row < editor_->count() ? row : -1;
}

void PlanEventsDialog::refresh(int select) {
    QTableWidget* table = ui_->tblEvents;
    const std::vector<quenta::EventRowTexts> rows = editor_->rows();
    // Every item is rebuilt each time, and setRowCount drops rows past the new count, so a delete
    // leaves no stale row at the end.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const quenta::EventRowTexts& row = rows[static_cast<std::size_t>(r)];
        const QString texts[] = {Q(row.month), Q(row.kind), Q(row.creditor), Q(row.amount),
                                 Q(row.deferred)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == Amount) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table->setItem(r, c, item);
        }
    }
    if (!rows.empty()) {
        // select is clamped into the list: after deleting the last of three events, refresh(2)
        // selects row 1, the new last row.
        const int row = std::clamp(select, 0, static_cast<int>(rows.size()) - 1);
        table->setCurrentCell(row, 0);
        table->selectRow(row);
    }
    const int n = editor_->count();
    ui_->lblCount->setText(n == 0   ? QStringLiteral("No events yet: Add enters the first one.")
                           : n == 1 ? QStringLiteral("1 event")
                                    : QString::number(n) + QStringLiteral(" events"));
    ui_->btnEdit->setEnabled(n > 0);
    ui_->btnDelete->setEnabled(n > 0);
}

void PlanEventsDialog::takeChanges() {
    // Copies back the whole event list, not just the changed event.
    g_.Events = editor_->events();
    quenta::MarkModified(g_);
}

void PlanEventsDialog::btnAddClick() {
    // The editor can refuse a new event before the form opens; the refusal is shown and nothing
    // changes.
    if (const auto refusal = editor_->addRefusal()) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(*refusal),
                                       platform::ButtonOk);
        return;
    }
    int listedAt = 0;
    // The editor's add is the form's check. Each OK tries it, a fault keeps the form open, and on
    // success listedAt gives the row to select.
    const bool added = entry_->editEvent(
        QStringLiteral("Add Plan Event"), editor_->newEntry(), editor_->creditorChoices(),
        [&](const quenta::EventEntry& e) { return editor_->add(e, &listedAt); });
    if (added) {
        takeChanges();
        refresh(listedAt);
    }
    ui_->btnAdd->setFocus();
}

void PlanEventsDialog::btnEditClick() {
    const int index = currentEvent();
    if (index < 0) {
        platform::Dialogs().beep();
        return;
    }
    // Starts at the edited row, so the selection stays there unless edit reports another row.
    int listedAt = index;
    const bool changed = entry_->editEvent(
        QStringLiteral("Edit Plan Event"), editor_->entryFor(index), editor_->creditorChoices(),
        [&](const quenta::EventEntry& e) { return editor_->edit(index, e, &listedAt); });
    if (changed) {
        takeChanges();
        refresh(listedAt);
    }
    ui_->tblEvents->setFocus();
}

void PlanEventsDialog::btnDeleteClick() {
    const int index = currentEvent();
    if (index < 0) {
        platform::Dialogs().beep();
        return;
    }
    // refresh(index) selects the event that moved into the deleted one's place, or the new last
    // one. With no events left, the focus goes to Add.
    editor_->remove(index);
    takeChanges();
    refresh(index);
    (editor_->count() > 0 ? static_cast<QWidget*>(ui_->tblEvents) : ui_->btnAdd)->setFocus();
}

void PlanEventsDialog::btnHelpClick() {
    OpenHelpFile(QStringLiteral("events"));
}
