#pragma once
#include "core/plan/PlanEventsEditor.h"
#include "core/plan/PlanState.h"

#include <QDialog>

#include <memory>

class PlanEventEntryDialog;

namespace Ui {
class PlanEventsDialog;
}

// "Plan Events": the plan's events by month, with Add, Edit and Delete. Every change goes
// into the plan's events at once and marks the plan modified.
class PlanEventsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlanEventsDialog(quenta::Globals& g, QWidget* parent = nullptr);
    ~PlanEventsDialog() override;

    const quenta::PlanEventsEditor& editor() const { return *editor_; }
    PlanEventEntryDialog* entryDialog() const { return entry_; }
    // The listed event with the keyboard's focus (-1 when none).
    int currentEvent() const;

private slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnHelpClick();

private:
    void refresh(int select);
    void takeChanges();

    std::unique_ptr<Ui::PlanEventsDialog> ui_;
    quenta::Globals& g_;
    std::unique_ptr<quenta::PlanEventsEditor> editor_;
    PlanEventEntryDialog* entry_ = nullptr;
};

// The plan's record as the table and settings stand now (PlanBuffer itself is left alone).
quenta::PlanRecord CurrentPlanRecord(const quenta::Globals& g);
