/*
 * Process-wide flags shared by every ReportCall: the first one alive claims g_running and clears
 * the window, and later ones stay inactive until it is destroyed. QPointer empties itself when its
 * widget is deleted.
 */
#include "platform/report/ReportCall.h"

namespace platform::report {
namespace {
bool g_running = false;
QPointer<QWidget> g_window;
} // namespace

ReportCall::ReportCall() : active_(!g_running) {
    if (active_) {
        g_running = true;
        g_window = nullptr;
    }
}

ReportCall::~ReportCall() {
    if (active_) {
        g_running = false;
        g_window = nullptr;
    }
}

void ReportCall::setWindow(QWidget* window) {
    g_window = window;
}

void ReportCall::raiseWindow() {
    if (g_window && g_window->isVisible()) {
        g_window->raise();
        g_window->activateWindow();
    }
}

} // namespace platform::report
