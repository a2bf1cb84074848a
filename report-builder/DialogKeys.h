#pragma once

class QDialog;

namespace quenta::reports {

// Enter presses the button that has the focus, and only that one: no button of the dialog is
// a default button, so Enter in a text field never sets off a command.
void EnterPressesFocusedButton(QDialog& dialog);

} // namespace quenta::reports
