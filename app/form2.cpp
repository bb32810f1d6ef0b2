#include "form2.h"

#include "shiftpanel.h"

namespace talvirance {

Form2::Form2(ShiftPanel& panel, MessageBoxes& boxes, const Twips& /*twips*/, QWidget* owner)
    : QDialog(owner)
    , panel_(panel)
    , boxes_(boxes) {}

} // namespace talvirance
