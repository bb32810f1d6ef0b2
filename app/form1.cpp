#include "form1.h"

#include "shiftpanel.h"

namespace talvirance {

Form1::Form1(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {}

Form1::~Form1() = default;

ShiftPanel& Form1::shiftPanel() { return *shiftPanel_; }

} // namespace talvirance
