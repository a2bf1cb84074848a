#pragma once
#include "platform/PlatformExport.h"

class QObject;

namespace platform {

// Enter (and keypad Enter) on a focused push button or tool button presses it, in every window
// of the program, whatever the button's autoDefault says; a field keeps its own meaning of
// Enter because the key goes to the field, not to a button.
//
// The filter that does it is put on the application object as soon as the application object
// exists, in every program and test that loads this library: screens and dialogs get it
// without doing anything. Installing again does nothing.
TAVIXPLATFORM_EXPORT void InstallEnterPressesFocusedButton();
// The filter in place on the application object, or nullptr when there is none.
TAVIXPLATFORM_EXPORT QObject* EnterPressesFocusedButtonFilter();

} // namespace platform
