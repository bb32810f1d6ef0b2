/*
 * Gives tool dialogs their frame, fixed size and position, and builds their named controls.
 * Measures come in as twips and are converted through the caller's Twips, and the controls created
 * here are children of the dialog, which deletes them.
 */
#include "dialogstyle.h"

#include "fonts.h"
#include "placement.h"
#include "textbox.h"
#include "windowframe.h"

#include <QDialog>
#include <QPushButton>

namespace talvirance {
namespace {

constexpr double closeWidth = 1515;
constexpr double closeHeight = 375;
constexpr double margin = 120;

} // namespace

void styleToolDialog(QDialog* dialog, const QString& title, const Twips& twips, double width,
                     double height) {
    frameWithCloseBoxOnly(dialog, Qt::Tool);
    dialog->setWindowTitle(title);
    dialog->setFont(windowFont());
    fillBackground(dialog, colourFromBgr(0x00E0E0E0));
    dialog->setFixedSize(twips.toPixels(width), twips.toPixels(height));
    // Centring depends on the dialog's size, so it has to follow setFixedSize().
    centreFrameOnScreen(dialog);
    placeWhenFramed(dialog, [dialog] { centreFrameOnScreen(dialog); });
}

void nameAndPlace(QWidget* control, const char* name, const QString& accessibleName,
                  const Twips& twips, const TwipsPlace& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    placeAt(control, twips, place.left, place.top, place.width, place.height);
}

TextBox* addTextBox(QWidget* dialog, const char* name, const QString& accessibleName,
                    const Twips& twips, const TwipsPlace& place) {
    auto* box = new TextBox(dialog);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    nameAndPlace(box, name, accessibleName, twips, place);
    return box;
}

// The place is counted back from the lower right corner: in a dialog of 8400 by 6120 twips, left
// is 8400 - 120 - 1515 = 6765 and top is 6120 - 120 - 375 = 5625.
QPushButton* addCloseButton(QDialog* dialog, const Twips& twips, double width, double height) {
    QPushButton* button = addCaptioned<QPushButton>(
        dialog, "CmdFermer", QStringLiteral("Fermer"), twips,
        {width - margin - closeWidth, height - margin - closeHeight, closeWidth, closeHeight});
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

} // namespace talvirance
