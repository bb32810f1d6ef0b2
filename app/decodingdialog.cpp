/*
 * Turns the typed code and the option boxes into one decoding request and puts the result back
 * into the controls. Edits and option changes both go through decoding_, which ends in decode().
 * That method takes a snapshot of the controls, gives reading_ a job that decodes from the
 * snapshot alone, and the job returns a closure that updates the widgets. The option pairs of
 * Morse and binary are both carried as plain first and second flags, so the same structures serve
 * either code.
 */
#include "decodingdialog.h"

#include "counted.h"
#include "dialogstyle.h"
#include "engine/reading/decoding.h"
#include "linebreaks.h"
#include "placement.h"
#include "textbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

namespace talvirance {
namespace {

// Both columns fit with their indented boxes: the left one ends at 360 + 3660 = 4020 twips, before
// the right one starts at 4320, and the right one ends at 4560 + 3660 = 8220 of the dialog's 8400.
constexpr double columnWidth = 3660;

QRadioButton* addCodeChoice(QWidget* dialog, const char* name, const QString& caption,
                            const Twips& twips, double left) {
    return addCaptioned<QRadioButton>(dialog, name, caption, twips, {left, 2040, columnWidth, 255});
}

// Shows the look that the automatic choice kept, without taking it for an edit.
void showLook(QCheckBox* box, bool checked) {
    // A toggled signal here would reach optionsChanged() and ask for a second decoding of the same
    // text.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

} // namespace

// The tables are held by reference and read by the decoding jobs, so they must outlive the dialog.
DialogDecodage::DialogDecodage(const CodeTables& tables, const QString& code, bool binaire,
                               const Twips& twips, QWidget* owner)
    : QDialog(owner)
    , tables_(tables)
    , decoding_([this] { decode(); })
    , reading_(this, QString()) {
    styleToolDialog(this, QStringLiteral("Décodage d'un message Morse ou binaire"), twips,
                    largeDialogWidth, largeDialogHeight);

    // Created in the keyboard order.
    QLabel* label1 =
        addAutoSizeLabel(this, "Label1", QStringLiteral("Message à décoder :"), twips, 120, 120);
    TxtMessage_ = addTextBox(this, "TxtMessage", QStringLiteral("Message à décoder"), twips,
                             {120, 360, largeDialogBoxWidth, 1560});
    label1->setBuddy(TxtMessage_);
    OptMorse_ = addCodeChoice(this, "OptMorse", QStringLiteral("Morse"), twips, 120);
    OptTiTa_ =
        addCaptioned<QCheckBox>(this, "OptTiTa", QStringLiteral("Intervertir les ti et les ta"),
                                twips, {360, 2340, columnWidth, 255});
    OptAppBinaire_ = addCaptioned<QCheckBox>(this, "OptAppBinaire",
                                             QStringLiteral("Morse apparence binaire (ti=0, ta=1)"),
                                             twips, {360, 2640, columnWidth, 255});
    OptBinaire_ = addCodeChoice(this, "OptBinaire", QStringLiteral("Binaire"), twips, 4320);
    OptZeroUn_ =
        addCaptioned<QCheckBox>(this, "OptZeroUn", QStringLiteral("Intervertir les 0 et 1"), twips,
                                {4560, 2340, columnWidth, 255});
    OptAppMorse_ = addCaptioned<QCheckBox>(this, "OptAppMorse",
                                           QStringLiteral("Binaire apparence morse (0=ti, 1=ta)"),
                                           twips, {4560, 2640, columnWidth, 255});
    addAutoSizeLabel(this, "Label2", QStringLiteral("Apparence :"), twips, 120, 3030);
    OptAuto_ = addCaptioned<QCheckBox>(this, "OptAuto", QStringLiteral("automatique"), twips,
                                       {1140, 3000, 2400, 255});
    QLabel* label3 =
        addAutoSizeLabel(this, "Label3", QStringLiteral("Texte décodé :"), twips, 120, 3420);
    TxtDecode_ = addTextBox(this, "TxtDecode", QStringLiteral("Texte décodé"), twips,
                            {120, 3660, largeDialogBoxWidth, 1260});
    label3->setBuddy(TxtDecode_);
    TxtDecode_->setReadOnly(true);
    // What the reading guessed of how the code was written, three lines at most.
    LblLecture_ = new QLabel(this);
    LblLecture_->setObjectName(QStringLiteral("LblLecture"));
    LblLecture_->setWordWrap(true);
    LblLecture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Often empty: a fixed name, and the guesses told as its description.
    LblLecture_->setAccessibleName(QStringLiteral("Lecture du code"));
    // The label ends at 4980 + 690 = 5670 twips, 15 above the count placed at 5685.
    placeAt(LblLecture_, twips, 120, 4980, largeDialogBoxWidth, 690);
    LblInconnus_ = new QLabel(this);
    LblInconnus_->setObjectName(QStringLiteral("LblInconnus"));
    // Without a fixed name, screen readers read the count itself.
    placeAt(LblInconnus_, twips, 120, 5685, 6000, 255);
    addCloseButton(this, twips, largeDialogWidth, largeDialogHeight);

    // The starting state is set before any signal is connected, so these changes ask for no
    // decoding of their own; the single decode() call below reads them all together.
    TxtMessage_->setText(code);
    (binaire ? OptBinaire_ : OptMorse_)->setChecked(true);
    OptAuto_->setChecked(true);
    enableOptions();
    decode();
    TxtMessage_->setFocus();

    connect(TxtMessage_, &TextBox::Change, this, [this] { decoding_.request(); });
    // OptBinaire_ is left out on purpose: the two radio buttons share a parent and exclude each
    // other, so a switch either way toggles OptMorse_, and connecting both would run the handler
    // twice. The list's type is spelled out because it mixes radio buttons and check boxes.
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
             OptMorse_, OptTiTa_, OptAppBinaire_, OptZeroUn_, OptAppMorse_, OptAuto_})
        connect(option, &QAbstractButton::toggled, this, &DialogDecodage::optionsChanged);
}

void DialogDecodage::optionsChanged() {
    enableOptions();
    decoding_.request();
}

void DialogDecodage::enableOptions() {
    // Disabling a box keeps its check mark. When the automatic look is turned off, the boxes of
    // the code chosen therefore still show the look last found, and the manual reading starts from
    // it.
    const bool manual = !OptAuto_->isChecked();
    const bool morse = OptMorse_->isChecked();
    OptTiTa_->setEnabled(manual && morse);
    OptAppBinaire_->setEnabled(manual && morse);
    OptZeroUn_->setEnabled(manual && !morse);
    OptAppMorse_->setEnabled(manual && !morse);
}

namespace {

// What the dialog asks of a decoding, read from its options before the work starts.
struct Reading {
    bool morse;
    bool automatic;
    // For Morse, first is OptTiTa and second is OptAppBinaire; for binary they are OptZeroUn and
    // OptAppMorse. An automatic reading ignores both.
    bool first;
    bool second;
};

// The look kept by an automatic reading (or the one asked for), the decoded text and what the
// reading guessed of how the code was written.
struct Decoded {
    // Same order as the flags of Reading, so that they can go back into the matching pair of
    // boxes.
    bool first;
    bool second;
    QString text;
    std::size_t unknownCount;
    ReadingGuesses guesses;
};

// Without any note this gives an empty string, which clears what the label said of the previous
// reading.
QString guessesText(const ReadingGuesses& guesses) {
    QStringList sentences;
    for (const std::string& note : guessNotes(guesses))
        sentences << QString::fromStdString(note);
    return sentences.join(QLatin1Char(' '));
}

// Uses no widget, so it can run away from the user-interface thread: all it needs comes in as
// arguments. The automatic branches return the look the decoder settled on, while the manual one
// hands back the flags it was given.
Decoded decodeWith(const CodeTables& tables, const Reading& reading, const std::string& code) {
    if (reading.morse && reading.automatic) {
        MorseAutoResult found = DecodeMorseAuto(tables, code);
        return {found.look.OptTiTa, found.look.OptAppBinaire,
                QString::fromStdString(found.decoded.text), found.decoded.unknownCount,
                found.decoded.guesses};
    }
    // Only binary can get here, automatic Morse having returned above.
    if (reading.automatic) {
        BinaireAutoResult found = DecodeBinaireAuto(tables, code);
        return {found.look.OptZeroUn, found.look.OptAppMorse,
                QString::fromStdString(found.decoded.text), found.decoded.unknownCount,
                found.decoded.guesses};
    }
    const DecodeResult result = reading.morse
                                    ? DecodeMorse(tables, code, {reading.first, reading.second})
                                    : DecodeBinaire(tables, code, {reading.first, reading.second});
    return {reading.first, reading.second, QString::fromStdString(result.text), result.unknownCount,
            result.guesses};
}

} // namespace

void DialogDecodage::decode() {
    const QString code = TxtMessage_->text();
    const bool morse = OptMorse_->isChecked();
    // Widgets belong to the user-interface thread, so they are read here, before the job starts,
    // and written only in the closure that the job returns.
    const Reading reading{morse, OptAuto_->isChecked(),
                          (morse ? OptTiTa_ : OptZeroUn_)->isChecked(),
                          (morse ? OptAppBinaire_ : OptAppMorse_)->isChecked()};
    // Set before run(), so that the closure's count replaces this notice and not the reverse.
    if (code.size() >= LongWork::backgroundSize)
        LblInconnus_->setText(QStringLiteral("Lecture en cours..."));
    reading_.run(code.size(), [this, code, reading]() -> std::function<void()> {
        Decoded decoded = decodeWith(tables_, reading, withLf(code).toStdString());
        return [this, reading, decoded = std::move(decoded)] {
            // A manual reading only echoes its flags, so there is nothing to put back. The boxes
            // are picked by the code captured with the request, not by the radio button as it
            // stands now.
            if (reading.automatic) {
                showLook(reading.morse ? OptTiTa_ : OptZeroUn_, decoded.first);
                showLook(reading.morse ? OptAppBinaire_ : OptAppMorse_, decoded.second);
            }
            TxtDecode_->setText(decoded.text);
            LblLecture_->setText(guessesText(decoded.guesses));
            LblLecture_->setAccessibleDescription(LblLecture_->text());
            // A count of 0 gives "Aucun groupe inconnu", 1 gives "1 groupe inconnu" and 3 gives "3
            // groupes inconnus".
            LblInconnus_->setText(
                counted(decoded.unknownCount, QStringLiteral("Aucun groupe inconnu"),
                        QStringLiteral("1 groupe inconnu"), QStringLiteral("%1 groupes inconnus")));
        };
    });
}

} // namespace talvirance
