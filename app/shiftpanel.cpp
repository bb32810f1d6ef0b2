#include "shiftpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace talvirance {

ShiftPanel::ShiftPanel(QWidget* panel, QPushButton* /*cmdValid1*/, QWidget* dialogOwner,
                       const Twips& twips, MessageBoxes& boxes, QObject* parent)
    : QObject(parent)
    , panel_(panel)
    , dialogOwner_(dialogOwner)
    , twips_(twips)
    , boxes_(boxes)
    , LstPreselect_(new QComboBox(panel))
    , TxtDecal_(new QLineEdit(QStringLiteral("0"), panel))
    , OptConvNombres_(new QCheckBox(panel))
    , Command1_(new QPushButton(panel)) {}

void ShiftPanel::fillPresets() {}

QString ShiftPanel::shiftText() const {
    return TxtDecal_->text();
}

bool ShiftPanel::convertNumbers() const {
    return OptConvNombres_->isChecked();
}

void ShiftPanel::applySettings(const QString& shift, bool numbers) {
    TxtDecal_->setText(shift);
    OptConvNombres_->setChecked(numbers);
}

} // namespace talvirance
