#pragma once
#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class TGetIntDlg;
}

// A small dialog that asks for a whole number: digits and backspace only.
class TGetIntDlg : public QDialog {
    Q_OBJECT
public:
    TGetIntDlg(const QString& caption, const QString& labelText, int maxLength, int value,
               QWidget* parent = nullptr);
    ~TGetIntDlg() override;
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TGetIntDlg> ui;
    QLabel* lblPrompt;
    QLineEdit* EditValue;
};

// Asks for a whole number of at most `maxLength` digits; `value` changes only on OK with a
// number in the field. OK with an empty field reports that it is not a number.
bool AskInteger(const QString& caption, const QString& labelText, int maxLength, int& value);
