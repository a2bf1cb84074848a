#pragma once
// Driving modal dialogs from a test: a dialog's own event loop blocks the test until it
// closes, so the test hands over what to do with it before it opens.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `action` once on the active modal widget, as soon as `ready` accepts it (polling
// every 5 ms).
inline void WhenModal(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && ready(modal)) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Runs `action` on the next modal dialog that opens.
inline void OnNextModal(std::function<void(QWidget*)> action) {
    QWidget* before = QApplication::activeModalWidget();
    WhenModal([before](QWidget* modal) { return modal != before && modal->isVisible(); },
              std::move(action));
}
