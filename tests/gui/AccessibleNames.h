#pragma once
// What a screen reader hears of a window's controls: every field, list, table and button has
// an accessible name (from its caption, its buddy label or an accessible name set on it).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

// "objectName (class)" of every control inside `root` (shown or not) that has no accessible
// name. Parts of a composite control (a spin box's field, a table's scroll bars, a combo
// box's list) are named by the control itself and are not counted.
inline QStringList ControlsWithoutAccessibleName(QWidget* root) {
    QStringList unnamed;
    const auto isControl = [](QWidget* w) {
        return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
               qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSlider*>(w);
    };
    const auto isPartOfAnother = [&](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (isControl(p) || p->inherits("QTabBar")) {
                return true;
            }
        }
        return w->inherits("QScrollBar") || w->objectName().startsWith(QLatin1String("qt_"));
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!isControl(w) || isPartOfAnother(w)) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QLatin1String(w->metaObject()->className()));
        }
    }
    return unnamed;
}
