#pragma once
// Access keys (Alt + the underlined letter) of a window's controls.
#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QWidget>

// The access key of a caption ("&Print" gives "P"); empty without one.
inline QString AccessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toUpper();
            }
            ++i;
        }
    }
    return {};
}

// What is wrong with the access keys of the visible buttons and options of `window`: a key
// used twice ("P: btnPrint, btnPrev"), and with `everyControl`, a button or option that has
// none (neither in its caption, nor in a label bound to it, nor as a shortcut of its own).
inline QStringList AccessKeyFaults(QWidget* window, bool everyControl) {
    QMap<QString, QStringList> byKey;
    QMap<QWidget*, QString> keyOf;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isVisibleTo(window)) {
            keyOf[b] = AccessKeyOf(b->text());
            if (keyOf[b].isEmpty() && !b->shortcut().isEmpty()) {
                keyOf[b] = b->shortcut().toString();
            }
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        const QString key = AccessKeyOf(l->text());
        if (l->isVisibleTo(window) && l->buddy() && !key.isEmpty()) {
            byKey[key] << l->buddy()->objectName();
            if (keyOf.contains(l->buddy())) {
                keyOf[l->buddy()] = key;
            }
        }
    }
    QStringList faults;
    for (auto it = keyOf.begin(); it != keyOf.end(); ++it) {
        if (it.value().isEmpty()) {
            if (everyControl && it.key()->isEnabled()) {
                faults << QStringLiteral("no access key: ") + it.key()->objectName();
            }
        } else if (!AccessKeyOf(static_cast<QAbstractButton*>(it.key())->text()).isEmpty()) {
            byKey[it.value()] << it.key()->objectName();
        }
    }
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        if (it.value().size() > 1) {
            faults << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
        }
    }
    return faults;
}
