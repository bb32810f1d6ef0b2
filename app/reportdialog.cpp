/*
 * Shows a report as read-only text in a tool dialog, with the focus on the close button.
 */
#include "reportdialog.h"

#include "dialogstyle.h"
#include "textbox.h"

#include <QPushButton>

namespace talvirance {
namespace {

constexpr double dialogWidth = 6600;
constexpr double dialogHeight = 3720;

} // namespace

DialogRapport::DialogRapport(const QString& report, const Twips& twips, QWidget* owner)
    : QDialog(owner) {
    styleToolDialog(this, QStringLiteral("Ce que le code a changé"), twips, dialogWidth,
                    dialogHeight);
    // The box measures 6360 by 2985 and ends at 3105, which leaves 615 of the height of 3720 for
    // the close button's row.
    QPlainTextEdit* TxtRapport =
        addTextBox(this, "TxtRapport", QStringLiteral("Ce que le code a changé"), twips,
                   {120, 120, dialogWidth - 240, dialogHeight - 735});
    TxtRapport->setReadOnly(true);
    TxtRapport->setPlainText(report);
    addCloseButton(this, twips, dialogWidth, dialogHeight)->setFocus();
}

} // namespace talvirance
