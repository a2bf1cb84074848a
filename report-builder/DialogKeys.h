#pragma once

class QDialog;

namespace quenta::reports {

// No button of the dialog is a default button, so Enter in a text field never sets off a
// command (Enter on a focused button still presses it: the platform sees to that).
void NoDefaultButton(QDialog& dialog);

} // namespace quenta::reports
