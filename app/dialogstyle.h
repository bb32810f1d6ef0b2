// The look that the tool dialogs of the "Outils" menu share with the key
// dialog: a fixed tool window over its owner, light grey, in MS Sans Serif
// 8.25, with its controls placed in twips.
#pragma once

#include "twips.h"

#include <QString>
#include <QWidget>

class QDialog;
class QPushButton;

namespace talvirance {

class TextBox;

// A place in twips.
struct TwipsPlace {
    double left;
    double top;
    double width;
    double height;
};

// The client area of the decoding and key dialogs, which lay out the same
// text-box-list-buttons rows.
inline constexpr double largeDialogWidth = 8400;
inline constexpr double largeDialogHeight = 6120;
// A text box or list that spans a large dialog, 120 twips from each side.
inline constexpr double largeDialogBoxWidth = largeDialogWidth - 240;

// Titles `dialog`, gives it the tool-window look and a fixed client area of
// `width` × `height` twips, centred on the owner's screen.
void styleToolDialog(QDialog* dialog, const QString& title, const Twips& twips, double width,
                     double height);

// Names `control` for tests and assistive tools and places it.
void nameAndPlace(QWidget* control, const char* name, const QString& accessibleName,
                  const Twips& twips, const TwipsPlace& place);

// A button, check box or radio button with its caption, which is also its accessible name.
template <typename Control>
Control* addCaptioned(QWidget* dialog, const char* name, const QString& caption, const Twips& twips,
                      const TwipsPlace& place) {
    auto* control = new Control(caption, dialog);
    nameAndPlace(control, name, caption, twips, place);
    return control;
}

// A multi-line text box with a vertical scroll bar, its lines wrapped, that shows a text of any
// size.
TextBox* addTextBox(QWidget* dialog, const char* name, const QString& accessibleName,
                    const Twips& twips, const TwipsPlace& place);

// The button that closes a tool dialog, at its lower right corner; Escape and
// the close box do the same.
QPushButton* addCloseButton(QDialog* dialog, const Twips& twips, double width, double height);

} // namespace talvirance
