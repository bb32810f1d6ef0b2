/*
 * Creates the controls of the shift settings and keeps the preset list in agreement with the shift
 * box and the numbers option. Settings arrive from a preset, from the key dialog or from a caller,
 * and all three go through applySettings(), whose writes raise the same signals as typing. Those
 * signals lead to selectPreset(0), and onPresetChosen() puts the chosen preset back afterwards.
 * The exchange ends because a write that changes nothing raises no signal and selectPreset()
 * returns at once when the item is already current.
 */
#include "shiftpanel.h"

#include "enterkey.h"
#include "form2.h"
#include "placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace talvirance {
namespace {

// The shift is kept as text because it goes straight into TxtDecal_. The name is read as UTF-8 for
// its accents.
struct Preset {
    const char* name;
    const char* shift;
    bool numbers;
};

const QString presetPrompt = QStringLiteral("Sélectionnez une clé de codage");

// Items 1 to 4 of LstPreselect: the keys A->K, K->7, K->6 and D->3, coding.
const std::array<Preset, 4> presets{{
    {"Avocat", "10", false},
    {"Cassette", "-4", true},
    {"Cassis", "-5", true},
    {"Détroit", "-1", true},
}};

const QColor panelColour = colourFromBgr(0x00FFC0C0);

} // namespace

ShiftPanel::ShiftPanel(QWidget* panel, QPushButton* cmdValid1, QWidget* dialogOwner,
                       const Twips& twips, MessageBoxes& boxes, QObject* parent)
    : QObject(parent)
    , dialogOwner_(dialogOwner)
    , twips_(twips)
    , boxes_(boxes)
    , LstPreselect_(new QComboBox(panel))
    , TxtDecal_(new QLineEdit(QStringLiteral("0"), panel))
    , OptConvNombres_(
          new QCheckBox(QStringLiteral("Convertir les lettres en nombres et inversement"), panel))
    , Command1_(new QPushButton(
          QStringLiteral("> Détermination des paramètres en fonction du code <"), panel)) {
    // Screen readers name a drop-down list by its value, and take its name from its label.
    addAutoSizeLabel(panel, "Label11", QStringLiteral("Configuration rapide :"), twips, 300, 300)
        ->setBuddy(LstPreselect_);
    addAutoSizeLabel(panel, "Label1", QStringLiteral("Décalage :"), twips, 300, 720)
        ->setBuddy(TxtDecal_);
    const QLabel* label2 = addAutoSizeLabel(
        panel, "Label2", QStringLiteral("(Entier entre -26 et 26)"), twips, 1740, 720);
    // The range shown beside the box is also given to screen readers as its description.
    TxtDecal_->setAccessibleDescription(label2->text());

    LstPreselect_->setObjectName(QStringLiteral("LstPreselect"));
    LstPreselect_->setAccessibleName(QStringLiteral("Configuration rapide"));
    placeAt(LstPreselect_, twips, 1920, 240, 2895, 315);

    TxtDecal_->setObjectName(QStringLiteral("TxtDecal"));
    TxtDecal_->setAccessibleName(QStringLiteral("Décalage"));
    placeAt(TxtDecal_, twips, 1140, 660, 495, 315);

    OptConvNombres_->setObjectName(QStringLiteral("OptConvNombres"));
    OptConvNombres_->setAccessibleName(OptConvNombres_->text());
    fillBackground(OptConvNombres_, panelColour);
    placeAt(OptConvNombres_, twips, 300, 1020, 6195, 255);

    Command1_->setObjectName(QStringLiteral("Command1"));
    // Read without its arrows.
    Command1_->setAccessibleName(
        QStringLiteral("Détermination des paramètres en fonction du code"));
    placeAt(Command1_, twips, 300, 1440, 4275, 315);

    // Each call places its second widget right after its first, so the pairs must follow the chain
    // from cmdValid1 onwards.
    QWidget::setTabOrder(cmdValid1, Command1_);
    QWidget::setTabOrder(Command1_, TxtDecal_);
    QWidget::setTabOrder(TxtDecal_, OptConvNombres_);
    QWidget::setTabOrder(OptConvNombres_, LstPreselect_);

    // `activated` comes with every pick by the user, the current item included;
    // the program's own selections go through selectPreset().
    connect(LstPreselect_, &QComboBox::activated, this, &ShiftPanel::onPresetChosen);
    // A value edited by hand may no longer be that of the preset shown, so the list goes back to
    // its prompt.
    connect(TxtDecal_, &QLineEdit::textChanged, this, [this] { selectPreset(0); });
    connect(OptConvNombres_, &QCheckBox::toggled, this, [this] { selectPreset(0); });
    connect(Command1_, &QPushButton::clicked, this, &ShiftPanel::openKeyDialog);
    clickOnEnter(Command1_);
}

// Items are added without clearing the list, so a second call would double them. The prompt must
// come first: onPresetChosen() counts on item 0 being no preset.
void ShiftPanel::fillPresets() {
    LstPreselect_->addItem(presetPrompt);
    for (const Preset& preset : presets)
        LstPreselect_->addItem(QString::fromUtf8(preset.name));
    LstPreselect_->setCurrentIndex(0);
}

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

// Picking "Cassette" (item 2) over "0" and an unchecked option writes "-4", which sends the list
// back to item 0, then checks the option. selectPreset(2) restores the item and calls this method
// again; the values are already there, so nothing more is raised. Item 0 writes nothing.
void ShiftPanel::onPresetChosen() {
    const int chosen = LstPreselect_->currentIndex();
    if (chosen >= 1 && chosen <= static_cast<int>(presets.size()))
        applySettings(QString::fromLatin1(presets[chosen - 1].shift), presets[chosen - 1].numbers);
    selectPreset(chosen);
}

// The list's own signals are blocked and the handler is called directly, once the blocker is gone.
void ShiftPanel::selectPreset(int index) {
    if (LstPreselect_->currentIndex() == index)
        return;
    {
        const QSignalBlocker blocker(LstPreselect_);
        LstPreselect_->setCurrentIndex(index);
    }
    onPresetChosen();
}

void ShiftPanel::openKeyDialog() {
    // A new dialog at every opening, so it always starts with empty boxes.
    Form2 dialog(boxes_, twips_, dialogOwner_);
    // A dialog that was cancelled, or has no settings to give, leaves the panel as it was.
    if (dialog.exec() == QDialog::Accepted && dialog.settings())
        applySettings(QString::fromStdString(dialog.settings()->decalage),
                      dialog.settings()->nombres);
}

} // namespace talvirance
