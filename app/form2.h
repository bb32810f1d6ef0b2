// The shift-key dialog "Détermination du décalage": works the shift panel's
// settings out from a key such as K->7 and writes them into the panel.
#pragma once

#include "platform.h"
#include "twips.h"

#include <QDialog>

namespace talvirance {

class ShiftPanel;

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(ShiftPanel& panel, MessageBoxes& boxes, const Twips& twips, QWidget* owner);

private:
    ShiftPanel& panel_;
    MessageBoxes& boxes_;
};

} // namespace talvirance
