#pragma once
#include "core/plan/PlanEventsEditor.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QValidator;
class QWidget;

namespace Ui {
class PlanEventEntryDialog;
}

// The entry form of one plan event (Add and Edit of the events dialog): month, kind, creditor,
// amount, APR and deferred interest, the fields a kind does not use disabled. OK hands the
// entry to a check; a fault is shown and its field takes the focus, the form stays open.
class PlanEventEntryDialog : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<std::optional<quenta::EntryFault>(const quenta::EventEntry&)>;

    // `background` gives the background kind of the preferences (asked at every paint).
    explicit PlanEventEntryDialog(std::function<int()> background, QWidget* parent = nullptr);
    ~PlanEventEntryDialog() override;

    // Shows the form with `entry`; true when it was confirmed (and `check` took it).
    bool editEvent(const QString& title, const quenta::EventEntry& entry,
                   const std::vector<std::string>& creditors, Check check);
    // The entry as the fields hold it.
    quenta::EventEntry entry() const;

    // The caption of the creditor list's "no creditor" choice.
    static QString noCreditorCaption();

private slots:
    void cboxKindChange(int index);
    void btnOKClick();

private:
    void showEntry(const quenta::EventEntry& entry);
    void fillCreditors(bool withNone, const QString& keep);
    QWidget* fieldOf(quenta::EventField field) const;

    std::unique_ptr<Ui::PlanEventEntryDialog> ui_;
    std::vector<std::string> creditors_;
    Check check_;
    QValidator* lumpTyping_ = nullptr;
    QValidator* stepTyping_ = nullptr;
};
