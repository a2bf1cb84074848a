/*
 * Checks a process-wide key filter that makes Return, or keypad Enter, click the focused push or
 * tool button instead of the dialog's default button. Line edits, Ctrl+Return, auto-repeated
 * presses and disabled buttons keep their usual behaviour. SmallDialog supplies one widget of each
 * kind, and the dialog's accepted signal shows whether the default OK fired. The first test checks
 * that the filter exists without any install call and that installing it again keeps the same
 * object.
 */
#include "platform/ButtonKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// A dialog with a field, a default OK button, a plain push button that is not autoDefault
// and a tool button.
struct SmallDialog {
    SmallDialog() {
        field = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // OK is the default button and accepts the dialog, so `accepted` counts the times Return
        // fell through to the default.
        ok->setDefault(true);
        other = new QPushButton(QStringLiteral("Other"), &dialog);
        // Without the filter, plain Qt would not press a button that is not autoDefault on Return.
        other->setAutoDefault(false);
        tool = new QToolButton(&dialog);
        tool->setText(QStringLiteral("Tool"));
        // Tool buttons take no keyboard focus by default; StrongFocus lets setFocus give it the
        // focus.
        tool->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        // The dialog must be the active window for setFocus and the synthetic keys to reach its
        // widgets.
        QApplication::setActiveWindow(&dialog);
    }
    QDialog dialog;
    QLineEdit* field;
    QPushButton* ok;
    QPushButton* other;
    QToolButton* tool;
};

class ButtonKeysTest : public QObject {
    Q_OBJECT
private slots:
    void inPlaceWithoutBeingAskedFor() {
        QVERIFY(platform::EnterPressesFocusedButtonFilter() != nullptr);
        QObject* before = platform::EnterPressesFocusedButtonFilter();
        // Installing again must keep the existing filter, so the object must not change.
        platform::InstallEnterPressesFocusedButton();
        QCOMPARE(platform::EnterPressesFocusedButtonFilter(), before);
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("otherClicks");
        QTest::addColumn<int>("toolClicks");
        QTest::addColumn<bool>("accepted");
        // Key, modifiers and click counts are stored as ints in the data table and cast back when
        // the key is sent.
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Return on a button that is not autoDefault")
            << "other" << int(Qt::Key_Return) << none << 1 << 0 << false;
        QTest::newRow("keypad Enter on it")
            << "other" << int(Qt::Key_Enter) << keypad << 1 << 0 << false;
        QTest::newRow("Return on a tool button")
            << "tool" << int(Qt::Key_Return) << none << 0 << 1 << false;
        // In a line edit Return is not redirected: no button is clicked and the default OK accepts
        // the dialog.
        QTest::newRow("Return in a field keeps its meaning")
            << "field" << int(Qt::Key_Return) << none << 0 << 0 << true;
        // Ctrl+Return clicks nothing and does not reach the default either.
        QTest::newRow("Ctrl+Return is not a press")
            << "other" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << 0 << false;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, otherClicks);
        QFETCH(int, toolClicks);
        QFETCH(bool, accepted);
        SmallDialog d;
        QWidget* focus = target == "other"  ? static_cast<QWidget*>(d.other)
                         : target == "tool" ? static_cast<QWidget*>(d.tool)
                                            : static_cast<QWidget*>(d.field);
        focus->setFocus();
        QSignalSpy other(d.other, &QPushButton::clicked);
        QSignalSpy tool(d.tool, &QToolButton::clicked);
        QSignalSpy done(&d.dialog, &QDialog::accepted);
        QTest::keyClick(focus, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(other.count(), otherClicks);
        QCOMPARE(tool.count(), toolClicks);
        QCOMPARE(done.count() == 1, accepted);
    }

    void aHeldKeyPressesOnce() {
        SmallDialog d;
        d.other->setFocus();
        QSignalSpy other(d.other, &QPushButton::clicked);
        QTest::keyPress(d.other, Qt::Key_Return);
        // The last argument marks the event as auto-repeat, as a held key sends it; it must not
        // cause a second click.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(d.other, &repeat);
        QTest::keyRelease(d.other, Qt::Key_Return);
        QCOMPARE(other.count(), 1);
        // The dialog staying visible shows that neither Return fell through to the default OK.
        QVERIFY(d.dialog.isVisible());
    }

    void aDisabledButtonIsNotPressed() {
        SmallDialog d;
        d.other->setEnabled(false);
        QSignalSpy other(d.other, &QPushButton::clicked);
        QTest::keyClick(d.other, Qt::Key_Return);
        QCOMPARE(other.count(), 0);
    }
};

QTEST_MAIN(ButtonKeysTest)
#include "ButtonKeysTest.moc"
