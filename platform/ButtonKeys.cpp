/*
 * Installs one application-wide event filter that turns an unmodified Return or keypad Enter on a
 * focused, enabled push or tool button into a click. The filter is kept in a QPointer, so a second
 * install does nothing and a destroyed filter reads as none.
 */
#include "platform/ButtonKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace platform {
namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Other widgets, fields among them, and disabled buttons get the key as usual.
        if (!button ||
            !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) ||
            !button->isEnabled()) {
            return false;
        }
        // A held key presses once, and the key never reaches the window's default button.
        if (!key->isAutoRepeat()) {
            button->click();
        }
        return true;
    }
};

QPointer<QObject>& Installed() {
    // The QPointer turns null when the filter is deleted with its application, so a later
    // application can install again.
    static QPointer<QObject> filter;
    return filter;
}

} // namespace

void InstallEnterPressesFocusedButton() {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is nothing to filter on.
    if (!app || Installed()) {
        return;
    }
    // Parented to the application, which owns and deletes it.
    auto* filter = new EnterPressesButton(app);
    filter->setObjectName(QStringLiteral("EnterPressesFocusedButton"));
    app->installEventFilter(filter);
    Installed() = filter;
}

QObject* EnterPressesFocusedButtonFilter() {
    return Installed();
}

} // namespace platform

// Runs when the application object is created (or at once when the library is loaded later).
static void InstallButtonKeysAtStart() {
    platform::InstallEnterPressesFocusedButton();
}
Q_COREAPP_STARTUP_FUNCTION(InstallButtonKeysAtStart)
