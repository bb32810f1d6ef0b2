/*
 * Builds the dialog that ranks the possible keys of a shifted message and acts on the one picked.
 * An edit of the message or of the option asks ranking_ for a new ranking; rank() then copies both
 * into ranked_ and rankedNumbers_, fills candidates_ from these copies and has the list's rows
 * rewritten. The two buttons work from the copies and candidates_, not from the controls, so they
 * match the list even while a newer edit waits to be ranked. chosen() ties a row to its candidate
 * by index, so rows and candidates_ must keep the same order.
 */
#include "shiftkeydialog.h"

#include "dialogstyle.h"
#include "linebreaks.h"
#include "placement.h"
#include "shiftpanel.h"
#include "textbox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <string_view>

namespace talvirance {
namespace {

constexpr double actionWidth = 2295;
// Leaves 120 twips under the buttons, which are 375 high.
constexpr double actionTop = largeDialogHeight - 120 - 375;

// Characters of each reading put in the list, more than its width shows: the list elides the rest.
constexpr qsizetype shownCharacters = 120;

// A numbers message has more digits than letters: its letters are the coded digits.
bool looksLikeNumbers(const QString& message) {
    // Accented letters count on neither side. "11-15 AB" has four digits against two letters and
    // passes for numbers.
    const auto isAsciiLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    const auto isDigit = [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    };
    // Strictly more: a tie, and so an empty message, leaves the option off.
    return std::count_if(message.begin(), message.end(), isDigit) >
           std::count_if(message.begin(), message.end(), isAsciiLetter);
}

// The beginning of a reading on one line, "…" when there is more.
QString beginning(std::string_view text) {
    // At most four bytes a character: enough for the characters shown and one more.
    QString shown = QString::fromUtf8(text.substr(0, 4 * (shownCharacters + 1)));
    // Done before the single characters below, or a CR LF pair would give two spaces.
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : shown)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    if (shown.size() <= shownCharacters)
        return shown;
    // If the byte cut above shortened the text, well over 120 units remain, so a character it
    // split lies in the part dropped here.
    shown.truncate(shownCharacters);
    // Some characters take two units. A first half left alone at the end is dropped, which leaves
    // 119 units and the ellipsis.
    if (shown.back().isHighSurrogate())
        shown.chop(1);
    return shown + QChar(0x2026);
}

} // namespace

DialogCle::DialogCle(const CodeTables& tables, const QString& message, ShiftPanel& panel,
                     std::function<void()> chooseShiftCode, const Twips& twips, QWidget* owner)
    : QDialog(owner)
    , tables_(tables)
    , panel_(panel)
    , chooseShiftCode_(std::move(chooseShiftCode))
    , ranking_([this] { rank(); }) {
    styleToolDialog(this, QStringLiteral("Recherche de la clé d'un décalage"), twips,
                    largeDialogWidth, largeDialogHeight);

    // Created in the keyboard order.
    QLabel* label1 = addAutoSizeLabel(this, "Label1", QStringLiteral("Message codé par décalage :"),
                                      twips, 120, 120);
    TxtMessage_ = addTextBox(this, "TxtMessage", QStringLiteral("Message codé par décalage"), twips,
                             {120, 360, largeDialogBoxWidth, 1320});
    label1->setBuddy(TxtMessage_);
    OptNombres_ = addCaptioned<QCheckBox>(
        this, "OptNombres", QStringLiteral("Convertir les lettres en nombres et inversement"),
        twips, {120, 1800, 6195, 255});
    QLabel* label2 = addAutoSizeLabel(
        this, "Label2", QStringLiteral("Clés possibles, de la plus probable à la moins probable :"),
        twips, 120, 2220);
    LstCles_ = new QTreeWidget(this);
    label2->setBuddy(LstCles_);
    LstCles_->setObjectName(QStringLiteral("LstCles"));
    LstCles_->setAccessibleName(QStringLiteral("Clés possibles"));
    LstCles_->setHeaderLabels({QStringLiteral("Clé"), QStringLiteral("Début du texte décodé")});
    LstCles_->setRootIsDecorated(false);
    LstCles_->setUniformRowHeights(true);
    LstCles_->setAllColumnsShowFocus(true);
    LstCles_->header()->setSectionsMovable(false);
    LstCles_->setColumnWidth(0, twips.toPixels(1080));
    placeAt(LstCles_, twips, 120, 2460, largeDialogBoxWidth, 2940);

    QPushButton* CmdCopier =
        addCaptioned<QPushButton>(this, "CmdCopier", QStringLiteral("Copier le texte décodé"),
                                  twips, {120, actionTop, actionWidth, 375});
    QPushButton* CmdCoder =
        addCaptioned<QPushButton>(this, "CmdCoder", QStringLiteral("Coder avec cette clé"), twips,
                                  {2535, actionTop, actionWidth, 375});
    addCloseButton(this, twips, largeDialogWidth, largeDialogHeight);

    // The controls are filled and ranked once before the signals are connected, so opening asks
    // nothing of ranking_ and the list is ready when the dialog shows.
    TxtMessage_->setText(message);
    // A guess made at opening alone: later edits of the message leave the option as it stands.
    OptNombres_->setChecked(looksLikeNumbers(message));
    rank();
    TxtMessage_->setFocus();

    connect(TxtMessage_, &TextBox::Change, this, [this] { ranking_.request(); });
    connect(OptNombres_, &QCheckBox::toggled, this, [this] { ranking_.request(); });
    connect(CmdCopier, &QPushButton::clicked, this, &DialogCle::copyDecoded);
    connect(CmdCoder, &QPushButton::clicked, this, &DialogCle::codeWithKey);
}

void DialogCle::rank() {
    // The ranking reads the copies, so candidates_ and the message they came from stay in step.
    ranked_ = TxtMessage_->text().toStdString();
    rankedNumbers_ = OptNombres_->isChecked();
    candidates_ = RankShifts(tables_, ranked_, rankedNumbers_);

    showCandidates();
}

void DialogCle::showCandidates() {
    // The rows stay and take the new texts: a list rebuilt at each keystroke would throw a
    // screen reader's focus into it, away from the box being typed in.
    const int count = static_cast<int>(candidates_.size());
    // takeTopLevelItem() gives the row up to the caller, hence the delete. Rows go from the end,
    // so those before keep their index.
    while (LstCles_->topLevelItemCount() > count)
        delete LstCles_->takeTopLevelItem(LstCles_->topLevelItemCount() - 1);
    while (LstCles_->topLevelItemCount() < count)
        LstCles_->addTopLevelItem(new QTreeWidgetItem);
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem* item = LstCles_->topLevelItem(row);
        item->setText(0, QString::fromStdString(candidates_[row].scoutKey));
        item->setText(1, beginning(candidates_[row].text));
    }
    if (count == 0)
        return;
    QTreeWidgetItem* best = LstCles_->topLevelItem(0);
    // With the focus in the list the ordinary call serves: its signals let the move to the best
    // key be announced.
    if (LstCles_->hasFocus()) {
        LstCles_->setCurrentItem(best);
        return;
    }
    // Out of the list, the best key is chosen silently: the view would announce it as the focus.
    {
        const QSignalBlocker quiet(LstCles_->selectionModel());
        LstCles_->selectionModel()->setCurrentIndex(LstCles_->indexFromItem(best),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    }
    // The blocked signals did not reach the view either, so it has to be told to repaint the new
    // selection.
    LstCles_->viewport()->update();
}

// With no current item the index is -1 and the result null. The pointer leads into candidates_ and
// holds until the next rank() replaces them.
const ShiftCandidate* DialogCle::chosen() const {
    const int row = LstCles_->indexOfTopLevelItem(LstCles_->currentItem());
    return row >= 0 && row < static_cast<int>(candidates_.size()) ? &candidates_[row] : nullptr;
}

void DialogCle::copyDecoded() {
    if (const ShiftCandidate* candidate = chosen()) {
        // Decodes the ranked message again with the chosen shift, so the copy does not depend on
        // how much text the candidate holds.
        const DecodeResult whole =
            DecodeDecalage(tables_, ranked_, candidate->shift, rankedNumbers_);
        QGuiApplication::clipboard()->setText(
            withPlatformLineBreaks(QString::fromStdString(whole.text)));
    }
}

// The panel gets the key before chooseShiftCode_ runs, so that whatever the callback starts finds
// the new settings. With no row chosen nothing happens and the dialog stays open.
void DialogCle::codeWithKey() {
    if (const ShiftCandidate* candidate = chosen()) {
        panel_.applySettings(QString::fromStdString(candidate->key.decalage),
                             candidate->key.nombres);
        chooseShiftCode_();
        accept();
    }
}

} // namespace talvirance
