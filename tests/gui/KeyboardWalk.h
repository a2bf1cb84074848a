#pragma once
// Walking a window with the Tab key alone, as a keyboard user does.
#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Presses Tab in the shown, active `window` until the focus comes back to where it started
// (at most `limit` presses). Returns what went wrong: the enabled push buttons Tab never
// reached, and "trapped in NAME" when the focus did not come round (a control keeps it).
inline QStringList TabWalkFaults(QWidget* window, int limit = 200) {
    QStringList faults;
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) {
        return {QStringLiteral("window never became active")};
    }
    QWidget* start = QApplication::focusWidget();
    for (QWidget* w = window->nextInFocusChain(); !start && w != window;
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            start = QApplication::focusWidget();
        }
    }
    if (!start) {
        return {QStringLiteral("nothing takes the focus")};
    }
    QSet<QWidget*> reached{start};
    QWidget* previous = start;
    bool cameRound = false;
    int stuck = 0;
    for (int i = 0; i < limit && !cameRound; ++i) {
        QTest::keyClick(previous, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == start && reached.size() == 1) {
            cameRound = true; // the window's only control
            break;
        }
        if (!now || now == previous) {
            // Tab moves inside one control (cell to cell) or nowhere.
            if (++stuck == 3) {
                break;
            }
            continue;
        }
        stuck = 0;
        cameRound = reached.contains(now);
        reached.insert(now);
        previous = now;
    }
    if (!cameRound) {
        faults << QStringLiteral("trapped in ") +
                      (previous ? previous->objectName() : QStringLiteral("?"));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(window) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) &&
            !reached.contains(b)) {
            faults << QStringLiteral("not reached: ") + b->objectName();
        }
    }
    return faults;
}
