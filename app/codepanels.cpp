/*
 * Fills four option panels with check boxes and labels and turns the ticks into the engine's
 * option structs. Each widget is a child of the panel passed in, and the returned structs hold
 * plain pointers to the boxes, so `options()` may be called only while that panel lives. Places
 * and sizes are given in twips.
 */
#include "codepanels.h"

#include "placement.h"

#include <QCheckBox>
#include <QLabel>
#include <array>

namespace talvirance {
namespace {

const QColor panelColour = colourFromBgr(0x00FFC0C0);

QCheckBox* addOption(QWidget* panel, const char* name, const QString& caption, const Twips& twips,
                     double top, double width, double height) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    fillBackground(box, panelColour);
    placeAt(box, twips, 300, top, width, height);
    return box;
}

// The legend of the separators that the Morse and binary codes write.
void addSeparatorLegend(QWidget* panel, const Twips& twips, double top,
                        const std::array<const char*, 3>& names) {
    // Backslashes are doubled in the literals: the three lines show one, two and three of them,
    // 240 twips apart.
    addAutoSizeLabel(panel, names[0], QStringLiteral("\\ : Séparation entre deux lettres"), twips,
                     300, top);
    addAutoSizeLabel(panel, names[1], QStringLiteral("\\\\ : Séparation entre deux mots"), twips,
                     300, top + 240);
    addAutoSizeLabel(panel, names[2], QStringLiteral("\\\\\\ : Séparation entre deux phrases"),
                     twips, 300, top + 480);
}

} // namespace

MorseOptions MorsePanel::options() const {
    // Filled by position: both values are booleans, so swapping them would compile and exchange
    // the two options.
    return {OptTiTa->isChecked(), OptAppBinaire->isChecked()};
}

InversOptions InversPanel::options() const {
    return {OptInversChiffres->isChecked()};
}

BinaireOptions BinairePanel::options() const {
    return {OptZeroUn->isChecked(), OptAppMorse->isChecked()};
}

MorsePanel buildMorsePanel(QWidget* panel, const Twips& twips) {
    // Braced initialisers run in order: OptTiTa is created first, so it also comes first in the
    // Tab order, and each pointer goes to the field at its position.
    MorsePanel built{
        addOption(panel, "OptTiTa", QStringLiteral("Intervertir les ti et les ta"), twips, 300,
                  4215, 195),
        addOption(panel, "OptAppBinaire", QStringLiteral("Morse apparence binaire (ti=0, ta=1)"),
                  twips, 600, 4215, 195),
    };
    addSeparatorLegend(panel, twips, 1020, {"Label3", "Label4", "Label5"});
    return built;
}

InversPanel buildInversPanel(QWidget* panel, const Twips& twips) {
    return {addOption(panel, "OptInversChiffres",
                      QStringLiteral("Inverser aussi les chiffres (0->9, 9->0)"), twips, 300, 4635,
                      255)};
}

void buildRenversPanel(QWidget* panel, const Twips& twips) {
    addAutoSizeLabel(panel, "Label6", QStringLiteral("Aucune option"), twips, 300, 300);
}

BinairePanel buildBinairePanel(QWidget* panel, const Twips& twips) {
    addAutoSizeLabel(
        panel, "Label7",
        QStringLiteral("Attention ! Le texte ne doit pas comporter de caractère numérique."), twips,
        300, 300);
    BinairePanel built{
        addOption(panel, "OptZeroUn", QStringLiteral("Intervertir les 0 et 1"), twips, 660, 3915,
                  195),
        addOption(panel, "OptAppMorse", QStringLiteral("Binaire apparence morse (0=ti, 1=ta)"),
                  twips, 960, 4875, 195),
    };
    // The names run backwards here: Label10 is the top line and Label8 the lowest.
    addSeparatorLegend(panel, twips, 1380, {"Label10", "Label9", "Label8"});
    return built;
}

} // namespace talvirance
