// Enter on a focused button presses it, as on the platform the program comes
// from. Qt does so only for the buttons of a dialog; the main window's
// buttons get it here, without the default-button look Qt would give them.
#pragma once

class QPushButton;

namespace talvirance {

void clickOnEnter(QPushButton* button);

} // namespace talvirance
