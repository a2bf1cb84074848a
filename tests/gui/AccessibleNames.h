#pragma once
// What a screen reader hears of a window's controls: every field, list, table and button has
// an accessible name (from its caption, its buddy label or an accessible name set on it).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

// "objectName (class)" of every control inside `root` that has no accessible name; whether
// `root` is shown yet or not, a control hidden in it (a field a calculator does not use) is
// not heard and not counted. An entry field or list box needs a name of its own or a label
// bound to it as its buddy: what it holds is no name (a list box would otherwise be heard by
// its current item). Parts of a composite control (a spin box's field, a table's scroll bars,
// a combo box's list) are named by the control itself and are not counted. Any other widget
// that Tab reaches is a control too.
inline QStringList ControlsWithoutAccessibleName(QWidget* root) {
    QStringList unnamed;
    const auto isControl = [](QWidget* w) {
        return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
               qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSlider*>(w) ||
               (w->focusPolicy() & Qt::TabFocus); // a control of our own that Tab reaches
    };
    const auto isPartOfAnother = [&](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (isControl(p) || p->inherits("QTabBar")) {
                return true;
            }
        }
        return w->inherits("QScrollBar") || w->objectName().startsWith(QLatin1String("qt_"));
    };
    const auto isEntry = [](QWidget* w) {
        return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w);
    };
    QSet<QWidget*> labelled;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->buddy() && !label->text().trimmed().isEmpty()) {
            labelled.insert(label->buddy());
        }
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!isControl(w) || isPartOfAnother(w) || !w->isVisibleTo(root)) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const bool named = isEntry(w)
                               ? !w->accessibleName().trimmed().isEmpty() || labelled.contains(w)
                               : a && !a->text(QAccessible::Name).trimmed().isEmpty();
        if (!named) {
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QLatin1String(w->metaObject()->className()));
        }
    }
    return unnamed;
}

// The figures inside `root` that a screen reader cannot hear: "objectName: text" of every
// visible label, entry field, button and table cell whose text holds a digit but whose
// accessible name, value and text do not hold that text.
inline QStringList FiguresNotHeard(QWidget* root) {
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const auto plain = [](QString text) {
        if (Qt::mightBeRichText(text)) {
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        }
        return text.remove(QLatin1Char('&')).simplified();
    };
    // Words and figures only: a screen reader's text may put commas between the lines.
    const auto bare = [](QString text) {
        static const QRegularExpression punctuation(QStringLiteral("[\\s,;:]"));
        return text.remove(punctuation);
    };
    const auto heard = [&](QAccessibleInterface* a) {
        QString all;
        if (a) {
            all = a->text(QAccessible::Name) + u' ' + a->text(QAccessible::Value);
            if (QAccessibleTextInterface* t = a->textInterface()) {
                all += u' ' + t->text(0, t->characterCount());
            }
        }
        return all.simplified();
    };
    QStringList missing;
    const auto check = [&](QWidget* w, const QString& shown, QAccessibleInterface* a) {
        const QString text = plain(shown);
        if (text.contains(digit) && !bare(heard(a)).contains(bare(text))) {
            missing << w->objectName() + QStringLiteral(": ") + text;
        }
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            check(w, label->text(), a);
        } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
            check(w, field->text(), a);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            check(w, button->text(), a);
        } else if (auto* table = qobject_cast<QTableWidget*>(w);
                   table && a && a->tableInterface()) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (QTableWidgetItem* item = table->item(r, c)) {
                        check(w, item->text(), a->tableInterface()->cellAt(r, c));
                    }
                }
            }
        }
    }
    return missing;
}
