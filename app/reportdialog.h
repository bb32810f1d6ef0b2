// The dialog "Ce que le code a changé..." of the "Outils" menu: shows the
// report of what the last validation dropped or changed in the message.
#pragma once

#include "twips.h"

#include <QDialog>

namespace talvirance {

class DialogRapport : public QDialog {
    Q_OBJECT
public:
    DialogRapport(const QString& report, const Twips& twips, QWidget* owner);
};

} // namespace talvirance
