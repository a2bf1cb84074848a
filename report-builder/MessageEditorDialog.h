#pragma once
#include "report-common/MessageEditModel.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TfrmEditMessage;
}

namespace quenta::reports {

// "Edit Personal Message": the message with a live sample and the list of placeholders.
class TfrmEditMessage : public QDialog {
    Q_OBJECT
public:
    TfrmEditMessage(std::string message, std::string currencySymbol, QWidget* parent = nullptr);
    ~TfrmEditMessage() override;

    MessageEditResult result() const { return result_; }
    const MessageEditModel& model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void RefreshSample();
    void Memo1Change();
    void ListBox1Click(const QString& tag);
    void BtnAcceptClick();
    void BtnIgnoreClick();

    std::unique_ptr<Ui::TfrmEditMessage> ui_;
    MessageEditModel model_;
    MessageEditResult result_;
    bool filling_ = false;
    bool activated_ = false;
};

// Shows the editor modally over the parent; returns what it reports to the builder.
MessageEditResult EditMessage(QWidget* parent, const std::string& message,
                              const std::string& currencySymbol);

} // namespace quenta::reports
