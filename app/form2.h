// The shift-key dialog "Détermination du décalage": works the shift panel's
// settings out from a key such as K->7 (DeterminerDecal) and writes them into
// the panel. The shift panel builds a new one at every opening and runs it
// modally over the main window.
#pragma once

#include "platform.h"
#include "twips.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace talvirance {

class ShiftPanel;

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(ShiftPanel& panel, MessageBoxes& boxes, const Twips& twips, QWidget* owner);

private:
    // The Click of "Déterminer".
    void determineShift();

    ShiftPanel& panel_;
    MessageBoxes& boxes_;
    QLineEdit* Txt1_;
    QLineEdit* Txt2_;
    QComboBox* Choix_;
};

} // namespace talvirance
