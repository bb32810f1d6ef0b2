// The option panels of the Morse, reversed-alphabet, reversed-text and binary
// codes (PctCode(0), (2), (3) and (4); the shift panel of code 1 is ShiftPanel).
// Each build function creates its panel's check boxes and labels at their
// places; the main window adds the panel's "Valider >>" button. The options
// live in the check boxes only and are read at the press of the button.
#pragma once

#include "engine/coding/pipelines.h"
#include "twips.h"

class QCheckBox;
class QWidget;

namespace talvirance {

struct MorsePanel {
    QCheckBox* OptTiTa;
    QCheckBox* OptAppBinaire;
    MorseOptions options() const;
};

struct InversPanel {
    QCheckBox* OptInversChiffres;
    InversOptions options() const;
};

struct BinairePanel {
    QCheckBox* OptZeroUn;
    QCheckBox* OptAppMorse;
    BinaireOptions options() const;
};

MorsePanel buildMorsePanel(QWidget* panel, const Twips& twips);
InversPanel buildInversPanel(QWidget* panel, const Twips& twips);
// The reversed text has no option: the panel only says so.
void buildRenversPanel(QWidget* panel, const Twips& twips);
BinairePanel buildBinairePanel(QWidget* panel, const Twips& twips);

} // namespace talvirance
