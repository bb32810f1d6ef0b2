// The option panel of the shift and numbers code (PctCode(1)): the preset list
// LstPreselect, the shift box TxtDecal, the numbers option OptConvNombres and the
// button Command1 that opens the key dialog Form2. The settings live in these
// controls only; the main window creates the panel and its "Valider >>" button,
// places them, and its pipeline of code 1 reads shiftText() and convertNumbers().
//
// The three controls trade selections: writing the shift or the option returns
// the list to its prompt (item 0), and choosing a preset writes both and then
// selects the preset again, which ends the exchange because the second round
// finds both controls already at the preset's values.
#pragma once

#include "platform.h"
#include "twips.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvirance {

class ShiftPanel : public QObject {
    Q_OBJECT
public:
    // Creates the panel's controls as children of `panel` at their places and
    // sets the panel's focus order, starting at `cmdValid1`. The key dialog opens
    // modal over `dialogOwner`, and its errors go through `boxes`.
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
    // The Click of LstPreselect: the user's pick, or a selection by the program.
    void onPresetChosen();
    // Selects an item as the program does: a selection that changes nothing raises nothing.
    void selectPreset(int index);
    void openKeyDialog();

    QWidget* dialogOwner_;
    Twips twips_;
    MessageBoxes& boxes_;
    QComboBox* LstPreselect_;
    QLineEdit* TxtDecal_;
    QCheckBox* OptConvNombres_;
    QPushButton* Command1_;
};

} // namespace talvirance
