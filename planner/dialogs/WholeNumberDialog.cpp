#include "planner/dialogs/WholeNumberDialog.h"

#include "platform/DialogService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TGetIntDlg::TGetIntDlg(const QString& caption, const QString& labelText, int maxLength, int value,
                       QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setObjectName(QStringLiteral("GetIntDlg"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(254, 99);

    lblPrompt = new QLabel(labelText, this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(12, 10, 230, 18);
    EditValue = new QLineEdit(QString::number(value), this);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    EditValue->setMaxLength(maxLength);
    EditValue->setGeometry(12, 32, 110, 24);
    lblPrompt->setBuddy(EditValue);
    EditValue->setContextMenuPolicy(Qt::NoContextMenu);
    EditValue->setAcceptDrops(false);
    EditValue->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    ok->setGeometry(12, 64, 80, 26);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(100, 64, 80, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    EditValue->selectAll();
    EditValue->setFocus();
}

QString TGetIntDlg::text() const {
    return EditValue->text();
}

bool TGetIntDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditValue && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const bool digit = typed.size() == 1 && typed[0].isDigit() && typed[0].unicode() < 128;
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        if (!typed.isEmpty() && !digit) {
            platform::Dialogs().beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool AskInteger(const QString& caption, const QString& labelText, int maxLength, int& value) {
    TGetIntDlg dialog(caption, labelText, maxLength, value);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    bool number = false;
    const int typed = dialog.text().toInt(&number);
    if (!number) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("'%1' is not a valid integer value.").arg(dialog.text()),
            platform::ButtonOk);
        return false;
    }
    value = typed;
    return true;
}
