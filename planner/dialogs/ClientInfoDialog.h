#pragma once
#include "core/plan/PlanState.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class TDlgClientInfo;
}

// "Client Information": the client's name and address as the reports print them.
class TDlgClientInfo : public QDialog {
    Q_OBJECT
public:
    explicit TDlgClientInfo(quenta::Globals& g, QWidget* parent = nullptr);
    ~TDlgClientInfo() override;

private slots:
    void btnOKClick();

private:
    std::unique_ptr<Ui::TDlgClientInfo> ui;
    quenta::Globals& g_;
    quenta::ClientInfo before_;
    QComboBox* ComboBoxClientTitle = nullptr;
    std::array<QLineEdit*, quenta::kClientStrings> fields_{};
};

// Shows the client information dialog; true when it was closed with OK. Sets
// ClientInfoChanged when OK changed any of the seven values.
bool ShowClientInfoDialog(quenta::Globals& g);

// The client step of every print command: when the client has no name, or the preference
// "Always View Client Info on Print" is on, the dialog is shown first. False when the user
// cancelled it (the command decides whether to print anyway).
bool ClientInfoBeforePrint(quenta::Globals& g);
