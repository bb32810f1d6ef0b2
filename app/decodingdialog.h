// The dialog "Décoder un message Morse ou binaire..." of the "Outils" menu:
// a Morse or binary code read back into text as the user types it, with the
// looks of the coding panels or an automatic choice of the look, and the
// groups that stand for nothing counted; what the reading guessed of how the code was
// written (typographic signs, spoken forms, ASCII bytes, the layout of words) is said below.
#pragma once

#include "coalescedwork.h"
#include "engine/coding/codetables.h"
#include "longwork.h"
#include "twips.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace talvirance {

class TextBox;

class DialogDecodage : public QDialog {
    Q_OBJECT
public:
    // Opens on `code` (line breaks CR LF or LF), read as binary when `binaire`
    // and as Morse otherwise, with the automatic look.
    DialogDecodage(const CodeTables& tables, const QString& code, bool binaire, const Twips& twips,
                   QWidget* owner);

private:
    // Reads the box with the options chosen and shows the text and the count; a long code is
    // read on a thread of its own, "Lecture en cours..." showing meanwhile.
    void decode();
    // Only the options of the code chosen can be changed, and none while the
    // look is automatic.
    void enableOptions();
    void optionsChanged();

    const CodeTables& tables_;
    TextBox* TxtMessage_;
    QRadioButton* OptMorse_;
    QCheckBox* OptTiTa_;
    QCheckBox* OptAppBinaire_;
    QRadioButton* OptBinaire_;
    QCheckBox* OptZeroUn_;
    QCheckBox* OptAppMorse_;
    QCheckBox* OptAuto_;
    TextBox* TxtDecode_;
    QLabel* LblLecture_;
    QLabel* LblInconnus_;
    CoalescedWork decoding_;
    LongWork reading_;
};

} // namespace talvirance
