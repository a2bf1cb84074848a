/*
 * Plays the system beep through QApplication.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace platform {

void SystemBeep() {
    QApplication::beep();
}

} // namespace platform
