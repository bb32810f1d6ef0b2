// The dialog "Trouver la clé d'un décalage..." of the "Outils" menu: a message
// coded by the shift code read with each of the 26 keys, the most French
// reading first. The reading chosen goes to the clipboard, or its key into the
// shift panel so that the reply is coded with it.
#pragma once

#include "coalescedwork.h"
#include "engine/key/ranking.h"
#include "twips.h"

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QTreeWidget;

namespace talvirance {

class TextBox;

class ShiftPanel;

class DialogCle : public QDialog {
    Q_OBJECT
public:
    // Opens on `message` (line breaks CR LF or LF). "Coder avec cette clé"
    // writes the key into `panel` and then calls `chooseShiftCode`.
    DialogCle(const CodeTables& tables, const QString& message, ShiftPanel& panel,
              std::function<void()> chooseShiftCode, const Twips& twips, QWidget* owner);

private:
    // Ranks the keys for the message and the option shown, best first selected.
    void rank();
    // Puts the candidates into the list's rows, best first selected.
    void showCandidates();
    // The candidate of the row chosen, or null.
    const ShiftCandidate* chosen() const;
    void copyDecoded();
    void codeWithKey();

    const CodeTables& tables_;
    ShiftPanel& panel_;
    std::function<void()> chooseShiftCode_;
    TextBox* TxtMessage_;
    QCheckBox* OptNombres_;
    QTreeWidget* LstCles_;
    // What the list shows: the message and option it was ranked for.
    std::string ranked_;
    bool rankedNumbers_ = false;
    std::vector<ShiftCandidate> candidates_;
    CoalescedWork ranking_;
};

} // namespace talvirance
