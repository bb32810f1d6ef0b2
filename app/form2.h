// The shift-key dialog "Détermination du décalage": works the shift panel's
// settings out from a key such as K->7 (DeterminerDecal) and closes accepted,
// holding them. The shift panel builds a new one at every opening, runs it
// modally over the main window and applies what it determined.
#pragma once

#include "engine/key/scoutkey.h"
#include "platform.h"
#include "twips.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;

namespace talvirance {

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(MessageBoxes& boxes, const Twips& twips, QWidget* owner);

    // The settings "Déterminer" worked out; nothing until it has, or when the dialog was
    // closed another way.
    const std::optional<ShiftSettings>& settings() const { return settings_; }

private:
    // The Click of "Déterminer".
    void determineShift();

    MessageBoxes& boxes_;
    std::optional<ShiftSettings> settings_;
    QLineEdit* Txt1_;
    QLineEdit* Txt2_;
    QComboBox* Choix_;
};

} // namespace talvirance
