/*
 * Clears the default and auto-default flags on each push button the dialog holds when called.
 */
#include "report-builder/DialogKeys.h"

#include <QDialog>
#include <QPushButton>

namespace quenta::reports {

void NoDefaultButton(QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace quenta::reports
