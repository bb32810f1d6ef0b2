// The option panel of the shift and numbers code (PctCode(1)): the preset list
// LstPreselect, the shift box TxtDecal, the numbers option OptConvNombres and the
// button that opens the key dialog Form2. The settings live in these controls
// only; the main window's pipeline of code 1 reads them through shiftText() and
// convertNumbers().
#pragma once

#include "platform.h"
#include "twips.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvirance {

class ShiftPanel : public QObject {
    Q_OBJECT
public:
    // Creates the panel's controls as children of `panel` at their places and
    // sets the panel's focus order, starting at `cmdValid1`. The key dialog opens
    // modal over `dialogOwner`.
    ShiftPanel(QWidget* panel, QPushButton* cmdValid1, QWidget* dialogOwner, const Twips& twips,
               MessageBoxes& boxes, QObject* parent = nullptr);

    // Fills LstPreselect with the prompt and the four preset keys, prompt selected.
    void fillPresets();

    QString shiftText() const;
    bool convertNumbers() const;

    // Writes a shift, then a numbers option, as the user's edits would: each
    // write that changes a value returns the list to its prompt.
    void applySettings(const QString& shift, bool numbers);

private:
    QWidget* panel_;
    QWidget* dialogOwner_;
    Twips twips_;
    MessageBoxes& boxes_;
    QComboBox* LstPreselect_ = nullptr;
    QLineEdit* TxtDecal_ = nullptr;
    QCheckBox* OptConvNombres_ = nullptr;
    QPushButton* Command1_ = nullptr;
};

} // namespace talvirance
