// The look that the tool dialogs of the "Outils" menu share with the key
// dialog: a fixed tool window over its owner, light grey, in MS Sans Serif
// 8.25, with its controls placed in twips.
#pragma once

#include "twips.h"

#include <QString>

class QCheckBox;
class QDialog;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace talvirance {

// A place in twips.
struct TwipsPlace {
    double left;
    double top;
    double width;
    double height;
};

// Titles `dialog`, gives it the tool-window look and a fixed client area of
// `width` × `height` twips, centred on the owner's screen.
void styleToolDialog(QDialog* dialog, const QString& title, const Twips& twips, double width,
                     double height);

QPushButton* addButton(QWidget* dialog, const char* name, const QString& caption,
                       const Twips& twips, const TwipsPlace& place);
QCheckBox* addCheckBox(QWidget* dialog, const char* name, const QString& caption,
                       const Twips& twips, const TwipsPlace& place);
// A multi-line text box with a vertical scroll bar, its lines wrapped.
QPlainTextEdit* addTextBox(QWidget* dialog, const char* name, const QString& accessibleName,
                           const Twips& twips, const TwipsPlace& place);

// The button that closes a tool dialog, at its lower right corner; Escape and
// the close box do the same.
QPushButton* addCloseButton(QDialog* dialog, const Twips& twips, double width, double height);

} // namespace talvirance
