/*
 * Builds the small dialog that turns a key such as K->7 into shift settings, and runs the
 * calculation when asked. The constructor lays out two key boxes, a direction list and two
 * buttons; pressing "Déterminer" hands their contents to DeterminerDecal. A refused key leaves the
 * dialog open for another try, while a good one is stored and closes it as accepted. Every widget
 * is a child of the dialog and is deleted with it.
 */
#include "form2.h"

#include "dialogstyle.h"
#include "placement.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace talvirance {
namespace {

QLineEdit* makeKeyBox(QWidget* dialog, const char* name, const QString& accessibleName,
                      const Twips& twips, double left) {
    auto* box = new QLineEdit(dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    placeAt(box, twips, left, 180, 555, 315);
    return box;
}

// Both buttons share a top and a width, so only `left` keeps them apart: 1740 + 1515 = 3255 ends
// 45 twips short of the next one at 3300.
QPushButton* makeButton(QWidget* dialog, const char* name, const QString& text, const Twips& twips,
                        double left) {
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(text);
    placeAt(button, twips, left, 1200, 1515, 375);
    return button;
}

} // namespace

// `boxes` is kept by reference, so it must outlive the dialog.
Form2::Form2(MessageBoxes& boxes, const Twips& twips, QWidget* owner)
    : QDialog(owner)
    , boxes_(boxes) {
    styleToolDialog(this, QStringLiteral("Détermination du décalage"), twips, 4875, 1620);

    QLabel* label2 = addAutoSizeLabel(this, "Label2", QStringLiteral("Clé :"), twips, 120, 240);
    Txt1_ = makeKeyBox(this, "Txt1", QStringLiteral("Valeur de départ"), twips, 660);
    label2->setBuddy(Txt1_);
    addAutoSizeLabel(this, "Label3", QStringLiteral("->"), twips, 1320, 240);
    Txt2_ = makeKeyBox(this, "Txt2", QStringLiteral("Valeur d'arrivée"), twips, 1500);
    const QLabel* label4 = addAutoSizeLabel(
        this, "Label4", QStringLiteral("(Par exemple K->7, C->D, etc...)"), twips, 2220, 240);
    // The example is a separate label that never takes the focus, so each box carries it as its
    // description too.
    Txt1_->setAccessibleDescription(label4->text());
    Txt2_->setAccessibleDescription(label4->text());
    QLabel* label1 =
        addAutoSizeLabel(this, "Label1", QStringLiteral("C'est une clé de :"), twips, 120, 720);

    Choix_ = new QComboBox(this);
    // Screen readers name a drop-down list by its value, and take its name from its label.
    label1->setBuddy(Choix_);
    Choix_->setObjectName(QStringLiteral("Choix"));
    Choix_->setAccessibleName(QStringLiteral("C'est une clé de"));
    placeAt(Choix_, twips, 1500, 660, 1755, 315);
    Choix_->addItem(QStringLiteral("codage"));
    Choix_->addItem(QStringLiteral("décodage"));
    // determineShift() reads the choice by position: sorted, "codage" is 0 and "décodage" is 1.
    // Renaming or adding an entry can break that.
    Choix_->model()->sort(0);
    Choix_->setCurrentIndex(0);

    QPushButton* command2 = makeButton(this, "Command2", QStringLiteral("Annuler"), twips, 1740);
    QPushButton* command1 = makeButton(this, "Command1", QStringLiteral("Déterminer"), twips, 3300);
    command1->setDefault(true);

    // The buttons are created with "Annuler" first, so the order is set explicitly to reach
    // "Déterminer" before it.
    setTabOrder(Choix_, Txt1_);
    setTabOrder(Txt1_, Txt2_);
    setTabOrder(Txt2_, command1);
    setTabOrder(command1, command2);
    Choix_->setFocus();

    // Escape and the close box reject the dialog, as "Annuler" does.
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(command1, &QPushButton::clicked, this, &Form2::determineShift);
}

void Form2::determineShift() {
    const Direction direction =
        Choix_->currentIndex() == 1 ? Direction::Decodage : Direction::Codage;
    const DeterminerDecalResult result =
        DeterminerDecal(Txt1_->text().toStdString(), Txt2_->text().toStdString(), direction);
    if (!result.settings) {
        boxes_.showError(this, QString::fromStdString(result.error), MessageIcon::Exclamation);
        return;
    }
    // Stored before accept(), so that whoever is told of the acceptance already finds the
    // settings.
    settings_ = result.settings;
    accept();
}

} // namespace talvirance
