#include "form3.h"

#include "form1.h"

namespace talvirance {

Form3::Form3(const PlatformServices& services, QWidget* parent)
    : QWidget(parent)
    , services_(services) {}

Form3::~Form3() = default;

void Form3::showScreen() {
    show();
}

} // namespace talvirance
